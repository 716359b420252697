#pragma once

#include "cardtables/card_session.hpp"
#include "cardtables/card_table_core.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "play/watch_play.hpp"
#include "profile/card_game.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "stayfold/stay_fold_bot.hpp"
#include "stayfold/stay_fold_messages.hpp"
#include "stayfold/stay_fold_rules.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The coach's view of seat 0's hand.
struct SFHint {
    enum class Verdict { great, good, risky, poor };
    std::string handName;
    double equity = 0;
    Verdict verdict = Verdict::poor;
    std::int64_t stayCost = 0;
    std::int64_t boldCost = 0;
    bool facingBold = false;
    friend bool operator==(const SFHint&, const SFHint&) = default;
};

// The one controller of a game of Stay or Fold: six hands for stars, solo against three
// computer players, watched (four computers), hosted for friends (the host's game; every guest
// and the watchers get their own snapshot) or as a guest (it only shows the host's snapshots
// and sends the local move). Paced on the scheduler; every change is announced through
// `changed`. Main thread only; make it with `make`, its tasks hold it weakly.
class StayFoldSession final : public CardSession, public std::enable_shared_from_this<StayFoldSession> {
public:
    enum class Stage { dealing, waiting, yourTurn, handDone, gameOver };
    enum class Reaction { surprised, pleased };
    struct Peeked {
        std::int64_t seat = 0;
        std::int64_t index = 0;
        friend bool operator==(const Peeked&, const Peeked&) = default;
    };

    struct Options {
        std::optional<std::uint64_t> seed; // a random seed when absent
        bool watch = false;
        std::optional<std::vector<std::string>> names;
        std::optional<CardTableSetup> table; // host
        std::optional<CardGuestPort> port;   // guest
    };
    // The player's stores; the shared ones unless a test gives its own.
    struct Services {
        const SettingsStore* settings = nullptr;
        ProgressStore* progress = nullptr;
    };

    static constexpr double kRemoteSeconds = 30;
    static constexpr double kBetweenHandsSeconds = 8;
    static const std::vector<std::string>& computerNames();

    static std::shared_ptr<StayFoldSession> make(Scheduler& scheduler, Options options, Services services);
    static std::shared_ptr<StayFoldSession> make(Scheduler& scheduler, Options options);
    ~StayFoldSession() override;
    StayFoldSession(const StayFoldSession&) = delete;
    StayFoldSession& operator=(const StayFoldSession&) = delete;

    // ---- What the screen reads ----
    const StayFoldGame& game() const { return game_; }
    const StayFoldHand& hand() const { return hand_; }
    Stage stage() const { return stage_; }
    const std::vector<std::optional<std::string>>& said() const { return said_; }
    const std::optional<std::vector<std::int64_t>>& lastDeltas() const { return lastDeltas_; }
    std::optional<std::int64_t> thinking() const { return thinking_; }
    const std::optional<SFHint>& hint() const { return hint_; }
    std::optional<Peeked> peeked() const { return peeked_; }
    const std::optional<GameBanner>& banner() const { return banner_; }
    WatchPlay* watch() const { return watch_.get(); }
    std::optional<std::int64_t> allInSeat() const { return allInSeat_; }
    std::int64_t allInBurst() const { return allInBurst_; }
    const std::map<std::int64_t, Reaction>& reactions() const { return reactions_; }
    std::optional<std::int64_t> turnSecondsLeft() const { return turnSecondsLeft_; }
    std::int64_t gameSerial() const { return gameSerial_; }
    std::int64_t bannerSerial() const { return bannerSerial_; }
    bool countsStats() const { return countStats_; }
    Signal<> changed;

    bool canAct() const;
    bool localPlayerOut() const;
    std::int64_t shownHandNumber() const;
    CardSeatKind seatKind(std::int64_t seat) const;
    bool canPeek() const;
    bool stayIsAllIn() const;
    // The seats in standings order (most stars first).
    std::vector<std::int64_t> standings() const;

    // ---- What the screen does ----
    void choose(SFChoice choice);
    void peek();
    void newGame();
    void takeSeat();
    void advanceHand();

    // ---- Friends' table roles ----
    CardGameKind gameKind() const override { return CardGameKind::stayFold; }
    CardTableCore& net() override { return net_; }
    const CardTableCore& net() const { return net_; }
    void start() override;
    void stop() override;
    void applyRemoteAction(const std::string& peer, const Bytes& data) override;
    void remotePlayerLeft(const std::string& peer) override;
    bool seatNewcomer(const std::string& peer, const std::string& name) override;
    bool reclaimSeat(const std::string& peer, const std::string& name) override;
    void addWatcher(const std::string& peer, const std::string& name) override;
    void applyHostState(const Bytes& data) override;
    bool isWatching() const override;
    std::vector<std::string> names() const override { return game_.names; }
    // A guest's picture is turned so its own seat comes first.
    std::optional<std::string> ownSeatName() const override
    {
        if (!net_.isGuest() || isWatching() || game_.names.empty() || game_.names.front().empty()) return std::nullopt;
        return game_.names.front();
    }
    std::vector<bool> seatIsBot() const override { return seatIsBot_; }
    int homeView() const override { return 0; }
    int seatForView(int view) const override { return view; }

    // The snapshot one viewer gets (nothing: the watchers' shared one).
    StayFoldSnapshot snapshot(std::optional<std::int64_t> viewer) const;
    std::optional<BannerInfo> bannerInfo(std::int64_t viewer, bool watching) const;
    void publish();
    void seatPlayer(std::int64_t seat, const std::string& peer, const std::string& name);

    // Labels and their language-neutral wire keys.
    static std::optional<std::string> saidKey(const std::optional<std::string>& label);
    static std::optional<std::string> saidLabel(const std::optional<std::string>& key);
    static std::string_view rawValue(Stage stage);

private:
    struct LoopToken {
        bool cancelled = false;
    };
    using Token = std::shared_ptr<LoopToken>;
    using Continue = std::function<void()>;
    using Answer = std::function<void(SFChoice)>;
    struct Note {
        enum class Kind { result, allIn, gameEnd };
        Kind kind = Kind::gameEnd;
        SFResult result;
        std::int64_t seat = 0;
    };
    struct RemoteWait {
        std::int64_t seat = 0;
        Answer answer;
    };

    StayFoldSession(Scheduler& scheduler, Options options, Services services);
    void wire();
    void notify() { changed(); }
    bool watching() const { return watch_ || guestWatcher_; }

    // The game loop and its steps.
    void run(const Token& t);
    void afterHand(const Token& t);
    void playHand(const Token& t, Continue done);
    void loopHead(const Token& t, Continue done);
    void streetComplete(const Token& t, Continue done);
    void settled(const Token& t, Continue done);
    void pause(double seconds, const Token& t, Continue next);
    void sleep(double seconds, const Token& t, Continue next);
    void waitUnpaused(const Token& t, Continue next);
    void startHand();
    void resetGame();
    void freshGame();
    void waitNextHand(Continue next, std::optional<double> seconds);
    void haltPlay();
    void recordGame();
    void recordProgress(bool won);

    // Moves and effects.
    void beginRemoteWait(Answer answer, std::int64_t seat);
    void resolveRemote(SFChoice choice);
    void applyChoice(SFChoice choice, std::int64_t seat);
    void announceAllIn(std::int64_t seat);
    void playReactionCues() const;
    void clearReactions();
    void updateHint();
    void postNote(Note note);
    void showBanner(const BannerInfo& info);
    void setAllSaid(const std::optional<std::string>& value);
    SFChoice botChoice(std::int64_t seat);
    void runGuestClock(std::optional<std::int64_t> secondsLeft);
    void guestTick(std::int64_t left);

    Scheduler& scheduler_;
    const SettingsStore& settings_;
    ProgressStore& progress_;
    CardTableCore net_;

    StayFoldGame game_;
    StayFoldHand hand_;
    Stage stage_ = Stage::dealing;
    std::vector<std::optional<std::string>> said_;
    std::optional<std::vector<std::int64_t>> lastDeltas_;
    std::optional<std::int64_t> thinking_;
    std::optional<SFHint> hint_;
    std::optional<Peeked> peeked_;
    std::optional<GameBanner> banner_;
    std::unique_ptr<WatchPlay> watch_;
    std::optional<std::int64_t> allInSeat_;
    std::int64_t allInBurst_ = 0;
    std::map<std::int64_t, Reaction> reactions_;
    std::optional<std::int64_t> turnSecondsLeft_;
    std::vector<bool> seatIsBot_;

    Token task_;
    Task bannerTask_;
    Task reactionTask_;
    Answer pending_;
    std::optional<RemoteWait> pendingRemote_;
    Task remoteTimer_;
    std::optional<TimePoint> remoteDeadline_;
    SeededGenerator rng_;
    std::vector<StayFoldBot::Style> styles_;
    bool countStats_ = true;
    std::optional<Note> note_;
    std::int64_t bannerSerial_ = 0;
    std::int64_t gameSerial_ = 0;
    bool guestWatcher_ = false;
    Task guestClock_;
    std::int64_t lastBannerID_ = -1;
    // The serial of the last game a guest booked: a game is booked once, and only when its
    // serial is newer than the last one booked.
    std::int64_t countedSerial_ = -1;
    Continue nextHand_;
    // Tags each wait between hands, so a countdown left over from an earlier hand does nothing.
    std::int64_t nextHandGeneration_ = 0;
    std::int64_t lastSerial_ = -1;
};

// How the card-table host and the guest lobby make Stay or Fold sessions (and nothing for
// other games): the program merges this with the makers of 21.
// A seed makes every session it builds deal the same game (for tests); none draws one each time.
CardSessionMakers stayFoldSessionMakers(Scheduler& scheduler, StayFoldSession::Services services = {},
                                        std::optional<std::uint64_t> seed = std::nullopt);

} // namespace parlorix
