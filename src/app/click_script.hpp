#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QQuickItem;
class QQuickWindow;

namespace parlorix {

// Clicks its way through the program's own screens, as a player would, from a list of item
// names given at launch (`-clicks door_pokerRoom,sitAndGoTile,playNow`). Used by the idle-cost
// benchmark to reach a screen in the real program without a person at the mouse. Each step
// waits (up to 30 s) for the named item to be on screen, then clicks the middle of it; a step
// written "?name" only waits for the item, and "!name" waits until no item of that name is on
// screen (the splash, say). A step ending in "@N" waits up to N seconds instead; "~N" lets N
// tenths of a second go by. When the last step is done it writes "clicks: done" on the standard
// error output; a step that never comes writes "clicks: gave up at NAME".
class ClickScript : public QObject {
    Q_OBJECT

public:
    ClickScript(QQuickWindow* window, QStringList steps, QObject* parent = nullptr);

    // The steps of "-clicks a,b,c" among the launch arguments (empty when there are none).
    static QStringList fromArguments(const QStringList& arguments);

private:
    void tick();
    QQuickItem* find(const QString& name) const;

    QPointer<QQuickWindow> window_;
    QStringList steps_;
    QTimer timer_;
    int waited_ = 0;  // ticks spent on the current step
    int settled_ = 0; // ticks the current step's item has been on screen
};

} // namespace parlorix
