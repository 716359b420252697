#include "support/screen_test.hpp"

#include "support/screen_paths.hpp"

#include <QElapsedTimer>
#include <QPainter>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

// Under LeakSanitizer: fontconfig keeps its font caches for the life of the process, and on
// the OpenGL path Mesa and the X libraries keep theirs; a screen test cannot free them and
// they are not our leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libX11.so\n"
           "leak:libxcb\n";
}

namespace parlorix::testing {

namespace {
#ifdef PARLORIX_TEST_OUTPUT
constexpr const char* kBuildTestOutput = PARLORIX_TEST_OUTPUT;
#else
constexpr const char* kBuildTestOutput = "/tmp/parlorix-test-output";
#endif
} // namespace

QGuiApplication& screenApp()
{
    static int argc = 1;
    static char name[] = "parlorix-screen-test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (screenRenderer() == ScreenRenderer::opengl) {
            // Real windows on a private X server, drawn by Mesa's software OpenGL: what a
            // desktop without a GPU shows, with no shared display to disturb or depend on.
            const std::string failure = startPrivateDisplay();
            if (!failure.empty()) {
                std::fprintf(stderr, "screen test: %s\n", failure.c_str());
                std::abort();
            }
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
            // The threaded render loop advances animations by one display frame per frame
            // drawn, so on a slow software rasteriser they run late against the tests' waits;
            // the basic loop runs them on the clock, as offscreen.
            qputenv("QSG_RENDER_LOOP", "basic");
            qunsetenv("QT_QUICK_BACKEND");
            QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        } else {
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            // The software renderer needs no GPU and draws the same pixels on every machine.
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        }
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

std::filesystem::path testOutputFolder()
{
    const char* env = std::getenv("PARLORIX_TEST_OUTPUT");
    std::filesystem::path p = (env && *env) ? std::filesystem::path(env) : std::filesystem::path(kBuildTestOutput);
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}

ScreenTest::ScreenTest()
{
    screenApp();
    engine_ = std::make_unique<QQmlEngine>();
}

ScreenTest::~ScreenTest()
{
    root_.reset();
    ownWindow_.reset();
}

void ScreenTest::setContextObject(const QString& name, QObject* object)
{
    engine_->rootContext()->setContextProperty(name, object);
}

bool ScreenTest::load(const QUrl& url, const QVariantMap& properties, int width, int height)
{
    QQmlComponent component(engine_.get(), url);
    return finish(component, properties, width, height);
}

bool ScreenTest::loadText(const QByteArray& qml, const QVariantMap& properties, int width, int height)
{
    QQmlComponent component(engine_.get());
    component.setData(qml, QUrl(QStringLiteral("file:///screen-test/Inline.qml")));
    return finish(component, properties, width, height);
}

bool ScreenTest::finish(QQmlComponent& component, const QVariantMap& properties, int width, int height)
{
    errors_.clear();
    if (component.isLoading()) {
        QEventLoop loop;
        QObject::connect(&component, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (component.isError()) {
        errors_ = component.errorString();
        return false;
    }
    root_.reset(component.createWithInitialProperties(properties, engine_->rootContext()));
    if (!root_) {
        errors_ = component.errorString();
        return false;
    }
    if (auto* w = qobject_cast<QQuickWindow*>(root_.get())) {
        window_ = w;
        w->resize(width, height);
    } else if (auto* item = qobject_cast<QQuickItem*>(root_.get())) {
        ownWindow_ = std::make_unique<QQuickWindow>();
        window_ = ownWindow_.get();
        window_->resize(width, height);
        item->setParentItem(window_->contentItem());
        if (item->width() <= 0) item->setWidth(width);
        if (item->height() <= 0) item->setHeight(height);
    } else {
        errors_ = QStringLiteral("the root is neither an Item nor a Window");
        return false;
    }
    window_->show();
    wait(50);
    const auto* renderer = window_->rendererInterface();
    const auto wanted = screenRenderer() == ScreenRenderer::opengl ? QSGRendererInterface::OpenGL
                                                                   : QSGRendererInterface::Software;
    if (renderer && renderer->graphicsApi() != wanted) {
        errors_ = QStringLiteral("the window is not drawn by the renderer the test asked for");
        return false;
    }
    return true;
}

QQuickItem* ScreenTest::rootItem() const
{
    if (auto* item = qobject_cast<QQuickItem*>(root_.get())) return item;
    return window_ ? window_->contentItem() : nullptr;
}

namespace {

// Repeater delegates have the repeater's parent as their visual parent only, so they are found
// through the item tree.
QQuickItem* findInItems(QQuickItem* item, const QString& objectName)
{
    if (!item) return nullptr;
    if (item->objectName() == objectName) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findInItems(child, objectName)) return found;
    }
    return nullptr;
}

} // namespace

QObject* ScreenTest::find(const QString& objectName) const
{
    if (!root_) return nullptr;
    if (root_->objectName() == objectName) return root_.get();
    if (auto* o = root_->findChild<QObject*>(objectName)) return o;
    // Items placed by the scene (repeaters, loaders) are children of items, not of the root object.
    if (window_) {
        for (QQuickItem* item : window_->contentItem()->childItems()) {
            if (item->objectName() == objectName) return item;
            if (auto* o = item->findChild<QObject*>(objectName)) return o;
        }
        return findInItems(window_->contentItem(), objectName);
    }
    return nullptr;
}

QQuickItem* ScreenTest::findItem(const QString& objectName) const
{
    return qobject_cast<QQuickItem*>(find(objectName));
}

void ScreenTest::wait(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    } while (t.elapsed() < ms);
}

bool ScreenTest::waitUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= limitMs) return false;
        wait(20);
    }
    return true;
}

QImage ScreenTest::grab()
{
    if (!window_) return {};
    wait(20);
    return window_->grabWindow();
}

std::filesystem::path ScreenTest::savePng(const std::string& name)
{
    const bool opengl = screenRenderer() == ScreenRenderer::opengl;
    const auto folder = testOutputFolder() / (opengl ? "screens-opengl" : "screens");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / (name + ".png");
    QImage picture = grab();
    if (opengl || qEnvironmentVariableIsSet("PARLORIX_SCREEN_TWIN")) {
        // Pictures compared across renderers are taken once the window has settled: on a real
        // X server a resize or an opening transition lands a little later than offscreen.
        for (int i = 0; i < 8; ++i) {
            wait(60);
            QImage next = grab();
            if (next == picture) break;
            picture = std::move(next);
        }
    }
    picture.save(QString::fromStdString(path.string()));
    if (opengl) compareWithSoftware(name, picture, path);
    return path;
}

void ScreenTest::compareWithSoftware(const std::string& name, const QImage& picture,
                                     const std::filesystem::path& path)
{
    std::string why;
    const QImage reference = softwareTwin(name, &why);
    if (reference.isNull()) {
        ADD_FAILURE() << "screen " << name << ": no software picture to compare with: " << why;
        return;
    }
    QImage drawn = picture;
    QImage expected = reference;
    for (const QRect& r : unCompared_) {
        QPainter(&drawn).fillRect(r, Qt::magenta);
        QPainter(&expected).fillRect(r, Qt::magenta);
    }
    const PictureDifference d = comparePictures(drawn, expected);
    std::printf("screen %s: %.3f %% of the pixels differ between the renderers\n", name.c_str(),
                d.differingShare * 100);
    if (d.sameSize && d.differingShare <= kRendererTolerance) return;
    auto mapPath = path;
    mapPath.replace_extension(".differences.png");
    if (!d.map.isNull()) d.map.save(QString::fromStdString(mapPath.string()));
    ADD_FAILURE() << "screen " << name << " is drawn differently on the OpenGL path: "
                  << (d.sameSize ? "" : "the pictures differ in size; ") << d.differingShare * 100
                  << " % of its pixels differ (worst channel " << d.worstChannel << "); see " << path << " and "
                  << mapPath;
}

void ScreenTest::leaveOutOfComparison(const QRectF& sceneRect)
{
    unCompared_.push_back(sceneRect.toAlignedRect());
}

} // namespace parlorix::testing
