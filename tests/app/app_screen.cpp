/*
 * Drives the app's window in tests: loads it, moves time, finds items by name, clicks them and
 * collects the texts on show. Two clocks are involved: advance() moves the virtual scheduler, then
 * waits so that Qt's real timers can run too. loadMain() comes first, as resize() and clickItem()
 * work on the window it loads.
 */
#include "app_screen.hpp"

#include "core/app_lifecycle.hpp"
#include "core/manual_scheduler.hpp"
#include "ui/view/scroll_into_view.hpp"

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

Q_IMPORT_QML_PLUGIN(Parlorix_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_AppPlugin)

namespace parlorix::testing {

void useFreshProfileFolders()
{
    // The static initialiser runs once per process, so later screens share the folders of the
    // first.
    static const bool done = [] {
        char pattern[] = "/tmp/parlorix-app-test-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        if (!dir) return false;
        const std::filesystem::path root(dir);
        std::filesystem::create_directories(root / "config");
        std::filesystem::create_directories(root / "data" / "Parlorix");
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        return true;
    }();
    (void)done;
}

AppScreen::AppScreen() { useFreshProfileFolders(); }

bool AppScreen::loadMain(int width, int height)
{
    if (!load(QUrl(QStringLiteral("qrc:/qt/qml/Parlorix/App/Main.qml")), {}, width, height)) return false;
    resize(width, height);
    return true;
}

void AppScreen::resize(int width, int height)
{
    // The minimum is set first, or an earlier, larger one could hold back the new size: at 1280
    // wide the minimum is 560, and going to 440 needs it lowered to 440.
    window()->setMinimumSize(QSize(std::min(width, 560), std::min(height, 720)));
    window()->resize(width, height);
    wait(30);
}

void AppScreen::advance(double seconds)
{
    if (auto* manual = dynamic_cast<ManualScheduler*>(&mainScheduler())) manual->advance(seconds);
    wait(20);
}

void AppScreen::passSplash()
{
    advance(1.4);
    waitUntil([this] {
        QQuickItem* splash = item("splash");
        return !splash || !splash->isVisible();
    });
}

namespace {

void collect(QQuickItem* at, const QString& name, QList<QQuickItem*>& out)
{
    if (!at) return;
    if (at->objectName() == name) out.append(at);
    for (QQuickItem* child : at->childItems()) collect(child, name, out);
}

bool shown(QQuickItem* it)
{
    // An item in a faded parent still reports its own opacity, so each ancestor is checked as
    // well.
    for (QQuickItem* p = it; p; p = p->parentItem()) {
        if (!p->isVisible() || p->opacity() <= 0) return false;
    }
    return true;
}

} // namespace

namespace {

void gather(QQuickItem* at, QStringList& out)
{
    if (!at || !at->isVisible() || at->opacity() <= 0) return;
    const QVariant text = at->property("text");
    const bool drawn = at->property("pixelSize").isValid() && text.isValid();
    if ((drawn || at->inherits("QQuickText")) && !text.toString().isEmpty()) {
        out.append(text.toString());
        // Children of a drawn text are skipped, so a text item inside it cannot list the same
        // words twice.
        if (drawn) return;
    }
    for (QQuickItem* child : at->childItems()) gather(child, out);
}

} // namespace

QStringList AppScreen::texts() const
{
    QStringList out;
    gather(rootItem(), out);
    return out;
}

QQuickItem* AppScreen::item(const QString& objectName)
{
    // Delivers pending deleteLater() calls first, so items already given up for deletion are not
    // found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QQuickItem*> found;
    collect(window() ? window()->contentItem() : nullptr, objectName, found);
    for (QQuickItem* it : found) {
        if (shown(it)) return it;
    }
    return found.isEmpty() ? findItem(objectName) : found.first();
}

bool AppScreen::clickItem(const QString& objectName)
{
    QQuickItem* it = item(objectName);
    // Dialogs fade in on Qt's own clock: on a busy machine their first frame can come late, so an
    // item that exists but is not shown yet gets a moment to appear.
    for (int i = 0; i < 50 && it && !it->isVisible(); ++i) {
        wait(20);
        // Looked up again because the item may have been replaced or deleted during the wait.
        it = item(objectName);
    }
    if (!it || !it->isVisible()) {
        qWarning("clickItem: %s %s", qPrintable(objectName), it ? "hidden" : "missing");
        return false;
    }
    scrollIntoView(it);
    wait(10);
    click(window(), it);
    wait(30);
    return true;
}

std::string AppScreen::shot(const std::string& name)
{
    return savePng(name).string();
}

AppModel* appModel(AppScreen& s)
{
    // Asks the screen's own engine for the singleton, so the test and the QML share one instance.
    return s.engine().singletonInstance<AppModel*>(qmlTypeId("Parlorix.App", 1, 0, "AppModel"));
}

} // namespace parlorix::testing
