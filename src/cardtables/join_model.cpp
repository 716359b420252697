#include "cardtables/join_model.hpp"

#include "core/app_lifecycle.hpp"
#include "profile/settings_store.hpp"

namespace parlorix {

std::shared_ptr<JoinModel> JoinModel::create(Scheduler& scheduler, std::unique_ptr<NearbyBrowser> browser,
                                             bool startBrowsing, Options options)
{
    std::shared_ptr<JoinModel> model(new JoinModel(scheduler, std::move(browser), std::move(options)));
    if (startBrowsing) {
        model->browser_->start();
    }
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
}

JoinModel::~JoinModel() = default;

void JoinModel::join(const FoundTable& table, bool spectate, std::optional<std::string> asName)
{
    const std::string name = asName ? *asName : options_.settings->multiplayerDisplayName();
    auto link = browser_->join(table);
    if (!link) {
        return;
    }
    if (spectate) {
        joinedTable_.reset();
    } else {
        joinedTable_ = table;
    }
    if (!table.game) {
        lobby_ = GuestLobby::create(scheduler_, std::move(link), table.id, name, spectate, options_.stores);
    } else {
        cardLobby_ = CardGuestLobby::create(scheduler_, std::move(link), table.id, name, spectate, table.game,
                                            options_.cardMakers);
    }
    browser_->stop();
    notify();
}

void JoinModel::startReconnecting()
{
    if (!joinedTable_ || reconnecting_) {
        return;
    }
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
    reconnecting_ = false;
    tablesSub_.disconnect();
    giveUp_.cancel();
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
    scheduler_.schedule(Duration::zero(), [weak] {
        if (auto self = weak.lock(); self && self->reconnecting_) {
            self->browser_->start();
        }
    });
}

} // namespace parlorix
