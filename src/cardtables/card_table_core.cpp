/*
 * Keeps the seat books of a friends' card table: which seats are local, remote or the computer's,
 * who watches, and which seats are held for friends who left. When a seated peer leaves, its seat
 * becomes a bot seat and its name and the time go into vacated_; vacatedSeat finds that seat again
 * by name, and seatPeer can fill it. The seat desk calls back here to learn who holds a seat and
 * to send its messages. Without a host table, lookups come back empty and seat changes do nothing.
 */
#include "cardtables/card_table_core.hpp"
#include "core/name_form.hpp"

#include "profile/settings_store.hpp"

#include <algorithm>

namespace parlorix {

CardTableCore::CardTableCore(Scheduler& scheduler, std::optional<CardTableSetup> table,
                             std::optional<CardGuestPort> port)
    : scheduler_(scheduler), table_(std::move(table)), port_(std::move(port)),
      remoteClock_(scheduler), desk_(scheduler)
{
    // Both desk callbacks test this token before they touch this, so a call that comes after
    // alive_ is gone reports no holder and sends nothing.
    std::weak_ptr<int> alive = alive_;
    desk_.holderOf = [this, alive](std::int64_t seat) {
        return alive.expired() ? SeatHolder::none() : seatHolder(seat);
    };
    desk_.send = [this, alive](const NetMessage& message, const Person& to) {
        // Card tables have no watcher on the host's own device: every asker is a guest.
        if (!alive.expired() && to.peer) {
            forwardDeskMessage(message, *to.peer);
        }
    };
}

CardTableCore::~CardTableCore() = default;

void CardTableCore::stop()
{
    remoteClock_.stop();
    // Iterates over its own copy, because removeRequest may alter the desk's list during the loop.
    const auto open = desk_.open();
    for (const auto& request : open) {
        desk_.removeRequest(request);
    }
}

std::optional<std::int64_t> CardTableCore::seatOfPeer(const std::string& peer) const
{
    if (!table_) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < table_->kinds.size(); ++i) {
        if (table_->kinds[i].isPeer(peer)) {
            return static_cast<std::int64_t>(i);
        }
    }
    return std::nullopt;
}

// Gives the seat only when a seated guest left; for a watcher or an unknown peer there is none.
std::optional<std::int64_t> CardTableCore::peerLeft(const std::string& peer)
{
    // Done ahead of the early returns, so a watcher's requests go too.
    desk_.dropRequests(peer);
    if (std::find(watchers_.begin(), watchers_.end(), peer) != watchers_.end()) {
        removeWatcher(peer);
        return std::nullopt;
    }
    const auto seat = seatOfPeer(peer);
    if (!seat) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(*seat);
    // If names is shorter than kinds, the seat is recorded under an empty name.
    const std::string name = i < table_->names.size() ? table_->names[i] : std::string();
    // Replaces an older entry for the same seat, so the hold starts again from now.
    vacated_[*seat] = Vacated{name, scheduler_.now()};
    table_->kinds[i] = CardSeatKind::bot();
    viewerBanners.erase(*seat);
    changed();
    return seat;
}

void CardTableCore::addWatcher(const std::string& peer)
{
    if (!table_) {
        return;
    }
    // Keeps a peer from being listed twice, or from watching and holding a seat at once.
    if (std::find(watchers_.begin(), watchers_.end(), peer) != watchers_.end() || seatOfPeer(peer)) {
        return;
    }
    watchers_.push_back(peer);
    changed();
}

void CardTableCore::removeWatcher(const std::string& peer)
{
    if (std::erase(watchers_, peer) > 0) {
        changed();
    }
}

std::vector<std::int64_t> CardTableCore::botSeats() const
{
    std::vector<std::int64_t> out;
    if (table_) {
        for (std::size_t i = 0; i < table_->kinds.size(); ++i) {
            if (table_->kinds[i].isBot()) {
                out.push_back(static_cast<std::int64_t>(i));
            }
        }
    }
    return out;
}

std::vector<std::int64_t> CardTableCore::remoteSeats() const
{
    std::vector<std::int64_t> out;
    if (table_) {
        for (std::size_t i = 0; i < table_->kinds.size(); ++i) {
            if (table_->kinds[i].isRemote()) {
                out.push_back(static_cast<std::int64_t>(i));
            }
        }
    }
    return out;
}

// Ends a hold early: the seat is free at once and vacatedSeat no longer finds it. A seat with no
// entry causes no announcement.
void CardTableCore::giveUpHeldSeat(std::int64_t seat)
{
    if (vacated_.erase(seat) > 0) {
        changed();
    }
}

bool CardTableCore::seatIsHeld(std::int64_t seat) const
{
    const auto it = vacated_.find(seat);
    // The limit is inclusive. An expired entry stays in the map, so the seat is open to others
    // while its former holder can still be matched by name.
    return it != vacated_.end() && toSeconds(scheduler_.now() - it->second.time) <= kHoldSeconds;
}

std::vector<std::int64_t> CardTableCore::freeBotSeats() const
{
    std::vector<std::int64_t> out;
    // With seats local, bot, remote, bot and seat 1 left a moment ago, botSeats gives 1 and 3, and
    // this gives only 3.
    for (const auto seat : botSeats()) {
        if (!seatIsHeld(seat)) {
            out.push_back(seat);
        }
    }
    return out;
}

std::int64_t CardTableCore::humanCount() const
{
    if (!table_) {
        return 0;
    }
    // Counts the local player and the remote guests; watchers hold no seat and are left out.
    return static_cast<std::int64_t>(
        std::count_if(table_->kinds.begin(), table_->kinds.end(), [](const CardSeatKind& k) { return !k.isBot(); }));
}

std::optional<std::int64_t> CardTableCore::vacatedSeat(const std::string& name) const
{
    if (!table_) {
        return std::nullopt;
    }
    const std::string form = nameForm(name);
    for (const auto& [seat, entry] : vacated_) {
        const auto i = static_cast<std::size_t>(seat);
        // seatPeer leaves the vacated_ entry in place, so the seat must still be a bot's; without
        // that check a name could match a seat someone else has since taken.
        if (nameForm(entry.name) == form && i < table_->kinds.size() && table_->kinds[i].isBot()) {
            return seat;
        }
    }
    return std::nullopt;
}

bool CardTableCore::hasVacantSeat() const
{
    if (!table_) {
        return false;
    }
    // Counts a seat even when its hold has run out, as vacatedSeat does, as long as a bot still
    // plays it.
    return std::any_of(vacated_.begin(), vacated_.end(), [&](const auto& entry) {
        const auto i = static_cast<std::size_t>(entry.first);
        return i < table_->kinds.size() && table_->kinds[i].isBot();
    });
}

void CardTableCore::seatPeer(std::int64_t seat, const std::string& peer)
{
    if (!table_ || seat < 0 || seat >= static_cast<std::int64_t>(table_->kinds.size())) {
        return;
    }
    // A seated peer cannot take a second seat: seatOfPeer stops at the first match, so the other
    // would never be found.
    if (seatOfPeer(peer)) {
        return;
    }
    auto& kind = table_->kinds[static_cast<std::size_t>(seat)];
    // A copy, because kind is a reference and the next line overwrites it.
    const CardSeatKind previous = kind;
    kind = CardSeatKind::remote(peer);
    std::erase(watchers_, peer);
    // A guest whose seat is given to another peer stays on as a watcher, listed once.
    if (previous.isRemote() && previous.peer != peer &&
        std::find(watchers_.begin(), watchers_.end(), previous.peer) == watchers_.end()) {
        watchers_.push_back(previous.peer);
    }
    // The new holder must not inherit what was stored for the seat's former viewer.
    viewerBanners.erase(seat);
    changed();
}

// Ignores a seat out of range. Unlike seatPeer, it does not announce the change.
void CardTableCore::setSeatName(const std::string& name, std::int64_t seat)
{
    if (table_ && seat >= 0 && seat < static_cast<std::int64_t>(table_->names.size())) {
        table_->names[static_cast<std::size_t>(seat)] = name;
    }
}

SeatHolder CardTableCore::seatHolder(std::int64_t seat) const
{
    if (!table_ || seat < 0 || seat >= static_cast<std::int64_t>(table_->kinds.size())) {
        return SeatHolder::none();
    }
    const auto& kind = table_->kinds[static_cast<std::size_t>(seat)];
    switch (kind.kind) {
    // The local player's seat gives the same answer as a seat that does not exist.
    case CardSeatKind::Case::local: return SeatHolder::none();
    // A seat held for a friend who left is not free until its hold ends.
    case CardSeatKind::Case::bot: return seatIsHeld(seat) ? SeatHolder::none() : SeatHolder::bot();
    case CardSeatKind::Case::remote: return SeatHolder::guest(kind.peer);
    }
    return SeatHolder::none();
}

void CardTableCore::forwardDeskMessage(const NetMessage& message, const std::string& peer) const
{
    // With no table or no message hook, the message is dropped.
    if (table_ && table_->message) {
        table_->message(peer, message);
    }
}

} // namespace parlorix
