#include "app_screen.hpp"

#include "app/app_model.hpp"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// The switch's case table, read through QML (the singleton is written in QML).
QObject* screenCases(AppScreen& s)
{
    QQmlComponent component(&s.engine());
    component.setData("import QtQuick\nimport Parlorix.App\nQtObject { property var files: ScreenCases.files; "
                      "property var available: ScreenCases.available }",
                      QUrl());
    QObject* o = component.create();
    if (o) o->setParent(&s.engine());
    return o;
}

// Every warning of the QML engine while a test runs (a case file with a broken binding).
struct Warnings {
    explicit Warnings(QQmlEngine& engine)
    {
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError>& list) {
            for (const auto& e : list) all.append(e.toString());
        });
    }
    QStringList all;
};

struct Case {
    const char* key; // in ScreenCases.files
    const char* room;
    // Opens the case from the room.
    void (*open)(AppModel&);
};

const Case kCases[] = {
    {"solitaire", "solitaire", [](AppModel& m) { m.startCards(QStringLiteral("solitaire")); }},
    {"freecell", "solitaire", [](AppModel& m) { m.startCards(QStringLiteral("freecell")); }},
    {"spider", "solitaire", [](AppModel& m) { m.watchComputers(QStringLiteral("spider")); }},
    {"twenty48", "solitaire", [](AppModel& m) { m.startCards(QStringLiteral("twenty48")); }},
    {"blackjack", "twentyOne", [](AppModel& m) { m.startCards(QStringLiteral("blackjack")); }},
    {"hostCards", "twentyOne", [](AppModel& m) { m.setUpTable(QStringLiteral("blackjack"), true); }},
    {"stay", "pokerRoom", [](AppModel& m) { m.startStay(true); }},
    {"join", "twentyOne", [](AppModel& m) { m.showJoin(); }},
    {"poker", "pokerRoom", [](AppModel& m) { m.watchPoker(QStringLiteral("sng"), QStringLiteral("turbo"), 4); }},
    // A cash table of two (nothing saved yet in this process, so no replace question).
    {"poker", "pokerRoom", [](AppModel& m) { m.startPoker(QStringLiteral("cash"), QStringLiteral("standard"), 2); }},
    {"online", "pokerRoom", [](AppModel& m) { m.showOnline(); }},
};

} // namespace

// Each game case of the switch, built or not: a built one shows its own screen, one nobody has
// built says "Table closed"; either way the room's buttons match and the way out leads back to
// the room the game was opened from.
TEST(AppSwitch, EveryCaseShowsItsScreenOrTableClosedAndLeadsBack)
{
    AppScreen s;
    ASSERT_TRUE(s.loadMain(560, 720)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    QObject* cases = screenCases(s);
    ASSERT_NE(cases, nullptr);
    const QVariantMap files = cases->property("files").toMap();
    const QVariantMap available = cases->property("available").toMap();
    EXPECT_EQ(available.value(QStringLiteral("pokerTable")).toBool(), !files.value("poker").toString().isEmpty());
    EXPECT_EQ(available.value(QStringLiteral("stayFold")).toBool(), !files.value("stay").toString().isEmpty());
    Warnings warnings(s.engine());

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(files.contains(QString::fromUtf8(c.key)));
        const bool built = !files.value(QString::fromUtf8(c.key)).toString().isEmpty();
        m->enterRoom(QString::fromUtf8(c.room));
        s.wait(30);
        c.open(*m);
        s.advance(0.5);
        ASSERT_NE(s.item(QStringLiteral("gameScreen")), nullptr);
        QQuickItem* closed = s.item(QStringLiteral("tableClosed"));
        if (!built) {
            ASSERT_NE(closed, nullptr);
            EXPECT_TRUE(s.texts().contains(QStringLiteral("Table closed")));
            ASSERT_TRUE(s.clickItem(QStringLiteral("leaveButton")));
        } else {
            EXPECT_TRUE(closed == nullptr || !closed->isVisible());
            QQuickItem* loaded = s.item(QStringLiteral("caseScreen"));
            ASSERT_NE(loaded, nullptr);
            EXPECT_NE(loaded->property("item").value<QQuickItem*>(), nullptr);
            s.shot(std::string("app-case-") + c.key + (m->watching() ? "-watched" : "-played") + "-min");
            m->leaveGame();
        }
        s.advance(0.2);
        EXPECT_EQ(m->screen(), QStringLiteral("room"));
        EXPECT_EQ(m->room(), QString::fromUtf8(c.room));
        m->backToLobby();
    }
    EXPECT_TRUE(warnings.all.isEmpty()) << warnings.all.join(QLatin1Char('\n')).toStdString();
}
