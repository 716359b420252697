#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/address_holds.hpp"
#include "net/net_message.hpp"
#include "net/peer_link.hpp"
#include "net/seat_passes.hpp"
#include "net/table_reasons.hpp"
#include "poker/game_mode.hpp"
#include "table/saved_poker_game.hpp"
#include "table/table_session.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

class SavedPokerStore;

// The host's side of a Hold'em table shared with friends. Before the start it keeps the lobby
// the host screen edits (name, sit-and-go or cash, structure, seats, computer players, the
// countdown), seats the guests who greet it, advertises the table through its link and sends
// every guest the lobby picture; at the start it builds the table session and from then on
// routes guests' messages to it and its pictures to them, keeping the running table
// advertised for late arrivals and watchers. Owns its link. Every change is announced through
// `changed`. Main thread only; made with create() so its callbacks can hold it weakly.
class TableHost : public std::enable_shared_from_this<TableHost> {
public:
    struct Guest {
        std::string id;   // the guest's peer id
        std::string name; // the seat name the host gave it
        friend bool operator==(const Guest&, const Guest&) = default;
    };

    struct Options {
        TableSession::Services services = TableSession::Services::shared();
        // Where a nearby game saves itself as it goes; none keeps nothing.
        SavedPokerStore* saveStore = nullptr;
        // Seat order and deals; none draws from the system's random source.
        std::optional<std::uint64_t> seed;
    };

    static constexpr std::int64_t kMaxGuests = 7;
    static constexpr std::int64_t kMaxSeats = 9;
    static constexpr std::int64_t kMaxPeopleWatching = 7;
    static constexpr std::size_t kNameLimit = 20;
    // The characters a seat name may have past the cut: the number that made it unique.
    static constexpr std::size_t kNumberRoom = 4;
    static constexpr double kCloseDelay = 0.4;
    static constexpr std::int64_t kLobbyResendTicks = 5;

    static constexpr const char* kNoEmptySeatPrefix =
        "The game has already started, and there is no empty seat for \"";
    static constexpr const char* kNameTakenPrefix = "Someone called \"";
    static constexpr const char* kNameTakenSuffix =
        "\" is already at the table. Choose another name and join again.";

    // The refusal of a newcomer to a running table without a seat for it.
    static std::string noEmptySeatReason(const std::string& name);
    // The refusal of a second connection that claims the name of a person who is connected.
    static std::string nameTakenReason(const std::string& name);

    static std::shared_ptr<TableHost> create(Scheduler& scheduler, std::shared_ptr<HostLink> link,
                                             const std::string& hostName,
                                             std::optional<std::string> tableName, Options options);
    // With the shared stores and no saving.
    static std::shared_ptr<TableHost> create(Scheduler& scheduler, std::shared_ptr<HostLink> link,
                                             const std::string& hostName,
                                             std::optional<std::string> tableName = std::nullopt);
    ~TableHost();
    TableHost(const TableHost&) = delete;
    TableHost& operator=(const TableHost&) = delete;

    // Published fields.
    const std::string& tableName() const { return tableName_; }
    bool tournament() const { return tournament_; }
    TournamentStructure structure() const { return structure_; }
    PokerVariant variant() const { return variant_; }
    const std::string& hostName() const { return hostName_; }
    const std::optional<std::string>& warning() const { return warning_; }
    std::int64_t seatCount() const { return seatCount_; }
    std::int64_t botCount() const { return botCount_; }
    const std::vector<Guest>& guests() const { return guests_; }
    std::int64_t waitMinutes() const { return waitMinutes_; }
    const std::optional<std::int64_t>& secondsLeft() const { return secondsLeft_; }
    const std::shared_ptr<TableSession>& session() const { return session_; }
    bool closed() const { return closed_; }
    bool isOnline() const { return isOnline_; }
    bool tableNameCustom() const { return tableNameCustom_; }
    const PeerVersions& peerVersions() const { return peerVersions_; }
    const HostLink::DiscoveryInfo& lastInfo() const { return lastInfo_; }
    HostLink& link() const { return *link_; }
    Signal<> changed;

    // Setters with the change step: advertise, then send the lobby (a table name set here
    // counts as chosen by the user).
    void setTableName(std::string name);
    void setTournament(bool value);
    void setStructure(TournamentStructure value);
    void setVariant(PokerVariant value);
    // Setters that only store; the screens advertise and send the lobby as they need.
    void setHostName(std::string name);
    void setSeatCount(std::int64_t count);
    void setBotCount(std::int64_t count);
    void setWaitMinutes(std::int64_t minutes);
    void setOnline(bool online);

    void renameHost(const std::string& name);
    void applyWaitMinutes();
    void addBot();
    std::int64_t seatedCount() const;
    GameMode mode() const;
    LobbyInfo lobbyInfo() const;
    void advertise();
    void broadcastLobby();
    void startTicker();
    void start(bool fillWithBots);
    void resume(const SavedPokerGame& saved);
    void close();
    void removeGuest(const std::string& peer);
    void setWarning(std::string text);
    std::string uniqueSeatName(const std::string& name) const;
    // The program's window became active: the table is advertised again.
    void appBecameActive();

    // What the link's callbacks run; public so tests can drive them directly.
    void handleLobbyMessage(const std::string& peer, const NetMessage& message);
    void guestLeft(const std::string& peer);
    // The link lost the peer: before the start it leaves the lobby, at the running table its
    // seat is held; either way its recorded version goes.
    void peerDisconnected(const std::string& peer);
    void handleTableMessage(const std::string& peer, const NetMessage& message);
    void advertiseLive();

private:
    TableHost(Scheduler& scheduler, std::shared_ptr<HostLink> link, const std::string& hostName,
              std::optional<std::string> tableName, Options options);
    void installLobbyCallbacks();
    void installSession(std::shared_ptr<TableSession> session);
    void changeStep();
    void tick();
    void refuse(const std::string& peer, const std::string& reason);
    void handleHello(const std::string& peer, const NetMessage::Hello& hello);
    // Tells the peer it is at the table, with the secret that gets its seat back.
    void sendStarted(const std::string& peer);
    // The peer leaves the running table: its seat, if it has one, is held for its pass and its
    // address, and a seat held earlier for that address is given up.
    void seatLeft(const std::string& peer);
    // The held seat this greeting would get back, if any.
    std::optional<std::int64_t> heldSeatGreeted(const std::string& peer, const NetMessage::Hello& hello) const;
    bool nameConnectedElsewhere(const std::string& name, const std::string& peer) const;
    std::optional<std::int64_t> roundedSecondsLeft() const;
    void notify() { changed(); }

    Scheduler& scheduler_;
    Options options_;
    PeerVersions peerVersions_;
    std::string tableName_;
    bool tournament_ = true;
    TournamentStructure structure_ = TournamentStructure::standard;
    PokerVariant variant_ = PokerVariant::holdem;
    std::string hostName_;
    std::optional<std::string> warning_;
    std::int64_t seatCount_ = 6;
    std::int64_t botCount_ = 0;
    std::vector<Guest> guests_;
    std::int64_t waitMinutes_ = 5;
    std::optional<std::int64_t> secondsLeft_;
    std::shared_ptr<TableSession> session_;
    bool closed_ = false;
    bool isOnline_ = false;
    bool tableNameCustom_ = false;
    bool updatingTableName_ = false;
    std::shared_ptr<HostLink> link_;
    Task ticker_;
    std::int64_t tickCount_ = 0;
    std::optional<TimePoint> deadline_;
    HostLink::DiscoveryInfo lastInfo_;
    SeatPasses passes_;
    AddressHolds holds_;
    ScopedConnection activeConnection_;
};

} // namespace parlorix
