#pragma once

#include "core/signal.hpp"
#include "play/watch_play.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <memory>

namespace parlorix {

// The QML face of a watch controller. A session hands its controller over with setWatch; one
// made in QML holds a controller of its own. Views read and flip the four values here and
// are told of every change.
class WatchPlayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY changed)
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY changed)
    Q_PROPERTY(bool showHands READ showHands WRITE setShowHands NOTIFY changed)
    Q_PROPERTY(bool clean READ clean WRITE setClean NOTIFY changed)
    Q_PROPERTY(QString speedLabel READ speedLabel NOTIFY changed)

public:
    explicit WatchPlayModel(QObject* parent = nullptr);
    // Follows a controller owned elsewhere (it must outlive this model, or be replaced first).
    void setWatch(WatchPlay* watch);
    WatchPlay& watch() { return *watch_; }

    bool paused() const { return watch_->paused(); }
    int speed() const { return static_cast<int>(watch_->speed()); }
    bool showHands() const { return watch_->showHands(); }
    bool clean() const { return watch_->clean(); }
    QString speedLabel() const;

    void setPaused(bool v);
    // A raw value outside 0 … 2 is no speed and is ignored.
    void setSpeed(int v);
    void setShowHands(bool v);
    void setClean(bool v);

    Q_INVOKABLE void cycleSpeed();

Q_SIGNALS:
    void changed();

private:
    void follow();
    // Publishes a change that has landed (once, however many assignments it took).
    void flush();

    std::unique_ptr<WatchPlay> own_;
    WatchPlay* watch_ = nullptr;
    ScopedConnection connection_;
    bool pending_ = false;
};

} // namespace parlorix
