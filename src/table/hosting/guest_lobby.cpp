#include "table/hosting/guest_lobby.hpp"

#include "core/localizer.hpp"
#include "table/hosting/seat_desk.hpp"

namespace parlorix {

std::shared_ptr<GuestLobby> GuestLobby::create(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID,
                                               std::string name, bool spectate, RemoteTable::Stores stores)
{
    std::shared_ptr<GuestLobby> lobby(
        new GuestLobby(scheduler, std::move(link), std::move(hostID), std::move(name), spectate, stores));
    lobby->host_.attach(std::weak_ptr<GuestLobby>(lobby));
    return lobby;
}

GuestLobby::GuestLobby(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID, std::string name,
                       bool spectate, RemoteTable::Stores stores)
    : scheduler_(scheduler), lobbyReceivedAt_(scheduler.now()), seatName_(name), stores_(stores),
      host_(scheduler, std::move(link), std::move(hostID), std::move(name), spectate)
{
    host_.answered = [this] { return lobby_.has_value() || table_ != nullptr; };
    host_.onMessage = [this](const NetMessage& message) { handle(message); };
    host_.onLost = [this](const std::string& reason) {
        if (table_) {
            table_->setEnded(reason, true);
        }
    };
    host_.changed = [this] { notify(); };
}

GuestLobby::~GuestLobby() = default;

void GuestLobby::makeTable(const GameMode& mode)
{
    table_ = std::make_shared<RemoteTable>(scheduler_, host_.sharedLink(), host_.hostID(), host_.name(), mode, stores_);
    table_->setPlayedOnline(online_);
}

void GuestLobby::handle(const NetMessage& message)
{
    if (const auto* l = message.as<NetMessage::Lobby>()) {
        lobby_ = l->info;
        lobbyReceivedAt_ = scheduler_.now();
        notify();
    } else if (const auto* r = message.as<NetMessage::Rejected>()) {
        // At a table already shown (a watcher asked to play), a refusal only answers that
        // request: the guest goes on watching and is told why.
        if (table_) {
            table_->setSeatNotice(localizedReason(r->reason));
            return;
        }
        host_.setClosedReason(localizedReason(r->reason));
        notify();
    } else if (const auto* s = message.as<NetMessage::State>()) {
        const bool made = !table_;
        if (made) {
            makeTable(s->state.mode);
        }
        table_->receive(s->state);
        bool renamed = false;
        if (const auto seat = s->state.mySeat; seat && *seat >= 0 && *seat < static_cast<std::int64_t>(s->state.seats.size())) {
            const std::string& name = s->state.seats[static_cast<std::size_t>(*seat)].name;
            renamed = name != seatName_;
            seatName_ = name;
            host_.noteSeatName(name);
        }
        // The name the host gave the seat ("Ann 2") is told as soon as it is known, whether the
        // table came with this picture or earlier with the start of a game joined in its lobby:
        // the join model keeps it so that the guest comes back under it.
        if (made || renamed) {
            notify();
        }
    } else if (message.as<NetMessage::Started>()) {
        if (!table_ && lobby_) {
            makeTable(lobby_->mode);
            notify();
        }
    } else if (const auto* c = message.as<NetMessage::HostClosed>()) {
        host_.setClosedReason(localizedReason(c->reason));
        if (table_) {
            table_->setEnded(*closedReason(), false);
        }
        notify();
    } else if (const auto* ask = message.as<NetMessage::SeatAsk>()) {
        if (table_) {
            table_->setSeatPrompt(ask->name);
        }
    } else if (const auto* d = message.as<NetMessage::SeatDeclined>()) {
        if (table_) {
            table_->setSeatNotice(localizedReason(d->reason));
        }
    }
}

} // namespace parlorix
