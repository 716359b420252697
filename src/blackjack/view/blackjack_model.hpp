#pragma once

#include "blackjack/blackjack_session.hpp"
#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "ui/view/turn_clock_model.hpp"
#include "ui/view/watch_play_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace parlorix {

// The QML face of one 21 table: the whole screen as one `state` map (the felt, the bars, the
// status line, the controls, the leave question; built by blackjack_screen), the turn clock
// and watch controls, and the player's actions. It holds the session; the app makes one per
// opened screen, with a solo, watched, hosted or guest session.
class BlackjackModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with a session")
    Q_PROPERTY(QVariantMap state READ state NOTIFY changed)
    Q_PROPERTY(WatchPlayModel* watch READ watchModel NOTIFY changed)
    Q_PROPERTY(TurnClockModel* clock READ clockModel CONSTANT)
    Q_PROPERTY(bool tips READ tips NOTIFY changed)

public:
    static constexpr const char* kTipsKey = "prx.21.tips";

    // `tipsStore` keeps the strategy-tip choice (the standard defaults in the program).
    BlackjackModel(std::shared_ptr<BlackjackSession> session, Defaults& tipsStore, QObject* parent = nullptr);
    ~BlackjackModel() override;

    QVariantMap state();
    WatchPlayModel* watchModel();
    TurnClockModel* clockModel() { return &clockModel_; }
    bool tips() const;
    BlackjackSession& session() { return *session_; }

    // The screen came into view / goes away.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void dealMeIn();
    // "hit", "stand" or "double"; a refusal shows in the status line.
    Q_INVOKABLE void act(const QString& action);
    Q_INVOKABLE void freshStars();
    Q_INVOKABLE void moreTime();
    Q_INVOKABLE void takeSeat();
    Q_INVOKABLE void toggleTips();
    // Where the felt's pieces sit in an area of this size: dealer width p, card unit q,
    // centres of the rules plate, dealer, bubble, dealer's cards and the three seats.
    Q_INVOKABLE QVariantMap layout(double width, double height) const;

Q_SIGNALS:
    void changed();

private:
    void republish();

    std::shared_ptr<BlackjackSession> session_;
    Defaults& tipsStore_;
    ScopedConnection sessionConnection_;
    ScopedConnection walletConnection_;
    WatchPlayModel watchModel_;
    TurnClockModel clockModel_;
    WatchPlay* followed_ = nullptr;
    QVariantMap state_;
    bool stale_ = true;
    bool stopped_ = false;
};

} // namespace parlorix
