#include "cardtables/card_guest_lobby.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "table/seat_desk.hpp"

namespace parlorix {

namespace {

// The refusal and closing texts of card tables, in the interface language; others as received.
std::string translatedReason(const std::string& reason)
{
    for (const char* known :
         {PeerVersions::mismatchReason, trNoop("The game has already started."), trNoop("The table is full."),
          trNoop("The game has not started yet. Join as a player instead."), trNoop("The host removed you from the table."),
          trNoop("The host closed the table."), trNoop("There is no computer player to take the seat from.")}) {
        if (reason == known) {
            return tr(known);
        }
    }
    return localizedReason(reason);
}

} // namespace

std::shared_ptr<CardGuestLobby> CardGuestLobby::create(Scheduler& scheduler, std::shared_ptr<PeerLink> link,
                                                       std::string hostID, std::string name, bool spectate,
                                                       std::optional<CardGameKind> hint, CardSessionMakers makers)
{
    std::shared_ptr<CardGuestLobby> lobby(new CardGuestLobby(scheduler, std::move(link), std::move(hostID),
                                                             std::move(name), spectate, hint, std::move(makers)));
    std::weak_ptr<CardGuestLobby> weak = lobby;
    lobby->link_->onPeerConnected = [weak](const std::string& peer) {
        if (auto self = weak.lock()) {
            self->peerConnected(peer);
        }
    };
    lobby->link_->onPeerDisconnected = [weak](const std::string& peer) {
        if (auto self = weak.lock()) {
            self->peerDisconnected(peer);
        }
    };
    lobby->link_->onMessage = [weak](const std::string& peer, const NetMessage& message) {
        if (auto self = weak.lock()) {
            self->receive(peer, message);
        }
    };
    return lobby;
}

CardGuestLobby::CardGuestLobby(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID,
                               std::string name, bool spectate, std::optional<CardGameKind> hint,
                               CardSessionMakers makers)
    : scheduler_(scheduler), link_(std::move(link)), hostID_(std::move(hostID)), name_(std::move(name)),
      spectate_(spectate), hint_(hint), makers_(std::move(makers)), greeting_(scheduler)
{
    greeting_.waiting = [this] { return connected_ && !lobby_ && !session_ && !closedReason_; };
    greeting_.greet = [this] { sendGreeting(); };
    greeting_.onMismatch = [this] {
        closedReason_ = tr(PeerVersions::mismatchReason);
        notify();
    };
}

CardGuestLobby::~CardGuestLobby()
{
    link_->onPeerConnected = nullptr;
    link_->onPeerDisconnected = nullptr;
    link_->onMessage = nullptr;
}

void CardGuestLobby::clearSeatPrompt()
{
    seatPrompt_.reset();
    notify();
}

void CardGuestLobby::clearSeatNotice()
{
    seatNotice_.reset();
    notify();
}

void CardGuestLobby::replyToSeatQuestion(bool accept)
{
    seatPrompt_.reset();
    link_->send(NetMessage{NetMessage::SeatReply{accept}}, hostID_);
    notify();
}

void CardGuestLobby::askForSeat(std::int64_t seat)
{
    seatNotice_.reset();
    link_->send(NetMessage{NetMessage::AskSeat{seat, name_}}, hostID_);
    notify();
}

void CardGuestLobby::peerConnected(const std::string& peer)
{
    if (peer == hostID_) {
        greetHost();
    }
}

void CardGuestLobby::sendGreeting()
{
    parlorix::sendGreeting(*link_, hostID_, name_, spectate_);
}

void CardGuestLobby::greetHost()
{
    connected_ = true;
    notify();
    sendGreeting();
    greeting_.begin();
}

void CardGuestLobby::peerDisconnected(const std::string& peer)
{
    if (peer != hostID_) {
        return;
    }
    connected_ = false;
    if (!closedReason_) {
        if (!heard_) {
            closedReason_ = tr(kCouldNotConnect);
        } else {
            closedReason_ = tr(kLost);
            lostConnection_ = true;
            stopSession();
        }
    }
    notify();
}

void CardGuestLobby::receive(const std::string& peer, const NetMessage& message)
{
    if (peer != hostID_) {
        return;
    }
    heard_ = true;
    handle(message);
}

void CardGuestLobby::handle(const NetMessage& message)
{
    if (const auto* rejected = message.as<NetMessage::Rejected>()) {
        closedReason_ = translatedReason(rejected->reason);
    } else if (const auto* closed = message.as<NetMessage::HostClosed>()) {
        closedReason_ = translatedReason(closed->reason);
        stopSession();
    } else if (const auto* lobby = message.as<NetMessage::CardLobby>()) {
        lobby_ = lobby->info;
    } else if (const auto* state = message.as<NetMessage::CardState>()) {
        if (!session_) {
            std::optional<CardGameKind> kind = hint_;
            if (lobby_) {
                kind = cardGameKindFromRaw(lobby_->game);
            }
            if (kind) {
                session_ = makeSession(*kind);
            }
        }
        if (session_) {
            session_->session->applyHostState(state->data);
        }
    } else if (const auto* ask = message.as<NetMessage::SeatAsk>()) {
        seatPrompt_ = ask->name;
    } else if (const auto* declined = message.as<NetMessage::SeatDeclined>()) {
        seatNotice_ = translatedReason(declined->reason);
    } else {
        return;
    }
    notify();
}

std::optional<GuestCardSession> CardGuestLobby::makeSession(CardGameKind kind)
{
    if (!makers_.guest) {
        return std::nullopt;
    }
    std::weak_ptr<CardGuestLobby> weak = weak_from_this();
    CardGuestPort port;
    port.sendAction = [weak](const Bytes& data) {
        if (auto self = weak.lock()) {
            self->link_->send(NetMessage{NetMessage::CardAction{data}}, self->hostID_);
        }
    };
    port.leave = [weak] {
        if (auto self = weak.lock()) {
            self->link_->send(NetMessage{NetMessage::Leave{}}, self->hostID_);
            self->link_->close();
        }
    };
    auto made = makers_.guest(kind, std::move(port));
    if (!made) {
        return std::nullopt; // a game this program cannot join: its states are ignored
    }
    return GuestCardSession{kind, std::move(made)};
}

void CardGuestLobby::stopSession()
{
    if (session_) {
        session_->session->stop();
    }
}

void CardGuestLobby::leave()
{
    greeting_.cancel();
    if (session_) {
        session_->session->stop();
    } else {
        link_->send(NetMessage{NetMessage::Leave{}}, hostID_);
        link_->close();
    }
}

} // namespace parlorix
