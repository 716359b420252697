#pragma once

#include "blackjack/view/blackjack_model.hpp"
#include "cardtables/join_model.hpp"
#include "cardtables/view/card_table_models.hpp"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace parlorix {

// How the program's join models are made: the player's settings, the shared records, and the
// friends' card games (21, Stay or Fold) a card-table lobby can run.
JoinModel::Options nearbyJoinOptions();

// Joining from a room's "Tables nearby" block: the block's browser goes into a new join model
// that joins the table at once; the join case, opened next, shows that model (takeRoomJoin)
// rather than starting a search of its own. The program installs this once at start, where it
// installs its nearby transport.
void installRoomJoinHandler();
// The join model a room's block made, once; null when the join case was opened otherwise.
std::shared_ptr<JoinModel> takeRoomJoin();

// The 21 table's model over a friends' table session a card-table screen hands in: one per
// session (the same handle gives the same model); the model goes after the screen.
class FriendsBlackjackModels {
public:
    FriendsBlackjackModels() = default;
    FriendsBlackjackModels(const FriendsBlackjackModels&) = delete;
    FriendsBlackjackModels& operator=(const FriendsBlackjackModels&) = delete;
    ~FriendsBlackjackModels();
    // Null for a handle that is not 21.
    BlackjackModel* modelFor(CardSessionHandle* handle, QObject* parent);

private:
    QPointer<BlackjackModel> model_;
    QPointer<CardSessionHandle> handle_;
};

// The join screen's part for friends' card tables: the guest screens' model over the join
// model's card-table lobby (a new one for every lobby the join model makes, e.g. when it
// found a lost table again), with the join model's search state, and the way back to the list.
// A lost connection while the game shows starts the search for the table.
class CardJoinModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the join case over its join model")
    Q_PROPERTY(CardGuestModel* guest READ guest NOTIFY guestChanged)

public:
    CardJoinModel(std::shared_ptr<JoinModel> join, QObject* parent = nullptr);
    ~CardJoinModel() override;

    CardGuestModel* guest() const { return guest_; }

    // "Leave" while waiting, "Back to Tables": the table is left and the list searches again.
    Q_INVOKABLE void backToTables();
    Q_INVOKABLE BlackjackModel* blackjackModel(CardSessionHandle* handle);

Q_SIGNALS:
    void guestChanged();

private:
    void follow();

    std::weak_ptr<JoinModel> join_;
    std::shared_ptr<CardGuestLobby> shown_;
    CardGuestModel* guest_ = nullptr;
    FriendsBlackjackModels blackjack_;
    ScopedConnection changed_;
};

} // namespace parlorix
