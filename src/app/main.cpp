#include "app/app_setup.hpp"
#include "app/click_script.hpp"
#include "app/command_line.hpp"
#include "app/screens/card_join_screens.hpp"
#include "core/app_lifecycle.hpp"
#include "platform/keyring.hpp"
#include "platform/nearby_transport.hpp"
#include "platform/scene_path.hpp"
#include "platform/qt_scheduler.hpp"
#include "platform/single_instance.hpp"
#include "platform/sound_player.hpp"
#include "table/view/table_screen_model.hpp"

#include <QColor>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_AppPlugin)

namespace {

// Until its first frame is swapped in, an X window shows its background: a window made for
// OpenGL has none (black on most desktops), nor has one the software scene graph paints. It gets the splash's colour instead, so even the
// moment before the first frame looks like the splash.
void fillBeforeFirstFrame(QGuiApplication& app, QWindow* window, QColor colour)
{
#if QT_CONFIG(xcb)
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    const uint32_t pixel = colour.rgba();
    xcb_change_window_attributes(x11->connection(), static_cast<xcb_window_t>(window->winId()),
                                 XCB_CW_BACK_PIXEL, &pixel);
#else
    (void)app;
    (void)window;
    (void)colour;
#endif
}

// The window opens at its usual size where the screen has room for it, and no larger than the
// screen's free area where it has not (a small laptop, a 1024×600 netbook): a window that runs
// past the screen's edge hides the buttons at its bottom. A size given with -qwindowgeometry is
// applied after this and holds.
void fitToScreen(QWindow* window)
{
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QSize room = screen->availableGeometry().size();
    if (room.isEmpty()) return;
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
}

// Prints the text asked for on the command line; a failed write (a closed or full output) is
// a failure, not a success.
int answer(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The options and the version are printed before the application object exists: it needs
    // a display, which a terminal on another machine or a packaging script has not got.
    switch (parlorix::commandLineRequest(std::vector<std::string>(argv + 1, argv + argc))) {
    case parlorix::CommandLineRequest::Help: return answer(parlorix::commandLineHelp());
    case parlorix::CommandLineRequest::Version: return answer(parlorix::commandLineVersion());
    case parlorix::CommandLineRequest::Run: break;
    }
    QGuiApplication app(argc, argv);
    // One copy per user: two would overwrite each other's profile. A second start brings the
    // first copy's window forward (or says it is running) and ends.
    parlorix::SingleInstance instance;
    if (!instance.acquire()) {
        return instance.handOver();
    }
    parlorix::AppSetup setup(app.arguments());
    parlorix::applyScenePath();
    // Shared stores built on first use pace their work on the event loop, and finish it
    // (pending saves) before the program ends.
    parlorix::setMainScheduler(&parlorix::QtScheduler::shared());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { parlorix::runQuitHooks(); });
    // The sound cues render on a worker and the audio device opens on its own thread: the
    // first frame does not wait for either.
    parlorix::startSoundPlayer(parlorix::QtScheduler::shared());
    parlorix::installPlatformNearbyTransport();
    // A friend whose program restarted gets his held seat back with the secret kept there.
    parlorix::keepSeatSecretsInKeyring();
    parlorix::installRoomJoinHandler();
    // The table's banner and log write amounts as its chips do.
    parlorix::NumberStyle::setCurrent(parlorix::TableScreenModel::regionNumbers());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Parlorix/App/Main.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr
                                                  : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;
    // Shown only now that everything in it is built: a window shown earlier stays blank while
    // the first screen is made.
    fillBeforeFirstFrame(app, window, QColor::fromRgbF(0.43f, 0.32f, 0.78f));
    fitToScreen(window);
    window->show();
    // The benchmarks reach a screen by clicking their way to it (see ClickScript).
    if (const QStringList steps = parlorix::ClickScript::fromArguments(app.arguments()); !steps.isEmpty()) {
        new parlorix::ClickScript(window, steps, &engine);
    }
    return app.exec();
}
