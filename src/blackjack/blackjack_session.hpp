#pragma once

#include "blackjack/blackjack_messages.hpp"
#include "blackjack/blackjack_rules.hpp"
#include "blackjack/blackjack_services.hpp"
#include "cardtables/card_session.hpp"
#include "cardtables/card_table_core.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "play/dealer_mood.hpp"
#include "play/turn_clock.hpp"
#include "play/watch_play.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// One 21 table of three seats: the local player (or, when watching, a computer) in the middle
// seat 1, computer players or friends in seats 0 and 2. It runs the rounds on the main thread,
// paces them on its scheduler, books the local seat after each round and, at a friends' table,
// sends the guests their snapshots (host) or mirrors the host's (guest). At a friends' table it
// takes the card-table host's or guest lobby's session role; its table core keeps who sits where.
class BlackjackSession final : public CardSession {
public:
    using Stage = BlackjackStage;
    using Mood = DealerMood;

    // Session seat to table-setup seat and back: the host is setup seat 0 and session seat 1.
    static constexpr std::array<int, 3> sessionToCore{2, 0, 1};
    static constexpr std::array<int, 3> coreToSession{1, 2, 0};

    // The computer players' names before they are shuffled.
    static const std::vector<std::string>& computerNames();

    struct Options {
        std::optional<CardTableSetup> tableSetup; // host
        std::optional<CardGuestPort> guestPort;   // guest
        bool watch = false;
        // A seed for the table's own random draws (names, the shoe, computer mistakes); the
        // system's random source when absent.
        std::optional<std::uint64_t> seed;
        // The shoe the table starts from; a freshly shuffled six-deck shoe when absent.
        std::optional<BJShoe> shoe;
    };

    // What the screen draws; every change is announced through `changed`.
    struct State {
        std::optional<BlackjackRound> round;
        Stage stage = Stage::betting;
        std::int64_t dealt = 0;
        std::vector<BJResult> results;
        std::vector<std::vector<BJResult>> resultsBySeat{{}, {}, {}};
        std::optional<GameBanner> banner;
        std::optional<std::string> dealerLine;
        Mood dealerMood = Mood::calm;
        std::int64_t roundNumber = 0;
        std::optional<std::string> notice;
        std::int64_t dealerShown = 1;
        std::vector<std::string> names{"", "", ""};
        std::vector<std::int64_t> bets{0, 0, 0};
        std::vector<bool> ready{false, false, false};
        std::vector<bool> seatIsBot{true, false, true};
        std::optional<std::int64_t> secondsLeft;
        bool isWatching = false;
        bool seatQueued = false;
        std::int64_t shoeLeft = 0;
    };

    static std::shared_ptr<BlackjackSession> make(BlackjackServices& services, Scheduler& scheduler,
                                                  Options options);
    BlackjackSession(BlackjackServices& services, Scheduler& scheduler, Options options);
    ~BlackjackSession() override;
    BlackjackSession(const BlackjackSession&) = delete;
    BlackjackSession& operator=(const BlackjackSession&) = delete;

    const State& state() const { return state_; }
    Signal<> changed;

    WatchPlay* watch() const { return watch_.get(); }
    TurnClock& clock() { return clock_; }
    TurnClock& remoteClock() { return net_.remoteClock(); }
    StarStore& chips() const { return *chips_; }
    const BJShoe& shoe() const { return shoe_; }
    std::int64_t staked() const { return staked_; }
    bool isHost() const { return net_.isHost(); }
    bool isGuest() const { return net_.isGuest(); }
    const std::optional<CardTableSetup>& tableSetup() const { return net_.table(); }
    const std::vector<std::string>& watchers() const { return net_.watchers(); }
    const CardTableCore& net() const { return net_; }

    // Derived values.
    bool canAct() const;
    std::vector<BJ::Action> localActions() const;
    bool canBet() const;
    bool needsStars() const;
    bool isWaitingForOthers() const;
    std::int64_t cardsLeft() const;
    std::optional<BJSeat> localSeat() const;
    bool isPersonSeat(int seat) const;
    std::optional<BJ::Action> suggestion() const;

    // The table's life (both roles).
    CardGameKind gameKind() const override { return CardGameKind::blackjack; }
    CardTableCore& net() override { return net_; }
    void start() override;
    void stop() override;

    // The local player's controls.
    void dealMeIn();
    // A refusal text, or none when the move was taken.
    std::optional<std::string> act(BJ::Action action);
    // The screen shows a refused move in the status line until the session clears it.
    void setNotice(std::string text);
    // "More time" on the local player's own clock.
    void moreTime();
    // A watcher of a computer-only table sits down in the middle seat.
    void takeSeat();

    // The round flow.
    void placeBet(int seat, std::int64_t bet);
    void checkReady();
    void startRound();
    void scheduleNextRound(double seconds);
    void afterDeal();
    void nextTurn();
    void decideForComputer();
    void applyAction(BJ::Action action, int seat, int hand);
    void finishRound();
    void bookRound(std::int64_t net);
    // The wallet, the record and the progress of a staked round; the net as booked.
    std::int64_t recordStakedRound(std::int64_t net);
    // Gives the stars at stake back when no round will settle them.
    void refundStake();
    // A round is dealt and this device's seat plays in it with a stake.
    bool dealtWithMySeat() const;
    // Books the round of a player who left it: the wallet and the record, without a word.
    void bookLeftRound(std::int64_t net);

    // Seats and friends.
    void refreshComputerSeats();
    void seatPerson(int coreSeat, const std::string& peer, const std::string& name);
    void publish();
    BlackjackSnapshot snapshot(int viewer, bool watching, bool queued) const;

    // Host role.
    void applyRemoteAction(const std::string& peer, const Bytes& bytes) override;
    void remotePlayerLeft(const std::string& peer) override;
    bool seatNewcomer(const std::string& peer, const std::string& name) override;
    bool reclaimSeat(const std::string& peer, const std::string& name) override;
    void addWatcher(const std::string& peer, const std::string& name) override;
    // True while the peer waits in the seat queue for the next round.
    bool isQueued(const std::string& peer) const;

    // Guest role.
    void applyHostState(const Bytes& bytes) override;
    bool isWatching() const override { return state_.isWatching; }
    std::vector<std::string> names() const override { return state_.names; }
    // A guest's picture puts its own seat at position 1.
    std::optional<std::string> ownSeatName() const override
    {
        if (!isGuest() || state_.isWatching || state_.names.size() < 2 || state_.names[1].empty()) return std::nullopt;
        return state_.names[1];
    }
    std::vector<bool> seatIsBot() const override { return state_.seatIsBot; }
    // A guest's view positions: 1 is the host's seat, never offered to ask for; a position
    // names the table-setup seat a watcher asks the host for.
    int homeView() const override { return 1; }
    int seatForView(int view) const override { return coreSeatForView(view); }
    static int coreSeatForView(int view)
    {
        return view >= 0 && view < 3 ? sessionToCore[static_cast<std::size_t>(view)] : -1;
    }

    // Dealer lines and banners, cleared after a while.
    void say(const std::string& text);
    void showBanner(GameBanner banner);
    // The banners' colours: gold for good news, violet for bad.
    static constexpr SrgbColor kGold{1.0, 0.89, 0.48};
    static constexpr SrgbColor kViolet{0.45, 0.30, 0.68};

    // A base delay in seconds scaled by the game speed (or the watch speed).
    double pace(double base) const;

private:
    struct QueueEntry {
        std::string peer;
        std::string name;
        std::optional<int> coreSeat;
    };

    void notify() { changed(); }
    // Runs act after the paced delay unless the step is cancelled or the session is gone.
    Task after(double seconds, std::function<void()> act);
    void betTick();
    void dealStep();
    void revealHoleCard();
    void revealDealerCards();
    int coreSeatOfPeer(const std::string& peer) const;
    bool isRemoteSeat(int seat) const;
    void sendAction(const BlackjackAction& action);
    // Seats a friend in a table-setup seat under a unique name; false when the seat was not theirs to take.
    bool sitDown(int coreSeat, const std::string& peer, const std::string& name);
    void seatQueuedPlayers();
    std::uint64_t nextRandom();
    double uniform();

    BlackjackServices& services_;
    Scheduler& scheduler_;
    Options options_;
    // The friends' table: the host's seats and outlets, or the guest's port; neither when solo.
    CardTableCore net_;
    State state_;

    TurnClock clock_;
    // A watched table's wallet lives in memory only, so watching never touches stored settings.
    std::unique_ptr<MemoryDefaults> watchDefaults_;
    std::unique_ptr<StarStore> watchWallet_;
    StarStore* chips_ = nullptr;
    std::unique_ptr<WatchPlay> watch_;
    ScopedConnection watchConnection_;
    BJShoe shoe_;
    Difficulty difficulty_;
    std::optional<SeededGenerator> seeded_;
    std::vector<std::int64_t> botBets_{1, 0, 1};
    std::int64_t staked_ = 0;
    std::vector<QueueEntry> queue_;
    std::int64_t settledRound_ = 0;
    bool started_ = false;

    Task task_;
    Task betTask_;
    Task bannerTask_;
    Task lineTask_;
    TimePoint betDeadline_{};
};

// The makers the card-table host and guest lobby use for 21; nothing for other games. The
// sessions use the given services (the program's shared ones by default) and, for repeatable
// tables in tests, a seed.
CardSessionMakers blackjackSessionMakers(Scheduler& scheduler, BlackjackServices* services = nullptr,
                                         std::optional<std::uint64_t> seed = std::nullopt);

} // namespace parlorix
