#pragma once

#include "core/signal.hpp"
#include "play/turn_clock.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace parlorix {

// The QML face of a turn clock: whether it runs, its total, the picture of the time left now,
// and the more-time action.
class TurnClockModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen's bridge over its session's clock")
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(double total READ total NOTIFY changed)

public:
    explicit TurnClockModel(TurnClock& clock, QObject* parent = nullptr);

    bool running() const { return clock_.isRunning(); }
    double total() const { return clock_.total(); }
    // {fraction, warning, seconds, opacity} at the scheduler's current time.
    Q_INVOKABLE QVariantMap face() const;
    Q_INVOKABLE void extend(double seconds) { clock_.extend(seconds); }

Q_SIGNALS:
    void changed();

private:
    TurnClock& clock_;
    ScopedConnection connection_;
};

} // namespace parlorix
