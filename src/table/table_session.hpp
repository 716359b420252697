#pragma once

#include "core/scheduler.hpp"
#include "poker/coach_advice.hpp"
#include "poker/game_mode.hpp"
#include "poker/holdem_hand.hpp"
#include "table/saved_poker_game.hpp"
#include "table/hosting/seat_desk.hpp"
#include "core/seeded_generator.hpp"
#include "table/table_driver.hpp"
#include "table/table_player.hpp"
#include "poker/table_state.hpp"
#include "core/text_cut.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace parlorix {

class ProgressStore;
class SavedPokerStore;
class SettingsStore;
class StatsStore;
class WatchPlay;

// One poker table from its first hand to its end: a solo table against computer players, a
// table hosted for guests on other devices, or a computers-only table that a person watches.
// It deals hands on its own seeded generator, paces the computer players and the people's
// clocks on the scheduler, settles hands and places, and builds each viewer's picture.
// Main thread only; made with create() so its delayed steps can hold it weakly.
class TableSession final : public TableDriver,
                           public PauseSource,
                           public std::enable_shared_from_this<TableSession> {
public:
    using Kind = TableSeatKind;
    using Player = TablePlayer;

    struct Phase {
        enum class Case : std::uint8_t { waiting, dealing, humanTurn, handOver, runout, gameOver };
        Case kind = Case::dealing;
        std::int64_t seat = 0; // waiting only

        static Phase waiting(std::int64_t s) { return {Case::waiting, s}; }
        static Phase dealing() { return {Case::dealing, 0}; }
        static Phase humanTurn() { return {Case::humanTurn, 0}; }
        static Phase handOver() { return {Case::handOver, 0}; }
        static Phase runout() { return {Case::runout, 0}; }
        static Phase gameOver() { return {Case::gameOver, 0}; }
        friend bool operator==(const Phase& a, const Phase& b)
        {
            return a.kind == b.kind && (a.kind != Case::waiting || a.seat == b.seat);
        }
    };

    struct Winner {
        std::int64_t seat = 0;
        std::int64_t amount = 0;
        std::optional<std::string> handName;
        friend bool operator==(const Winner&, const Winner&) = default;
    };

    struct SaveIdentity {
        std::string table;
        std::string host;
    };

    // Pacing constants.
    static constexpr double kSoloBotDelay = 0.12;
    static constexpr double kExtraDealDelay = 0.4;
    static constexpr std::int64_t kTopUp = 1000;
    static constexpr double kNextHandPause = 5;
    static constexpr double kRestartPause = 8;
    static constexpr double kQuietRunoutStep = 0.15;
    static constexpr std::int64_t kTimeBanks = 3;
    static constexpr std::int64_t kTimeBankSeconds = 20;
    static constexpr std::int64_t kMultiplayerClock = 45;
    static constexpr double kSeatHoldSeconds = 90;
    static constexpr std::size_t kLogLimit = 200;
    static constexpr std::size_t kNameLimit = 20;

    // The stores a session reads and writes; the shared ones unless a caller gives others.
    struct Services {
        SettingsStore* settings = nullptr;
        StatsStore* stats = nullptr;
        ProgressStore* progress = nullptr;
        static Services shared();
    };

    static std::shared_ptr<TableSession> create(Scheduler& scheduler, GameMode mode,
                                                std::vector<Player> players, bool multiplayer,
                                                std::optional<std::uint64_t> seed,
                                                Services services = Services::shared());
    // The local player (seat 0, the display name) against computer players picked on the seed.
    static std::shared_ptr<TableSession> solo(Scheduler& scheduler, GameMode mode,
                                              std::optional<std::uint64_t> seed,
                                              Services services = Services::shared());
    // The table of a saved game; none when the save cannot make a sound table.
    static std::shared_ptr<TableSession> resume(Scheduler& scheduler, const SavedPokerGame& game,
                                                Services services = Services::shared());

    TableSession(const TableSession&) = delete;
    TableSession& operator=(const TableSession&) = delete;
    ~TableSession() override;

    // TableDriver
    const TableState& state() const override { return state_; }
    TimePoint receivedAt() const override { return receivedAt_; }
    bool isLocal() const override { return true; }
    bool playedOnline() const override { return onlineTable; }
    void start() override;
    void stop() override;
    void act(const PokerAction& action) override;
    void dealNextHand() override;
    void rebuy() override;
    void restart() override;
    void useTimeBank() override;
    void sendEmote(std::int64_t code) override;
    void tipDealer() override;
    bool canTakeSeat() const override;
    void takeSeat() override;
    void requestSeat(std::int64_t seat) override;
    std::optional<std::string> seatPrompt() const override { return seatPrompt_; }
    void answerSeatPrompt(bool accept) override;
    std::optional<std::string> seatNotice() const override { return seatNotice_; }
    WatchPlay* watch() const override { return watch_.get(); }
    void republish() override;

    // PauseSource: a watched table's steps wait while its watch is paused.
    bool isPaused() const override;

    void setWatch(std::shared_ptr<WatchPlay> watch);

    // The table's life.
    std::optional<std::int64_t> localSeat() const;
    // The hand cycle.
    void startHand();
    void applyAction(const PokerAction& action);
    void advance();
    void rebuy(std::int64_t seat);
    bool shouldKeepDealing() const;
    // People, watchers, emotes and tips.
    std::optional<std::int64_t> seatOfPeer(const std::string& peer) const;
    std::vector<std::int64_t> takeableBotSeats() const;
    std::vector<std::int64_t> openSeats() const;
    // A computer plays the seat for a person who left it 90 s ago or less.
    bool seatIsHeld(std::int64_t seat) const;
    std::optional<std::int64_t> pickOpenSeat();
    std::string uniqueName(const std::string& name) const;
    bool reclaimSeat(const std::string& name, const std::string& peer);
    void seatPlayer(std::int64_t seat, const Person& person, const std::string& name);
    void playerLeft(const std::string& peer);
    void addSpectator(const std::string& peer);
    void postEmote(std::int64_t seat, std::int64_t code);
    bool canTip(std::int64_t seat) const;
    void tipDealer(std::int64_t seat);
    void botReactions(const std::vector<std::int64_t>& winningSeats, std::int64_t pot);
    SeatHolder seatHolder(std::int64_t seat) const;
    // End of the hand.
    void processEvents();
    void endHand();
    void finishHand();
    // Turn clock.
    std::int64_t turnSeconds(std::int64_t seat) const;
    void startTurnClock(std::int64_t seat, std::int64_t token);
    void scheduleTimeout(std::int64_t seat, std::int64_t token, double secondsLeft);
    void turnTimedOut(std::int64_t seat, std::int64_t token);
    void useTimeBank(std::int64_t seat);
    std::int64_t timeBanksLeft(std::int64_t seat) const;
    // Computer players.
    void botAct(std::int64_t seat, std::int64_t token);
    bool isSeatHeld(std::int64_t seat) const;
    // The picture for one viewer: a seat, or none for a watcher.
    TableState stateForViewer(std::optional<std::int64_t> viewer) const;
    // Saving.
    void autosave();
    std::optional<SavedPokerGame> savedGame() const;

    const Phase& phase() const { return phase_; }
    void setPhase(Phase p);

    // The table's data. Seat numbers are positions in `players`, which never changes length.
    const GameMode mode;
    const bool multiplayer;
    // Hosted over the online service (set by its host).
    bool onlineTable = false;
    std::vector<Player> players;
    SavedPokerStore* autosaveStore = nullptr;
    SaveIdentity saveIdentity;
    std::int64_t buttonBeforeHand = 0;
    std::int64_t handNumber = 0;
    std::optional<HoldemHand> hand;
    BlindLevel level;
    std::int64_t handsUntilBlinds = 0;
    std::int64_t button = 0;
    std::map<std::int64_t, std::string> lastActions;
    std::optional<ActedInfo> lastActed;
    std::int64_t actionSeq = 0;
    std::vector<std::string> log;
    std::vector<Winner> winners;
    bool bannerReady = false;
    std::int64_t boardShown = 0;
    // The coach's advice per seat with the decision point it was worked out for (street and
    // chips to call): on a later street or facing a new bet the seat needs fresh advice.
    struct CoachEntry {
        Street street = Street::preflop;
        std::int64_t toCall = 0;
        CoachAdvice advice;
    };
    std::map<std::int64_t, CoachEntry> coachCache;
    // The advice for the seat to act at the hand's current decision point, if worked out.
    const CoachAdvice* coachFor(std::int64_t seat) const;
    std::map<std::int64_t, MyResult> lastResults;
    std::optional<TimePoint> turnDeadline;
    std::optional<TimePoint> nextDealAt;
    std::int64_t turnTotal = 0;
    std::int64_t turnToken = 0;
    std::map<std::int64_t, std::int64_t> timeBanks;
    std::int64_t emoteSeq = 0;
    std::optional<EmoteInfo> lastEmote;
    std::map<std::int64_t, TimePoint> lastEmoteAt;
    std::int64_t tipSeq = 0;
    std::optional<TipInfo> lastTip;
    std::map<std::int64_t, std::int64_t> tipAdjust;
    std::vector<std::string> spectators;
    SeatDesk desk;
    std::function<void(const std::string& peer, const NetMessage& message)> onMessage;
    std::function<void(const std::string& peer, const TableState& state)> onState;
    std::map<std::int64_t, std::string> vacated; // change only through setVacated/clearVacated
    std::map<std::int64_t, TimePoint> vacatedAt;
    std::function<void()> onVacatedChange;
    Services services;
    SeededGenerator rng;
    std::int64_t seenEvents = 0;
    std::vector<std::int64_t> stackAtStart;
    std::int64_t placed = 0;
    bool started = false;
    std::set<std::int64_t> statsRecordedFor;

    void setVacated(std::int64_t seat, std::string name);
    void clearVacated(std::int64_t seat);

    Scheduler& scheduler() const { return scheduler_; }

private:
    TableSession(Scheduler& scheduler, GameMode mode, std::vector<Player> players, bool multiplayer,
                 std::optional<std::uint64_t> seed, Services services);

    // The given seed, or a fresh one from the system's random source (never 0).
    static std::uint64_t seedOrRandom(std::optional<std::uint64_t> seed);
    void wireDesk();
    void vacatedChanged(const std::map<std::int64_t, std::string>& before);
    void scheduleRestart();
    bool personConcerned() const;
    // Works out the coach's advice for the seat to act unless it is already known for this
    // decision point.
    void refreshCoach(std::int64_t seat);
    double botDelay();
    bool handRunning() const;
    bool seatIsToAct(std::int64_t seat) const;
    void appendLog(std::string line);
    void trimLog();
    // Puts back the clock of a turn its player left and came back to: the time already used
    // stays used, so leaving and greeting again cannot hold the table up.
    void resumeTurnClock(std::int64_t seat, TimePoint deadline, std::int64_t total);
    void goOn();
    void endGame();
    void endHandStep(double step);
    void givePlaces();
    void recordLocalHand();
    std::weak_ptr<TableSession> weak() { return weak_from_this(); }

    Scheduler& scheduler_;
    TableState state_;
    TimePoint receivedAt_{};
    Phase phase_;
    std::shared_ptr<WatchPlay> watch_;
    std::optional<std::string> seatPrompt_;
    std::optional<std::string> seatNotice_;
    Task restartTask_;
    Task task_;
    Task timeoutTask_;
    std::function<void()> runoutReveal_;
    // The running clock of the turn a player left, while the computer that took the seat
    // still thinks about that same turn.
    struct LeftTurn {
        std::int64_t seat = 0;
        std::int64_t token = 0;
        TimePoint deadline{};
        std::int64_t total = 0;
    };
    std::optional<LeftTurn> leftTurn_;
    // The computer's decision still to come on a turn whose seat a person took meanwhile.
    struct ComputerTurn {
        std::int64_t seat = 0;
        std::int64_t token = 0;
        BotProfile profile;
    };
    std::optional<ComputerTurn> computerTurn_;
    void takeOverTurn(std::int64_t seat, std::optional<BotProfile> computer);
};

} // namespace parlorix
