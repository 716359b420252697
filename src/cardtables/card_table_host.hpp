#pragma once

#include "cardtables/card_session.hpp"
#include "cardtables/card_table_core.hpp"
#include "cardtables/card_table_types.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/address_holds.hpp"
#include "net/net_message.hpp"
#include "net/peer_link.hpp"
#include "net/seat_passes.hpp"
#include "net/table_reasons.hpp"
#include "profile/card_game.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The running game of a card-table host, with the kind that says which session it is.
struct HostedCardSession {
    CardGameKind kind = CardGameKind::stayFold;
    std::shared_ptr<CardSession> session;

    // The concrete session (StayFoldSession, BlackjackSession), or null for the other game.
    template <typename T>
    std::shared_ptr<T> as() const
    {
        return std::dynamic_pointer_cast<T>(session);
    }
};

// The host's side of a friends' 21 or Stay or Fold table: the lobby the host screen edits,
// guests' greetings and requests, the lobby picture sent to every guest, the discovery
// information the table is found under, then the running game and closing. Owns its link and
// the session it starts. Every change is announced through `changed`. Main thread only.
class CardTableHost : public std::enable_shared_from_this<CardTableHost> {
public:
    // The computer players' names at a friends' table, before they are shuffled.
    static const std::vector<std::string>& computerNames();

    static constexpr const char* kVersionsDiffer = TableReasons::versionsDiffer;
    static constexpr const char* kStarted = TableReasons::started;
    static constexpr const char* kFull = TableReasons::full;
    static constexpr const char* kNotStarted = TableReasons::notStarted;
    static constexpr const char* kRemoved = TableReasons::removed;
    static constexpr const char* kClosed = TableReasons::closed;
    static constexpr const char* kNoComputer = "There is no computer player to take the seat from.";
    // People at a running table, seated and watching, the host included.
    static constexpr std::int64_t kMaxPeople = 8;

    // `kind` must be hostable (21 or Stay or Fold); `name` is the host's display name for
    // other players. Nothing is advertised or sent until the host screen calls advertise and
    // broadcastLobby.
    static std::shared_ptr<CardTableHost> create(Scheduler& scheduler, CardGameKind kind,
                                                 std::shared_ptr<HostLink> link, const std::string& name,
                                                 CardSessionMakers makers);
    ~CardTableHost();
    CardTableHost(const CardTableHost&) = delete;
    CardTableHost& operator=(const CardTableHost&) = delete;

    CardGameKind kind() const { return kind_; }
    const std::string& tableName() const { return tableName_; }
    const std::string& hostName() const { return hostName_; }
    const std::vector<CardSlot>& slots() const { return slots_; }
    const std::optional<std::string>& warning() const { return warning_; }
    const std::optional<HostedCardSession>& session() const { return session_; }
    bool closed() const { return closed_; }
    const PeerVersions& peerVersions() const { return peerVersions_; }
    HostLink& link() const { return *link_; }
    const HostLink::DiscoveryInfo& lastInfo() const { return lastInfo_; }

    Signal<> changed;

    // The lobby (each does nothing once the game runs).
    void addComputer(std::int64_t slot);
    void removeComputer(std::int64_t slot);
    void moveSlot(std::int64_t a, std::int64_t b);
    void removeGuest(std::int64_t slot);
    void advertise();
    void broadcastLobby();
    CardLobbyInfo lobbyInfo() const;
    std::int64_t openSlotCount() const;
    struct GuestSlot {
        std::int64_t slot = 0;
        std::string peer;
        std::string name;
    };
    std::vector<GuestSlot> guestSlots() const;
    std::string uniqueGuestName(const std::string& name) const;
    void fillWithComputers();
    // A problem the link reports, shown on the host screen.
    void setWarning(std::string text);

    // The running table.
    void start();
    void close();
    // The program calls this when its window becomes active: the table is advertised again.
    void appBecameActive();

    // What the link's callbacks run; public so a transport test can drive them directly.
    void handleLobbyMessage(const std::string& peer, const NetMessage& message);
    void handleTableMessage(const std::string& peer, const NetMessage& message);
    void guestLeft(const std::string& peer);
    // The link lost the peer: it leaves the lobby or its seat, and its recorded version goes.
    void lobbyPeerDisconnected(const std::string& peer);
    void livePeerDisconnected(const std::string& peer);
    void advertiseLive();

private:
    CardTableHost(Scheduler& scheduler, CardGameKind kind, std::shared_ptr<HostLink> link,
                  const std::string& name, CardSessionMakers makers);
    void installLobbyCallbacks();
    // A lobby slot of one kind becomes another; any other slot is left alone.
    void turnSlot(std::int64_t slot, CardSlot::Case from, CardSlot to);
    void refuse(const std::string& peer, const char* reason);
    void installSession(HostedCardSession session);
    void handleHello(const std::string& peer, const NetMessage::Hello& hello);
    // Tells the peer it is at the table, with the secret that gets its seat back.
    void sendStarted(const std::string& peer);
    // The peer leaves the running table: its seat, if it has one, is held for its pass and its
    // address, and a seat held earlier for that address is given up.
    void seatLeft(const std::string& peer);
    // The held seat this greeting would get back, if any.
    std::optional<std::int64_t> heldSeatGreeted(const std::string& peer, const NetMessage::Hello& hello) const;
    HostLink::DiscoveryInfo lobbyDiscovery() const;
    void notify() { changed(); }

    Scheduler& scheduler_;
    CardGameKind kind_;
    std::string tableName_;
    std::string hostName_;
    std::vector<CardSlot> slots_;
    std::optional<std::string> warning_;
    std::optional<HostedCardSession> session_;
    bool closed_ = false;
    PeerVersions peerVersions_;
    std::shared_ptr<HostLink> link_;
    HostLink::DiscoveryInfo lastInfo_;
    SeatPasses passes_;
    AddressHolds holds_;
    CardSessionMakers makers_;
    Task closeTask_;
};

} // namespace parlorix
