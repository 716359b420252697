/*
 * Runs a guest's way from the list of nearby tables into a lobby and, after a lost connection,
 * back to the same table. Joining picks the name to use, makes a poker or card lobby and stops
 * browsing. A search restarts the browser and waits for a matching table or the time limit,
 * whichever comes first; a match leaves the old lobby, joins again and plans a later check that
 * can begin another search. The reconnecting flag guards these steps, and callbacks hold the model
 * weakly, so late ones do nothing once it is gone.
 */
#include "cardtables/join_model.hpp"

#include "core/app_lifecycle.hpp"
#include "profile/seat_names.hpp"
#include "profile/settings_store.hpp"

namespace parlorix {

std::shared_ptr<JoinModel> JoinModel::create(Scheduler& scheduler, std::unique_ptr<NearbyBrowser> browser,
                                             bool startBrowsing, Options options)
{
    std::shared_ptr<JoinModel> model(new JoinModel(scheduler, std::move(browser), std::move(options)));
    if (startBrowsing) {
        model->browser_->start();
    }
    // Subscriptions are made here and not in the constructor, because a weak pointer to the model
    // exists only once a shared_ptr owns it.
    std::weak_ptr<JoinModel> weak = model;
    model->activeConnection_ = parlorix::appBecameActive().connect([weak] {
        if (auto self = weak.lock()) {
            self->appBecameActive();
        }
    });
    // The screens observe the model only; the browser's list reaches them through it.
    model->browserChanged_ = model->browser_->changed.connect([weak] {
        if (auto self = weak.lock()) {
            self->notify();
        }
    });
    return model;
}

JoinModel::JoinModel(Scheduler& scheduler, std::unique_ptr<NearbyBrowser> browser, Options options)
    : scheduler_(scheduler), browser_(std::move(browser)), options_(std::move(options))
{
    if (!options_.settings) {
        options_.settings = &SettingsStore::shared();
    }
    if (!options_.seatNames) {
        options_.seatNames = &TableSeatNames::shared();
    }
}

JoinModel::~JoinModel() = default;

namespace {

// A table as a player finds it again in the list: by its name, its host's name and its game.
std::string tableKey(const FoundTable& table)
{
    // The kept seat names are looked up by this exact text, so changing its format would lose the
    // names already stored. A table without a game counts as poker.
    return table.hostName + "\n" + table.tableName + "\n" + (table.game ? std::string(rawValue(*table.game)) : "poker");
}

} // namespace

void JoinModel::join(const FoundTable& table, bool spectate, std::optional<std::string> asName)
{
    std::string name = asName ? *asName : options_.settings->multiplayerDisplayName();
    // Only a running table holding a seat for somebody who left may be holding it for this
    // player: a new game at a table of the same name starts from the player's own name.
    if (!asName && !spectate && table.inProgress && table.hasVacancy) {
        name = options_.seatNames->at(tableKey(table), name).value_or(name);
    }
    // Remembered before the lobby exists, so that keepSeatName can tell a name the table changed
    // from the one asked for.
    keptSeatName_ = name;
    auto link = browser_->join(table);
    // Without a link the current lobby and joined table stay as they were, and browsing goes on.
    if (!link) {
        return;
    }
    // A watcher has no seat to get back, and clearing the table makes startReconnecting and
    // keepSeatName do nothing.
    if (spectate) {
        joinedTable_.reset();
    } else {
        joinedTable_ = table;
    }
    // Only one of the two lobby pointers is set, and the other is not cleared here. Leaving a
    // table resets both, and a rejoin matches on the game, so it replaces the same one.
    if (!table.game) {
        lobby_ = GuestLobby::create(scheduler_, std::move(link), table.id, name, spectate, options_.stores);
    } else {
        cardLobby_ = CardGuestLobby::create(scheduler_, std::move(link), table.id, name, spectate, table.game,
                                            options_.cardMakers);
    }
    std::weak_ptr<JoinModel> weak = weak_from_this();
    const auto seatNameChanged = [weak] {
        if (auto self = weak.lock()) {
            self->keepSeatName();
        }
    };
    if (spectate) {
        lobbyChanged_.disconnect();
    } else {
        lobbyChanged_ = lobby_ ? lobby_->changed.connect(seatNameChanged) : cardLobby_->changed.connect(seatNameChanged);
    }
    browser_->stop();
    notify();
}

void JoinModel::keepSeatName()
{
    if (!joinedTable_) {
        return;
    }
    const std::string seatName = lobby_ ? lobby_->seatName() : cardLobby_ ? cardLobby_->seatName() : std::string();
    // Joining as "Ana" and being seated as "Ana 2" stores "Ana 2" for this table. Later changes
    // that bring the same name are not stored again.
    if (seatName.empty() || seatName == keptSeatName_) {
        return;
    }
    keptSeatName_ = seatName;
    options_.seatNames->keep(tableKey(*joinedTable_), seatName);
}

void JoinModel::startReconnecting()
{
    if (!joinedTable_ || reconnecting_) {
        return;
    }
    // Set before the list is looked at, since tablesChanged ignores the list while no search is
    // running.
    reconnecting_ = true;
    gaveUp_ = false;
    browser_->start();
    std::weak_ptr<JoinModel> weak = weak_from_this();
    tablesSub_ = browser_->changed.connect([weak] {
        if (auto self = weak.lock()) {
            self->tablesChanged();
        }
    });
    giveUp_ = scheduler_.schedule(seconds(kGiveUpSeconds), [weak] {
        if (auto self = weak.lock()) {
            self->giveUpNow();
        }
    });
    notify();
    // A subscriber hears the current list at once.
    tablesChanged();
}

void JoinModel::tablesChanged()
{
    if (!reconnecting_ || !joinedTable_) {
        return;
    }
    // The table id is left out of the match; names and game decide. The first match is copied, so
    // it stays valid while the join below stops the browser.
    const FoundTable lost = *joinedTable_;
    std::optional<FoundTable> match;
    for (const auto& t : browser_->tables()) {
        if (t.tableName == lost.tableName && t.hostName == lost.hostName && t.game == lost.game) {
            match = t;
            break;
        }
    }
    if (!match) {
        return;
    }
    // The search is ended before joining, so a further list change or the time limit cannot act on
    // a table already found.
    reconnecting_ = false;
    tablesSub_.disconnect();
    giveUp_.cancel();
    // The seat name is read from the old lobby before it is left. Passing it on makes join skip
    // the stored name and ask for the very seat that was held.
    std::optional<std::string> seatName;
    if (lobby_) {
        seatName = lobby_->seatName();
        leavePoker(lobby_);
    }
    if (cardLobby_) {
        seatName = cardLobby_->seatName();
        cardLobby_->leave();
    }
    join(*match, false, seatName);
    // If join got no link, the old lobby is still in place; the check then looks at that one and
    // searches again if it is not connected.
    scheduleRejoinCheck();
    notify();
}

void JoinModel::giveUpNow()
{
    if (!reconnecting_) {
        return;
    }
    reconnecting_ = false;
    gaveUp_ = true;
    tablesSub_.disconnect();
    browser_->stop();
    notify();
}

void JoinModel::scheduleRejoinCheck()
{
    std::weak_ptr<CardGuestLobby> card = cardLobby_;
    std::weak_ptr<GuestLobby> poker = lobby_;
    // Noted now, because an expired weak pointer could not tell later which kind of lobby was
    // joined.
    const bool isCard = cardLobby_ != nullptr;
    std::weak_ptr<JoinModel> weak = weak_from_this();
    // Never cancelled: its guards make a stale check harmless.
    scheduler_.schedule(seconds(kRejoinCheckSeconds), [weak, card, poker, isCard] {
        auto self = weak.lock();
        if (!self || self->reconnecting_ || self->gaveUp_) {
            return;
        }
        if (isCard) {
            auto c = card.lock();
            // The lobby must still be the current one: if the player has moved to another table
            // meanwhile, this check leaves it alone.
            if (c && self->cardLobby_ == c && !c->connected()) {
                c->leave();
                self->startReconnecting();
            }
            return;
        }
        auto l = poker.lock();
        if (l && self->lobby_ == l && !l->connected()) {
            self->leavePoker(l);
            self->startReconnecting();
        }
    });
}

void JoinModel::leavePoker(const std::shared_ptr<GuestLobby>& lobby)
{
    lobby->leave();
}

void JoinModel::endSearch()
{
    reconnecting_ = false;
    tablesSub_.disconnect();
    giveUp_.cancel();
}

void JoinModel::leaveCurrentTable()
{
    if (lobby_) {
        leavePoker(lobby_);
    }
    if (cardLobby_) {
        cardLobby_->leave();
    }
    lobby_.reset();
    cardLobby_.reset();
    // Walking away ends any search for a lost table, so nothing rejoins it unseen.
    endSearch();
}

void JoinModel::leave()
{
    leaveCurrentTable();
    browser_->stop();
    notify();
}

void JoinModel::backToTables()
{
    leaveCurrentTable();
    browser_->start();
    notify();
}

void JoinModel::appBecameActive()
{
    std::weak_ptr<JoinModel> weak = weak_from_this();
    // Put off to the scheduler rather than done inside the activation signal, and the search flag
    // is read when the task runs. A player seated at a table does not get browsing switched on
    // again by returning to the app.
    scheduler_.schedule(Duration::zero(), [weak] {
        if (auto self = weak.lock(); self && self->reconnecting_) {
            self->browser_->start();
        }
    });
}

} // namespace parlorix
