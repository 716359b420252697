/*
 * Runs a guest's side of a card table by turning the host's messages into state the screen can
 * read. Messages arrive through host_, which holds the link, and handle sorts them: lobby info is
 * kept, a card state makes the session if there is none yet, and the session then receives that
 * state and the later ones. The session answers through a port that holds the lobby weakly.
 * Leaving goes through the session's stop when there is a session, and straight to host_
 * otherwise.
 */
#include "cardtables/card_guest_lobby.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "net/seat_keys.hpp"
#include "table/hosting/seat_desk.hpp"

namespace parlorix {

namespace {

// The refusal and closing texts of card tables, in the interface language; others as received.
std::string translatedReason(const std::string& reason)
{
    // The whole sentence is the lookup key, so a literal here must equal the host's text exactly
    // to be recognised.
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
    // A weak pointer to the lobby can exist only once a shared_ptr owns it, so this cannot move
    // into the constructor.
    lobby->host_.attach(std::weak_ptr<CardGuestLobby>(lobby));
    return lobby;
}

// Members are initialised in declaration order and host_ is declared last, so seatName_ copies
// name before host_ moves from it. Declaring host_ above seatName_ would leave seatName_ with a
// moved-from string.
CardGuestLobby::CardGuestLobby(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID,
                               std::string name, bool spectate, std::optional<CardGameKind> hint,
                               CardSessionMakers makers)
    : scheduler_(scheduler), seatName_(name), hint_(hint), makers_(std::move(makers)),
      host_(scheduler, std::move(link), std::move(hostID), std::move(name), spectate)
{
    // A card state with no lobby info before it also counts as an answer, once it has made a
    // session.
    host_.answered = [this] { return lobby_.has_value() || session_.has_value(); };
    host_.onMessage = [this](const NetMessage& message) { handle(message); };
    host_.onLost = [this](const std::string&) { stopSession(); };
    host_.changed = [this] { notify(); };
}

CardGuestLobby::~CardGuestLobby() = default;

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
    host_.send(NetMessage{NetMessage::SeatReply{accept}});
    if (accept) {
        // The seat goes to the one who asked: its secret gets nothing back any more.
        SeatKeys::shared().forget(host_.hostID());
    }
    notify();
}

void CardGuestLobby::askForSeat(std::int64_t seat)
{
    // Clears the old answer, so a notice that appears after this belongs to the new request.
    seatNotice_.reset();
    host_.send(NetMessage{NetMessage::AskSeat{seat, host_.name()}});
    notify();
}

void CardGuestLobby::handle(const NetMessage& message)
{
    if (const auto* rejected = message.as<NetMessage::Rejected>()) {
        // At a game already shown (a watcher asked to play), a refusal only answers that
        // request: the guest goes on watching and is told why.
        if (session_) {
            seatNotice_ = translatedReason(rejected->reason);
        } else {
            host_.setClosedReason(translatedReason(rejected->reason));
        }
    } else if (const auto* closed = message.as<NetMessage::HostClosed>()) {
        host_.setClosedReason(translatedReason(closed->reason));
        stopSession();
    } else if (const auto* lobby = message.as<NetMessage::CardLobby>()) {
        lobby_ = lobby->info;
    } else if (const auto* state = message.as<NetMessage::CardState>()) {
        if (!session_) {
            // The hint serves only while no lobby info has come; after that the host's own word on
            // the game decides.
            std::optional<CardGameKind> kind = hint_;
            if (lobby_) {
                kind = cardGameKindFromRaw(lobby_->game);
            }
            if (kind) {
                session_ = makeSession(*kind);
            }
        }
        if (session_) {
            // The state that made the session is applied to it as well. If no session could be
            // made, the state is dropped and the next one tries again.
            session_->session->applyHostState(state->data);
            // The host may seat the guest under another name than the one asked for. A watcher has
            // no seat of its own, so the name then stays as it was.
            if (auto own = session_->session->ownSeatName()) {
                seatName_ = std::move(*own);
                host_.noteSeatName(seatName_);
            }
        }
    } else if (const auto* ask = message.as<NetMessage::SeatAsk>()) {
        seatPrompt_ = ask->name;
    } else if (const auto* declined = message.as<NetMessage::SeatDeclined>()) {
        seatNotice_ = translatedReason(declined->reason);
    } else {
        // Other messages change nothing here, so they skip the notify below.
        return;
    }
    notify();
}

std::optional<GuestCardSession> CardGuestLobby::makeSession(CardGameKind kind)
{
    if (!makers_.guest) {
        return std::nullopt;
    }
    // The lobby owns the session, and the session's maker receives these callbacks. A strong
    // pointer in them could form a cycle that keeps both alive.
    std::weak_ptr<CardGuestLobby> weak = weak_from_this();
    CardGuestPort port;
    port.sendAction = [weak](const Bytes& data) {
        if (auto self = weak.lock()) {
            self->host_.send(NetMessage{NetMessage::CardAction{data}});
        }
    };
    port.leave = [weak] {
        if (auto self = weak.lock()) {
            self->host_.leave();
        }
    };
    auto made = makers_.guest(kind, std::move(port));
    if (!made) {
        return std::nullopt; // a game this program cannot join: its states are ignored
    }
    return GuestCardSession{kind, std::move(made)};
}

// The session is stopped but not reset, so the last table can still be read through session().
void CardGuestLobby::stopSession()
{
    if (session_) {
        session_->session->stop();
    }
}

void CardGuestLobby::leave()
{
    // Greetings end first, so that no retry goes out to a host the guest is leaving.
    host_.cancelGreeting();
    if (session_) {
        session_->session->stop();
    } else {
        host_.leave();
    }
}

} // namespace parlorix
