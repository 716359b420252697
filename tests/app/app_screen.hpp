#pragma once

#include "app/app_model.hpp"
#include "ui/view/kit_screen.hpp"

#include <QQuickItem>
#include <QString>

namespace parlorix::testing {

// The program's window loaded offscreen from its QML entry, with the app's modules importable,
// on virtual time: advance() moves the main scheduler and lets Qt run its timers.
class AppScreen : public KitScreen {
public:
    AppScreen();
    // Loads the window at this size; false on errors (see errors()).
    bool loadMain(int width, int height);
    void resize(int width, int height);
    // Virtual time for the sessions, then real event processing for QML timers.
    void advance(double seconds);
    // Lets the splash pass (1.3 s and its 0.5 s fade, on Qt's clock).
    void passSplash();
    // The first visible item of that name in the visual tree (screens being replaced are
    // hidden until they are gone), else the first hidden one, else nullptr.
    QQuickItem* item(const QString& objectName);
    // Clicks an item found by name; false when it is missing or hidden.
    bool clickItem(const QString& objectName);
    // Every shown text, of Text items (also our own Text-based types) and the kit's drawn texts.
    QStringList texts() const;
    std::string shot(const std::string& name);
};

// The program's model behind the screens (the AppModel singleton of Parlorix.App).
AppModel* appModel(AppScreen& s);

// A size a test opens the window at, and its name in the pictures.
struct WindowSize {
    int w, h;
    const char* name;
};

// Fresh folders for the defaults file and the application-support folder of this process.
void useFreshProfileFolders();

} // namespace parlorix::testing
