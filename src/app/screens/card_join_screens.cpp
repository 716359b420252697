#include "app/screens/card_join_screens.hpp"

#include "app/nearby_section.hpp"
#include "app/screens/card_game_makers.hpp"
#include "app/screens/screen_release.hpp"
#include "core/app_lifecycle.hpp"
#include "profile/settings_store.hpp"

#include <QtQml/qqmlextensionplugin.h>

#include <utility>

Q_IMPORT_QML_PLUGIN(Parlorix_CardTablesPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_StayFoldPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_BlackjackPlugin)

namespace parlorix {

namespace {

std::shared_ptr<JoinModel>& roomJoin()
{
    static std::shared_ptr<JoinModel> join;
    return join;
}

} // namespace

JoinModel::Options nearbyJoinOptions()
{
    JoinModel::Options options;
    options.settings = &SettingsStore::shared();
    options.cardMakers = cardGameMakers(mainScheduler());
    return options;
}

void installRoomJoinHandler()
{
    setNearbyJoinHandler([](std::unique_ptr<NearbyBrowser>& browser, const FoundTable& table, bool spectate) {
        // The model is not searching: the block's search found the table, and joining stops it.
        auto join = JoinModel::create(mainScheduler(), std::move(browser), false, nearbyJoinOptions());
        join->join(table, spectate);
        roomJoin() = std::move(join);
    });
}

std::shared_ptr<JoinModel> takeRoomJoin() { return std::exchange(roomJoin(), nullptr); }

// ---- 21 at a friends' table ----

FriendsBlackjackModels::~FriendsBlackjackModels() { releaseAfterScreen(model_); }

BlackjackModel* FriendsBlackjackModels::modelFor(CardSessionHandle* handle, QObject* parent)
{
    if (!handle) return nullptr;
    if (handle == handle_ && model_) return model_;
    auto session = std::dynamic_pointer_cast<BlackjackSession>(handle->session());
    if (!session) return nullptr;
    // The 21 view stops its session from its destruction handler: a model it showed goes after it.
    releaseAfterScreen(model_);
    handle_ = handle;
    model_ = new BlackjackModel(std::move(session), standardDefaults(), parent);
    return model_;
}

// ---- The card-table part of the join screen ----

CardJoinModel::CardJoinModel(std::shared_ptr<JoinModel> join, QObject* parent) : QObject(parent), join_(join)
{
    changed_ = join->changed.connect([this] { follow(); });
    follow();
}

CardJoinModel::~CardJoinModel() = default;

void CardJoinModel::follow()
{
    auto join = join_.lock();
    if (!join) return;
    const bool newLobby = join->cardLobby() != shown_;
    if (newLobby) {
        // A new lobby gets new screens: the old ones go first, with their model after them.
        if (guest_) {
            CardGuestModel* old = std::exchange(guest_, nullptr);
            Q_EMIT guestChanged();
            releaseAfterScreen(old);
        }
        shown_ = join->cardLobby();
        if (shown_) {
            guest_ = new CardGuestModel(shown_, this);
            // Whether the table is looked for again (a player's, not a watcher's) is the join
            // model's to decide.
            connect(guest_, &CardGuestModel::connectionLost, this, [this] {
                if (auto j = join_.lock()) j->startReconnecting();
            });
        }
    }
    if (guest_) {
        guest_->setReconnecting(join->reconnecting());
        guest_->setGaveUp(join->gaveUp());
        if (newLobby) Q_EMIT guestChanged();
    }
}

void CardJoinModel::backToTables()
{
    if (auto join = join_.lock()) join->backToTables();
}

BlackjackModel* CardJoinModel::blackjackModel(CardSessionHandle* handle) { return blackjack_.modelFor(handle, this); }

} // namespace parlorix
