#pragma once

#include "cardtables/view/card_table_models.hpp"
#include "core/signal.hpp"
#include "stayfold/stay_fold_session.hpp"
#include "ui/view/watch_play_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace parlorix {

// The QML face of one StayFoldSession: the whole table as the screen shows it (`state`, built
// by stayFoldFace), the watch controller, and the player's actions. The app makes one over a
// solo or watched session; at a friends' table one is made in QML and given the running
// game's CardSessionHandle.
class StayFoldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap state READ state NOTIFY changed)
    Q_PROPERTY(WatchPlayModel* watch READ watchModel NOTIFY changed)
    Q_PROPERTY(CardSessionHandle* cardSession READ cardSession WRITE setCardSession NOTIFY cardSessionChanged)

public:
    explicit StayFoldModel(QObject* parent = nullptr);
    explicit StayFoldModel(std::shared_ptr<StayFoldSession> session, QObject* parent = nullptr);
    ~StayFoldModel() override;

    QVariantMap state() const { return state_; }
    WatchPlayModel* watchModel();
    CardSessionHandle* cardSession() const { return handle_; }
    // Adopts the Stay or Fold game of a friends' table (another game's handle is ignored).
    void setCardSession(CardSessionHandle* handle);
    StayFoldSession* session() const { return session_.get(); }

    // The screen came into view / goes away.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    // "stay", "fold" or "bold".
    Q_INVOKABLE void choose(const QString& choice);
    Q_INVOKABLE void peek();
    Q_INVOKABLE void advanceHand();
    Q_INVOKABLE void newGame();
    Q_INVOKABLE void takeSeat();

    // Card sizes for the frame width: tableWidth, boardCard, opponentCard, localCard.
    Q_INVOKABLE QVariantMap sizes(double frameWidth) const;
    // The table's sideways offset while it shakes, for the animated all-in count.
    Q_INVOKABLE double shake(double value) const;
    // The rules sheet: {symbol, text} rows.
    Q_INVOKABLE QVariantList rules() const;

Q_SIGNALS:
    void changed();
    void cardSessionChanged();

private:
    void adopt(std::shared_ptr<StayFoldSession> session);
    void republish();

    std::shared_ptr<StayFoldSession> session_;
    CardSessionHandle* handle_ = nullptr;
    ScopedConnection connection_;
    WatchPlayModel watchModel_;
    WatchPlay* followed_ = nullptr;
    QVariantMap state_;
    bool stopped_ = false;
};

} // namespace parlorix
