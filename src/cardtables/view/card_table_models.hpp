#pragma once

#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_session.hpp"
#include "cardtables/card_table_host.hpp"
#include "core/signal.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace parlorix {

// A running card game handed from a friends' table screen to the game's own table screen
// (Stay or Fold, 21). Opaque to QML: the game's module takes the session out in C++.
class CardSessionHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the card-table screens")
    Q_PROPERTY(QString kind READ kind CONSTANT)

public:
    CardSessionHandle(CardGameKind kind, std::shared_ptr<CardSession> session, QObject* parent = nullptr);
    QString kind() const;
    CardGameKind gameKind() const { return kind_; }
    const std::shared_ptr<CardSession>& session() const { return session_; }

private:
    CardGameKind kind_;
    std::shared_ptr<CardSession> session_;
};

// The host screens' face of a CardTableHost made by the caller: the lobby's rows, the
// warning, the running game; and the lobby's actions.
class CardHostModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with a CardTableHost")
    Q_PROPERTY(QVariantMap state READ state NOTIFY changed)
    Q_PROPERTY(CardSessionHandle* session READ session NOTIFY changed)

public:
    explicit CardHostModel(std::shared_ptr<CardTableHost> host, QObject* parent = nullptr);
    ~CardHostModel() override;

    QVariantMap state() const { return state_; }
    CardSessionHandle* session() const { return handle_; }
    CardTableHost& host() { return *host_; }

    // The lobby screen came into view: the table is advertised and its lobby sent.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void addComputer(int slot);
    Q_INVOKABLE void removeComputer(int slot);
    Q_INVOKABLE void removeGuest(int slot);
    Q_INVOKABLE void moveUp(int slot);
    Q_INVOKABLE void moveDown(int slot);
    Q_INVOKABLE void start();
    // Before leaving, from the lobby or the running game.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();

private:
    void republish();

    std::shared_ptr<CardTableHost> host_;
    ScopedConnection connection_;
    QVariantMap state_;
    CardSessionHandle* handle_ = nullptr;
};

// The guest screens' face of a CardGuestLobby made by the caller: the waiting view, the seat
// question, the closed-table card, the watch panel; and the guest's answers. The join model
// sets reconnecting and gaveUp and follows connectionLost.
class CardGuestModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with a CardGuestLobby")
    Q_PROPERTY(QVariantMap state READ state NOTIFY changed)
    Q_PROPERTY(CardSessionHandle* session READ session NOTIFY changed)
    Q_PROPERTY(bool reconnecting READ reconnecting WRITE setReconnecting NOTIFY changed)
    Q_PROPERTY(bool gaveUp READ gaveUp WRITE setGaveUp NOTIFY changed)

public:
    explicit CardGuestModel(std::shared_ptr<CardGuestLobby> lobby, QObject* parent = nullptr);
    ~CardGuestModel() override;

    QVariantMap state() const { return state_; }
    CardSessionHandle* session() const { return handle_; }
    CardGuestLobby& lobby() { return *lobby_; }
    bool reconnecting() const { return reconnecting_; }
    bool gaveUp() const { return gaveUp_; }
    void setReconnecting(bool v);
    void setGaveUp(bool v);

    // Leaves the table (the game screen's exit, "Back to Menu", "Leave" while waiting).
    Q_INVOKABLE void leave();
    Q_INVOKABLE void answerSeatPrompt(bool accept);
    Q_INVOKABLE void sitIn();
    Q_INVOKABLE void askForSeat(int viewPosition);

Q_SIGNALS:
    void changed();
    // The connection to the host was lost while the game was shown: the join model looks for
    // the table again.
    void connectionLost();

private:
    void republish();

    std::shared_ptr<CardGuestLobby> lobby_;
    ScopedConnection connection_;
    QVariantMap state_;
    CardSessionHandle* handle_ = nullptr;
    bool reconnecting_ = false;
    bool gaveUp_ = false;
    bool gameWasShown_ = false;
    bool wasLost_ = false;
};

} // namespace parlorix
