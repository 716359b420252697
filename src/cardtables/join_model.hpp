#pragma once

#include "cardtables/card_guest_lobby.hpp"
#include "cardtables/card_session.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/nearby_browser.hpp"
#include "table/hosting/guest_lobby.hpp"

#include <memory>
#include <optional>

namespace parlorix {

class SettingsStore;
class TableSeatNames;

// The guest's side of tables nearby: owns the browser, joins a found table as a player or a
// watcher and holds the lobby that joining makes (a poker guest lobby or a card-table one).
// When a seated player's connection is lost it searches for the same table (same table name,
// host name and game) for up to 240 s, joins it again by itself and checks 10 s later that the
// new connection came up. Leaving, or going back to the table list, ends that search: a table
// the player walked away from is never rejoined behind their back. Every change is announced
// through `changed`. Main thread only.
class JoinModel : public std::enable_shared_from_this<JoinModel> {
public:
    static constexpr double kGiveUpSeconds = 240;
    static constexpr double kRejoinCheckSeconds = 10;

    struct Options {
        SettingsStore* settings = nullptr; // the shared store when null
        TableSeatNames* seatNames = nullptr; // the shared list when null
        RemoteTable::Stores stores = RemoteTable::Stores::shared();
        CardSessionMakers cardMakers;
    };

    static std::shared_ptr<JoinModel> create(Scheduler& scheduler, std::unique_ptr<NearbyBrowser> browser,
                                             bool startBrowsing, Options options);
    JoinModel(const JoinModel&) = delete;
    JoinModel& operator=(const JoinModel&) = delete;
    ~JoinModel();

    NearbyBrowser& browser() const { return *browser_; }
    const std::shared_ptr<GuestLobby>& lobby() const { return lobby_; }
    const std::shared_ptr<CardGuestLobby>& cardLobby() const { return cardLobby_; }
    bool reconnecting() const { return reconnecting_; }
    bool gaveUp() const { return gaveUp_; }
    const std::optional<FoundTable>& joinedTable() const { return joinedTable_; }
    Signal<> changed;

    // Joins under the player's name for other players, or under the given one (the seat name
    // a lost table gave this player, so its host hands the held seat back). A seat name a
    // table gave this player before (kept across restarts) is used again at that table.
    void join(const FoundTable& table, bool spectate, std::optional<std::string> asName = std::nullopt);
    void startReconnecting();
    void leave();
    void backToTables();
    void appBecameActive();

private:
    JoinModel(Scheduler& scheduler, std::unique_ptr<NearbyBrowser> browser, Options options);
    void tablesChanged();
    void giveUpNow();
    void scheduleRejoinCheck();
    void leaveCurrentTable();
    void endSearch();
    void leavePoker(const std::shared_ptr<GuestLobby>& lobby);
    // Keeps the seat name the joined table gave this player, for its next visit.
    void keepSeatName();
    void notify() { changed(); }

    Scheduler& scheduler_;
    std::unique_ptr<NearbyBrowser> browser_;
    Options options_;
    std::shared_ptr<GuestLobby> lobby_;
    std::shared_ptr<CardGuestLobby> cardLobby_;
    bool reconnecting_ = false;
    bool gaveUp_ = false;
    std::optional<FoundTable> joinedTable_;
    ScopedConnection tablesSub_;
    Task giveUp_;
    ScopedConnection activeConnection_;
    ScopedConnection browserChanged_;
    ScopedConnection lobbyChanged_;
    std::string keptSeatName_;
};

} // namespace parlorix
