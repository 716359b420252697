#pragma once

#include "cardtables/card_session.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/greeting_retry.hpp"
#include "net/net_message.hpp"
#include "net/peer_link.hpp"
#include "profile/card_game.hpp"
#include "table/hosting/guest_connection.hpp"
#include "table/hosting/guest_lobby.hpp"

#include <memory>
#include <optional>
#include <string>

namespace parlorix {

// The game a guest plays once the host's table runs, with the kind that says which it is.
struct GuestCardSession {
    CardGameKind kind = CardGameKind::stayFold;
    std::shared_ptr<CardSession> session;

    template <typename T>
    std::shared_ptr<T> as() const
    {
        return std::dynamic_pointer_cast<T>(session);
    }
};

// The guest's side of a friends' card table, from the moment the link to the host comes up
// until the guest leaves or the table ends for it: greets the host (again every 1.5 s until
// it answers), publishes the lobby picture, makes the game session at the first card state
// and hands it every state after, and turns refusals, closing and a lost link into a reason.
// Owns its link and its session. Every change is announced through `changed`. Main thread only.
class CardGuestLobby : public std::enable_shared_from_this<CardGuestLobby> {
public:
    static constexpr double kRetrySeconds = GreetingRetry::kSeconds;
    static constexpr int kRetries = GreetingRetry::kTimes;
    // The same sentences as a poker guest's: true on Linux (no Wi-Fi or Bluetooth advice).
    static constexpr const char* kCouldNotConnect = GuestLobby::kCouldNotConnect;
    static constexpr const char* kLost = GuestLobby::kLost;

    static std::shared_ptr<CardGuestLobby> create(Scheduler& scheduler, std::shared_ptr<PeerLink> link,
                                                  std::string hostID, std::string name, bool spectate,
                                                  std::optional<CardGameKind> hint, CardSessionMakers makers);
    ~CardGuestLobby();
    CardGuestLobby(const CardGuestLobby&) = delete;
    CardGuestLobby& operator=(const CardGuestLobby&) = delete;

    // Published.
    const std::optional<CardLobbyInfo>& lobby() const { return lobby_; }
    const std::optional<GuestCardSession>& session() const { return session_; }
    const std::optional<std::string>& closedReason() const { return host_.closedReason(); }
    bool connected() const { return host_.connected(); }
    bool lostConnection() const { return host_.lostConnection(); }
    const std::optional<std::string>& seatPrompt() const { return seatPrompt_; }
    const std::optional<std::string>& seatNotice() const { return seatNotice_; }
    Signal<> changed;

    // The screen clears these when the player answers the question and before a new request.
    void clearSeatPrompt();
    void clearSeatNotice();

    PeerLink& link() const { return host_.link(); }
    const std::string& hostID() const { return host_.hostID(); }
    const std::string& name() const { return host_.name(); }
    // The name of the seat the host gave this guest; the name asked for until a state shows
    // the guest's seat. A guest who lost the connection greets again under it.
    const std::string& seatName() const { return seatName_; }
    bool spectating() const { return host_.spectating(); }
    bool retrying() const { return host_.retrying(); }

    // What the screen sends straight to the host.
    void replyToSeatQuestion(bool accept);
    void askForSeat(std::int64_t seat);
    // Leaves the table: through the session's stop when the game runs, else a leave message.
    void leave();

    // The link's callbacks.
    void peerConnected(const std::string& peer) { host_.peerConnected(peer); }
    void peerDisconnected(const std::string& peer) { host_.peerDisconnected(peer); }
    void receive(const std::string& peer, const NetMessage& message) { host_.receive(peer, message); }

private:
    CardGuestLobby(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID, std::string name,
                   bool spectate, std::optional<CardGameKind> hint, CardSessionMakers makers);
    void handle(const NetMessage& message);
    std::optional<GuestCardSession> makeSession(CardGameKind kind);
    void stopSession();
    void notify() { changed(); }

    Scheduler& scheduler_;
    std::optional<CardLobbyInfo> lobby_;
    std::optional<GuestCardSession> session_;
    std::optional<std::string> seatPrompt_;
    std::optional<std::string> seatNotice_;
    std::string seatName_;
    std::optional<CardGameKind> hint_;
    CardSessionMakers makers_;
    GuestConnection host_;
};

} // namespace parlorix
