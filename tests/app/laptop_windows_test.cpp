#include "app_screen.hpp"

#include "app/app_model.hpp"
#include "core/localizer.hpp"
#include "profile/app_language.hpp"
#include "profile/settings_store.hpp"
#include "support/language_tables.hpp"
#include "table/saved_poker_store.hpp"

#include <gtest/gtest.h>

#include <QFont>
#include <QJSValue>
#include <QQuickItem>

#include <vector>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// The window the program opens on a laptop's screen: its usual 1060 × 800, held to the
// screen's height (main.cpp fits it to the free area); and the usual window itself.
const WindowSize kLaptops[] = {{1060, 720, "1280x720"}, {1060, 768, "1366x768"}, {1060, 800, "1440x900"}};

// The named items that are missing, hidden, or not wholly inside a w × h window.
QStringList notInView(AppScreen& s, const std::vector<const char*>& names, int w, int h)
{
    QStringList out;
    for (const char* name : names) {
        QQuickItem* item = s.item(QString::fromUtf8(name));
        if (!item || !item->isVisible()) {
            out << QStringLiteral("%1 (not shown)").arg(QString::fromUtf8(name));
            continue;
        }
        // A text's padding below it is room, not content.
        const double padding = item->inherits("QQuickText") ? item->property("bottomPadding").toDouble() : 0;
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height() - padding));
        if (r.top() < -0.5 || r.left() < -0.5 || r.bottom() > h + 0.5 || r.right() > w + 0.5) {
            out << QStringLiteral("%1 at (%2, %3)-(%4, %5)")
                       .arg(QString::fromUtf8(name))
                       .arg(r.left(), 0, 'f', 0)
                       .arg(r.top(), 0, 'f', 0)
                       .arg(r.right(), 0, 'f', 0)
                       .arg(r.bottom(), 0, 'f', 0);
        }
    }
    return out;
}

const std::vector<const char*> kConcourseChoices{"door_pokerRoom", "door_twentyOne", "door_solitaire",
                                                 "menu_style",     "menu_stats",     "menu_help",
                                                 "menu_settings",  "menu_friends"};

struct RoomChoices {
    const char* room;
    std::vector<const char*> names;
};
const RoomChoices kRoomChoices[] = {
    {"pokerRoom",
     {"backButton", "setupCard", "continueTile", "sitAndGoTile", "cashTile", "handHistoryTile", "watchPokerTile",
      "playStayTile", "watchStayTile"}},
    {"twentyOne", {"backButton", "setupCard", "gameTile_blackjack", "watchTile_blackjack"}},
    {"solitaire",
     {"backButton", "gameTile_solitaire", "gameTile_freecell", "gameTile_spider", "gameTile_twenty48",
      "watchTile_solitaire", "watchTile_freecell", "watchTile_spider", "watchTile_twenty48"}},
};

// A sit-and-go left in the middle, so that the poker room offers "Continue".
SavedPokerGame savedSoloGame()
{
    SavedPokerGame g(GameMode::sitAndGo(4, TournamentStructure::turbo));
    using R = SavedPokerGame::Seat::Role;
    g.seats = {{"Player", R::local, 1200, std::nullopt, 0, 0, 0},
               {"Ann", R::bot, 900, std::nullopt, 0.5, 0.5, 0.1},
               {"Bix", R::bot, 1100, std::nullopt, 0.4, 0.5, 0.1},
               {"Coco", R::bot, 800, std::nullopt, 0.6, 0.3, 0.2}};
    g.handNumber = 7;
    g.summary = "Turbo Sit & Go · Hand 7";
    return g;
}

bool cueShown(AppScreen& s)
{
    QQuickItem* cue = s.item(QStringLiteral("scrollCue"));
    return cue && cue->isVisible();
}

// Whether the scroll cue, while it shows, lies over the concourse's footnote text.
bool cueCoversFootnote(AppScreen& s)
{
    QQuickItem* cue = s.item(QStringLiteral("scrollCue"));
    QQuickItem* foot = s.item(QStringLiteral("concourseFootnote"));
    if (!cue || !cue->isVisible() || !foot) return false;
    const QRectF text = foot->mapRectToScene(QRectF(0, 0, foot->width(), foot->property("contentHeight").toDouble()));
    return cue->mapRectToScene(QRectF(0, 0, cue->width(), cue->height())).intersects(text);
}

} // namespace

// On a laptop's screen the concourse shows its doors and its menu row, and each room every one
// of its choices, without scrolling; nothing scrolls, so no scroll cue shows.
TEST(LaptopWindows, TheConcourseAndEveryRoomShowAllTheirChoices)
{
    useFreshProfileFolders();
    SavedPokerStore::shared().save(savedSoloGame());
    for (const WindowSize& win : kLaptops) {
        AppScreen s;
        ASSERT_TRUE(s.loadMain(win.w, win.h)) << s.errors().toStdString();
        s.passSplash();
        AppModel* m = appModel(s);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->hasSavedPoker());
        const QStringList concourse = notInView(s, kConcourseChoices, win.w, win.h);
        EXPECT_TRUE(concourse.isEmpty()) << win.name << ": " << concourse.join(", ").toStdString();
        EXPECT_FALSE(cueShown(s)) << win.name;
        s.shot(std::string("app-concourse-") + win.name);
        for (const RoomChoices& room : kRoomChoices) {
            m->enterRoom(QString::fromUtf8(room.room));
            s.wait(40);
            const QStringList off = notInView(s, room.names, win.w, win.h);
            EXPECT_TRUE(off.isEmpty()) << room.room << " at " << win.name << ": " << off.join(", ").toStdString();
            EXPECT_FALSE(cueShown(s)) << room.room << " at " << win.name;
            for (const char* name : room.names) { // and each tile's title is read whole
                QQuickItem* item = s.item(QString::fromUtf8(name));
                auto* title = item ? item->findChild<QQuickItem*>(QStringLiteral("tileTitle")) : nullptr;
                if (title) {
                    EXPECT_FALSE(title->property("truncated").toBool()) << name << " at " << win.name;
                }
            }
            s.shot(std::string("app-room-") + room.room + "-" + win.name);
            m->backToLobby();
            s.wait(40);
        }
    }
    SavedPokerStore::shared().discard();
}

// The size a text is drawn at: a text that fits its width by shrinking is drawn smaller than
// the size it asks for.
double drawnPixelSize(QQuickItem* text)
{
    return text->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toNumber();
}

// In every language the poker room's tile titles read at the title size, none shrunk to fit
// beside its neighbours, and in every translation the question before a saved game is replaced
// offers its answers each on one line, on a laptop's screen and in the usual window.
TEST(LaptopWindows, TileTitlesAndTheReplaceQuestionReadWholeInEveryLanguage)
{
    useFreshProfileFolders();
    SavedPokerStore::shared().save(savedSoloGame());
    const AppLanguage before = SettingsStore::shared().appLanguage();
    std::vector<std::string> languages = translatedLanguages();
    languages.push_back("en");
    for (const std::string& code : languages) {
        SettingsStore::shared().setAppLanguage(*appLanguageFromRaw(code));
        for (const WindowSize& win : {kLaptops[0], kLaptops[1]}) {
            AppScreen s;
            ASSERT_TRUE(s.loadMain(win.w, win.h)) << s.errors().toStdString();
            s.passSplash();
            AppModel* m = appModel(s);
            m->enterRoom(QStringLiteral("pokerRoom"));
            s.wait(40);
            for (const char* name : kRoomChoices[0].names) {
                QQuickItem* item = s.item(QString::fromUtf8(name));
                auto* title = item ? item->findChild<QQuickItem*>(QStringLiteral("tileTitle")) : nullptr;
                if (!title) continue;
                const double asked = title->property("font").value<QFont>().pixelSize();
                const std::string text = title->property("text").toString().toStdString();
                EXPECT_GE(drawnPixelSize(title), asked) << code << " at " << win.name << ": \"" << text << "\" shrinks to fit";
                EXPECT_FALSE(title->property("truncated").toBool()) << code << " at " << win.name << ": \"" << text << '"';
            }
            m->startPoker(QStringLiteral("sng"), QStringLiteral("turbo"), 4);
            s.wait(200);
            ASSERT_TRUE(m->replaceQuestion());
            // English keeps its own words, which a 340-point card sets on two lines.
            const std::vector<const char*> answers =
                code == "en" ? std::vector<const char*>{} : std::vector<const char*>{"dialogConfirm", "dialogCancel"};
            for (const char* button : answers) {
                QQuickItem* b = s.item(QString::fromUtf8(button));
                ASSERT_NE(b, nullptr) << button;
                QStringList lines;
                for (auto* label : b->findChildren<QQuickItem*>()) {
                    if (label->inherits("QQuickText") && label->property("lineCount").toInt() > 1) {
                        lines << label->property("text").toString();
                    }
                }
                EXPECT_TRUE(lines.isEmpty()) << code << " at " << win.name << ": " << lines.join(", ").toStdString();
            }
            if (code == "ja" || code == "de") {
                s.shot("app-replaceQuestion-" + code + "-" + win.name);
            }
            m->answerReplace(false);
        }
    }
    SettingsStore::shared().setAppLanguage(before);
    SavedPokerStore::shared().discard();
}

// Where a page is longer than its window (an 800 × 600 screen), a cue at the bottom says there
// is more until the page is scrolled to its end, and the scroll bar stays in view.
TEST(LaptopWindows, APageThatScrollsSaysSo)
{
    useFreshProfileFolders();
    AppScreen s;
    ASSERT_TRUE(s.loadMain(800, 600)) << s.errors().toStdString();
    s.passSplash();
    AppModel* m = appModel(s);
    for (const char* room : {"", "pokerRoom"}) {
        if (*room) {
            m->enterRoom(QString::fromUtf8(room));
            s.wait(40);
        }
        const char* scroll = *room ? "roomScroll" : "concourseScroll";
        QQuickItem* flick = s.item(QString::fromUtf8(scroll));
        ASSERT_NE(flick, nullptr) << scroll;
        ASSERT_GT(flick->property("contentHeight").toDouble(), flick->height()) << scroll;
        EXPECT_TRUE(cueShown(s)) << scroll;
        auto* bar = flick->findChild<QObject*>(QStringLiteral("cueScrollBar"));
        ASSERT_NE(bar, nullptr) << scroll;
        EXPECT_EQ(bar->property("policy").toInt(), int(Qt::ScrollBarAlwaysOn)) << scroll;
        s.shot(std::string("app-") + (*room ? room : "concourse") + "-800x600-cue");
        flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
        s.wait(20);
        EXPECT_FALSE(cueShown(s)) << scroll << " scrolled to its end";
    }
}

// The doors' blurbs keep a readable measure at every window size, 20 characters a line or more
// (a squeezed caption set the 21 door's blurb one word a line), and in every language the concourse's menu row and its
// footnote stand inside the window the program opens on a 1440 × 900 screen and on a laptop.
TEST(LaptopWindows, DoorCaptionsAndTheMenuRowInEveryLanguage)
{
    useFreshProfileFolders();
    {
        AppScreen s;
        ASSERT_TRUE(s.loadMain(800, 600)) << s.errors().toStdString();
        s.passSplash();
        for (const WindowSize& win : {WindowSize{800, 600, "800x600"}, WindowSize{1060, 720, "1280x720"},
                                  WindowSize{1060, 800, "1440x900"}, WindowSize{1920, 1080, "1920x1080"}}) {
            s.resize(win.w, win.h);
            s.wait(40);
            for (const char* room : {"pokerRoom", "twentyOne", "solitaire"}) {
                QQuickItem* door = s.item(QStringLiteral("door_%1").arg(QString::fromUtf8(room)));
                ASSERT_NE(door, nullptr) << room;
                auto* blurb = door->findChild<QQuickItem*>(QStringLiteral("doorBlurb"));
                ASSERT_NE(blurb, nullptr) << room;
                const int lines = blurb->property("lineCount").toInt();
                ASSERT_GT(lines, 0) << room;
                EXPECT_GE(blurb->property("text").toString().size() / lines, 20) << room << " at " << win.name;
                EXPECT_LE(lines, 5) << room << " at " << win.name;
            }
        }
    }
    const AppLanguage before = SettingsStore::shared().appLanguage();
    std::vector<std::string> languages = translatedLanguages();
    languages.push_back("en");
    for (const std::string& code : languages) {
        const auto language = appLanguageFromRaw(code);
        ASSERT_TRUE(language) << code;
        SettingsStore::shared().setAppLanguage(*language);
        for (const WindowSize& win : {WindowSize{1060, 800, "1440x900"}, WindowSize{1060, 720, "1280x720"}}) {
            AppScreen s;
            ASSERT_TRUE(s.loadMain(win.w, win.h)) << s.errors().toStdString();
            s.passSplash();
            std::vector<const char*> names = kConcourseChoices;
            names.push_back("concourseFootnote");
            const QStringList off = notInView(s, names, win.w, win.h);
            EXPECT_TRUE(off.isEmpty()) << code << " at " << win.name << ": " << off.join(", ").toStdString();
            if (!off.isEmpty()) s.shot("app-concourse-" + code + "-" + win.name);
            EXPECT_FALSE(cueCoversFootnote(s)) << code << " at " << win.name;
        }
        // A window a little shorter than the page: the cue says there is more, and goes before
        // the footnote comes into view rather than lying over it.
        AppScreen s;
        ASSERT_TRUE(s.loadMain(1060, 560)) << s.errors().toStdString();
        s.passSplash();
        QQuickItem* flick = s.item(QStringLiteral("concourseScroll"));
        ASSERT_NE(flick, nullptr);
        const double end = flick->property("contentHeight").toDouble() - flick->height();
        for (double y = 0; y <= end; y += 4) {
            flick->setProperty("contentY", y);
            s.wait(5);
            EXPECT_FALSE(cueCoversFootnote(s)) << code << " scrolled to " << y;
        }
    }
    SettingsStore::shared().setAppLanguage(before);
}
