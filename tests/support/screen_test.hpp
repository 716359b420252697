#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix::testing {

// The Qt application of a screen-test program, built once on first use: offscreen on the
// software renderer, or in a private X server on OpenGL (screen_paths.hpp).
QGuiApplication& screenApp();

// One QML component loaded in its own offscreen window.
//   ScreenTest screen;
//   screen.setContextObject("bridge", &bridge);
//   ASSERT_TRUE(screen.load(QUrl("qrc:/…/Foo.qml"), {{"title", "Hi"}}));
//   screen.savePng("foo");            // build/test-output/screens/foo.png
//   auto* label = screen.find("title");
class ScreenTest {
public:
    ScreenTest();
    ~ScreenTest();

    QQmlEngine& engine() { return *engine_; }
    // Bridge objects the component reaches by name (set before load).
    void setContextObject(const QString& name, QObject* object);

    // Loads a component from a URL (qrc: or file:) or from QML text, sized width × height.
    // A root that is a Window is used as is; an Item is put in a window. False on errors,
    // which errors() then lists.
    bool load(const QUrl& url, const QVariantMap& properties = {}, int width = 440, int height = 780);
    bool loadText(const QByteArray& qml, const QVariantMap& properties = {}, int width = 440,
                  int height = 780);
    QString errors() const { return errors_; }

    QQuickWindow* window() const { return window_; }
    QQuickItem* rootItem() const;
    QObject* root() const { return root_.get(); }
    // The first object with this objectName below the root, or nullptr.
    QObject* find(const QString& objectName) const;
    QQuickItem* findItem(const QString& objectName) const;

    // Runs the event loop for ms milliseconds (animations, timers).
    void wait(int ms);
    // Runs the event loop until done() holds, for up to limitMs; whether it came to hold. For
    // what an animation brings about: Qt's animation clock steps by frames, which a busy machine
    // draws late, so there it runs slower than the wall clock.
    bool waitUntil(const std::function<bool()>& done, int limitMs = 10000);
    QImage grab();
    // Saves grab() under <build>/test-output/screens/<name>.png; returns the path. On the
    // OpenGL path (PARLORIX_SCREEN_RENDERER=opengl) the picture goes to screens-opengl/ and
    // the test fails, naming the screen, when it differs from the software renderer's picture
    // of the same moment by more than anti-aliasing.
    std::filesystem::path savePng(const std::string& name);
    // A part of the window (in window coordinates) that moves by itself, such as a breathing
    // portrait, left out of that comparison.
    void leaveOutOfComparison(const QRectF& sceneRect);

private:
    bool finish(QQmlComponent& component, const QVariantMap& properties, int width, int height);
    void compareWithSoftware(const std::string& name, const QImage& picture, const std::filesystem::path& path);

    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QObject> root_;
    std::unique_ptr<QQuickWindow> ownWindow_;
    QQuickWindow* window_ = nullptr;
    QString errors_;
    std::vector<QRect> unCompared_;
};

// Where tests write their output: $PARLORIX_TEST_OUTPUT or a folder in /tmp.
std::filesystem::path testOutputFolder();

} // namespace parlorix::testing
