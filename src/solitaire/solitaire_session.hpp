#pragma once

#include "core/localizer.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "core/seeded_generator.hpp"
#include "solitaire/search_support.hpp"
#include "solitaire/solitaire_store.hpp"
#include "solitaire/solver_worker.hpp"
#include "play/watch_play.hpp"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

enum class SolitaireCue { flip, deal, chips, blocked, shuffle, bigWin };

// What a session reports outside the game: sounds, haptics, and the player's profile (the
// card-game record of the game's kind, experience and daily missions). Empty functions do
// nothing, so tests and watched games need give only what they look at.
struct SolitaireHooks {
    std::function<void(SolitaireCue)> cue;
    std::function<void()> haptic;
    // A counted deal of a kind: the card-game record (one more played, won or not, with its
    // points), then experience (3 for an abandoned deal, 30 for a win) and the day's missions.
    std::function<void(std::string_view kind, bool won, std::int64_t points, int xp)> result;
    // Today's day number.
    std::function<std::int64_t()> today;
};

// Today's day number in the local calendar: local midnight as seconds since 2001 plus the
// time zone's offset, in days, rounded.
std::int64_t localDayNumber();

struct SolitaireBroke {
    bool time = false;
    bool moves = false;
    bool score = false;
    friend bool operator==(const SolitaireBroke&, const SolitaireBroke&) = default;
};

// The seed and mode of a new deal.
template <typename G>
std::pair<std::uint64_t, SolitaireMode> seedFor(typename G::Variant variant, SolitaireMode mode,
                                                std::optional<std::uint64_t> seed, std::int64_t today)
{
    if (seed) {
        return {*seed, mode};
    }
    SystemGenerator random;
    switch (mode) {
    case SolitaireMode::random:
        return {random.nextBelow(~std::uint64_t{0}) + 1, mode};
    case SolitaireMode::winnable:
        return {G::winnableSeed(variant, static_cast<std::int64_t>(random.nextBelow(10000))), mode};
    case SolitaireMode::daily:
        return {G::winnableSeed(variant, today), mode};
    }
    return {1, mode};
}

// Runs one deal of one solitaire game on the main thread: moves, undo, the clock, hints,
// auto-finish, the computer player and watch mode, saves and records.
template <typename G>
class SolitaireSession {
public:
    using Move = typename G::Move;
    using Source = typename G::Source;
    using Variant = typename G::Variant;

    static constexpr int solverBudget = kSolverBudget;
    static constexpr std::size_t kTrailLimit = 400;
    static constexpr std::size_t kSavedTrail = 60;

    struct Options {
        Variant variant = G::defaultVariant();
        SolitaireMode mode = SolitaireMode::random;
        std::optional<std::uint64_t> seed{};
        bool watch = false;
        std::optional<SolitaireSaved<G>> saved{};
    };

    SolitaireSession(Scheduler& scheduler, SolverWorker& worker, SolitaireStore& store, Options options,
                     SolitaireHooks hooks = {})
        : scheduler_(scheduler), worker_(worker), store_(store), hooks_(std::move(hooks)), pause_(*this)
    {
        // A session built to watch the computer from the lobby shares the save key with the
        // player's own deal of this game: it only touches that save once the watcher takes over.
        ownsSave_ = !options.watch || options.saved.has_value();
        if (options.saved) {
            game = options.saved->game;
            trail.assign(options.saved->trail.begin(), options.saved->trail.end());
            seed = options.saved->seed;
            mode = options.saved->mode;
            elapsed = options.saved->elapsed;
            botTouched_ = options.saved->botTouched;
            won = game.isWon();
        } else {
            const auto [s, m] = seedFor<G>(options.variant, options.watch ? SolitaireMode::winnable : options.mode,
                                           options.seed, today());
            seed = s == 0 ? 1 : s;
            mode = m;
            game = G::newGame(seed, options.variant);
        }
        if (options.watch) {
            setWatch(std::make_shared<WatchPlay>());
        }
    }

    ~SolitaireSession() { stopTasks(); }
    SolitaireSession(const SolitaireSession&) = delete;
    SolitaireSession& operator=(const SolitaireSession&) = delete;

    // Published state (read by the screen); `changed` fires after every change.
    G game;
    std::int64_t elapsed = 0;
    bool won = false;
    SolitaireMode mode = SolitaireMode::random;
    std::uint64_t seed = 1;
    std::optional<Move> hint;
    bool hinting = false;
    std::shared_ptr<WatchPlay> watch;
    std::optional<SolitaireBroke> broke;
    std::optional<std::string> notice;
    bool autoFinishing = false;
    std::deque<G> trail;
    Signal<> changed;

    bool isWatching() const { return watch != nullptr; }
    Variant variant() const { return game.variant(); }
    bool canUndo() const { return !trail.empty() && !won && !isWatching(); }
    const std::deque<Move>& botPlan() const { return botPlan_; }
    bool botTouched() const { return botTouched_; }

    void setWatch(std::shared_ptr<WatchPlay> w)
    {
        watch = std::move(w);
        watchSub_ = watch ? ScopedConnection(watch->willChange.connect([this] { changed(); })) : ScopedConnection();
        changed();
    }

    void start()
    {
        if (started_) {
            return;
        }
        started_ = true;
        if (!won) {
            startClock();
        }
        if (isWatching()) {
            if (won) {
                startNextWatchedDeal();
            } else {
                startBot();
            }
        } else if (game.canAutoFinish()) {
            startAutoFinish();
        }
    }

    // Leaves a state that start() picks up again: an auto-finish or the computer's play is
    // resumed there, and a watched deal that was won moves on to the next one.
    void stop()
    {
        tickTask_.cancel();
        cancelBot();
        cancelHint();
        hinting = false;
        nextTask_.cancel();
        autoFinishing = false;
        started_ = false;
        saveGame();
    }

    bool playMove(const Move& m, bool byComputer)
    {
        if (won) {
            return false;
        }
        const auto stockMove = game.stockMove();
        const SolitaireCue cue = stockMove && *stockMove == m ? SolitaireCue::flip : SolitaireCue::deal;
        G next = game;
        if (!next.apply(m)) {
            return false;
        }
        trail.push_back(game);
        while (trail.size() > kTrailLimit) {
            trail.pop_front();
        }
        game = next;
        hint.reset();
        notice.reset();
        if (byComputer) {
            botTouched_ = true;
        }
        play(cue);
        if (game.isWon()) {
            didWin();
        } else {
            saveGame();
            if (!isWatching() && game.canAutoFinish()) {
                startAutoFinish();
            }
        }
        changed();
        return true;
    }

    // A card the player dragged and dropped. Refused while the computer plays or the deal
    // finishes itself, as clicks are: a card moved under the finishing moves would make the
    // next planned one illegal and leave the deal unwon.
    bool dropMove(const Move& m)
    {
        if (isWatching() || autoFinishing) {
            return false;
        }
        return playMove(m, false);
    }

    bool tapSource(const Source& s)
    {
        if (isWatching() || autoFinishing) {
            return false;
        }
        if (auto m = game.tapMove(s)) {
            return playMove(*m, false);
        }
        play(SolitaireCue::blocked);
        haptic();
        return false;
    }

    bool tapStock()
    {
        if (isWatching() || autoFinishing) {
            return false;
        }
        if (auto m = game.stockMove()) {
            return playMove(*m, false);
        }
        if (auto text = game.stockNotice()) {
            notice = *text;
            play(SolitaireCue::blocked);
            haptic();
            changed();
        }
        return false;
    }

    void undo()
    {
        if (!canUndo() || autoFinishing) {
            return;
        }
        game = trail.back();
        trail.pop_back();
        hint.reset();
        notice.reset(); // a hint's words belong to the position they were given for
        play(SolitaireCue::chips);
        saveGame();
        changed();
    }

    void askHint()
    {
        if (isWatching() || won || hinting) {
            return;
        }
        hinting = true;
        hint.reset();
        cancelHint();
        auto search = std::make_shared<Search>();
        hintSearch_ = search;
        const G snapshot = game;
        std::weak_ptr<int> alive = lifetime_;
        Scheduler* scheduler = &scheduler_;
        worker_.run([snapshot, search, alive, scheduler, this] {
            const auto outcome = G::search(snapshot, solverBudget, &search->stop);
            std::optional<Move> answer;
            const bool planned = outcome.solved() && !outcome.plan.empty();
            if (planned) {
                answer = outcome.plan.front();
            } else {
                answer = snapshot.fallbackHint();
            }
            scheduler->post([snapshot, search, alive, answer, planned, this] {
                if (alive.expired() || search->cancelled) {
                    return;
                }
                takeHint(snapshot, planned ? answer : notBackAgain(answer));
            });
        });
        changed();
    }

    void newDeal(std::optional<Variant> v = std::nullopt, std::optional<SolitaireMode> md = std::nullopt)
    {
        recordAbandoned();
        stopTasks();
        const Variant variant = v.value_or(game.variant());
        const SolitaireMode wanted = isWatching() ? SolitaireMode::winnable : md.value_or(mode);
        const auto [s, m] = seedFor<G>(variant, wanted, std::nullopt, today());
        seed = s == 0 ? 1 : s;
        mode = m;
        game = G::newGame(seed, variant);
        resetForDeal();
        play(SolitaireCue::shuffle);
        saveGame();
        if (isWatching()) {
            startBot();
        }
        changed();
    }

    void restart()
    {
        recordAbandoned();
        stopTasks();
        game = G::newGame(seed, game.variant());
        resetForDeal();
        saveGame();
        if (isWatching()) {
            startBot();
        }
        changed();
    }

    void watchThisDeal()
    {
        if (isWatching() || won || autoFinishing) {
            return;
        }
        cancelHint();
        hinting = false;
        hint.reset();
        setWatch(std::make_shared<WatchPlay>());
        startBot();
        changed();
    }

    void watchNewDeal()
    {
        if (isWatching()) {
            return;
        }
        setWatch(std::make_shared<WatchPlay>());
        newDeal(std::nullopt, SolitaireMode::winnable);
    }

    void stopWatching()
    {
        if (!isWatching()) {
            return;
        }
        cancelBot();
        nextTask_.cancel();
        botPlan_.clear();
        setWatch(nullptr);
        // The watcher takes over: from here on the deal is the player's own.
        ownsSave_ = true;
        if (won) {
            newDeal(std::nullopt, SolitaireMode::random);
        } else {
            saveGame();
            if (game.canAutoFinish()) {
                startAutoFinish();
            }
        }
        changed();
    }

private:
    // A search off the main thread: a stop request for the search itself, and a flag that
    // drops its answer when it arrives after the task was cancelled.
    struct Search {
        StopFlag stop{false};
        bool cancelled = false;
    };

    struct SessionPause final : PauseSource {
        explicit SessionPause(const SolitaireSession& s) : session(s) {}
        bool isPaused() const override { return session.watch && session.watch->isPaused(); }
        const SolitaireSession& session;
    };

    static constexpr Duration kPoll = WatchPlay::pollInterval;

    std::int64_t today() const { return hooks_.today ? hooks_.today() : localDayNumber(); }
    void play(SolitaireCue c)
    {
        if (hooks_.cue) {
            hooks_.cue(c);
        }
    }
    void haptic()
    {
        if (hooks_.haptic) {
            hooks_.haptic();
        }
    }
    double speedFactor() const { return watch ? WatchPlay::factor(watch->speed()) : 1; }

    void cancelHint()
    {
        if (hintSearch_) {
            hintSearch_->cancelled = true;
            hintSearch_->stop = true;
            hintSearch_.reset();
        }
    }

    void takeHint(const G& snapshot, const std::optional<Move>& answer)
    {
        hintSearch_.reset();
        hinting = false;
        if (!(game == snapshot)) {
            changed();
            return;
        }
        hint = answer;
        if (answer) {
            lastHint_ = GivenHint{game, *answer};
        }
        if (!answer) {
            notice = tr("No moves left. Try undo, or start a new game.");
        } else {
            notice = game.hintText(*answer);
        }
        changed();
    }

    // A fallback hint that would put the cards back where they were before the previous hint
    // was followed only walks in circles: it is no hint.
    std::optional<Move> notBackAgain(const std::optional<Move>& answer) const
    {
        if (!answer || !lastHint_ || trail.empty() || !(trail.back() == lastHint_->at)) {
            return answer;
        }
        G followed = lastHint_->at;
        if (!followed.apply(lastHint_->move) || !(followed == game)) {
            return answer;
        }
        G after = game;
        if (after.apply(*answer) && after.sameCards(lastHint_->at)) {
            return std::nullopt;
        }
        return answer;
    }

    void cancelBot()
    {
        botTask_.cancel();
        if (botSearch_) {
            botSearch_->cancelled = true;
            botSearch_->stop = true;
            botSearch_.reset();
        }
    }

    void stopTasks()
    {
        cancelBot();
        cancelHint();
        nextTask_.cancel();
        hinting = false;
    }

    void resetForDeal()
    {
        trail.clear();
        elapsed = 0;
        won = false;
        hint.reset();
        broke.reset();
        notice.reset();
        botTouched_ = false;
        botPlan_.clear();
        autoFinishing = false;
        started_ = true;
        startClock();
    }

    void startClock()
    {
        tickTask_ = scheduler_.schedule(seconds(1), [this, alive = std::weak_ptr<int>(lifetime_)] {
            if (alive.expired() || won) {
                return;
            }
            if (!(isWatching() && watch->isPaused())) {
                ++elapsed;
                changed();
            }
            startClock();
        });
    }

    void startAutoFinish()
    {
        if (autoFinishing || !game.canAutoFinish()) {
            return;
        }
        autoFinishing = true;
        auto moves = std::make_shared<std::vector<Move>>(game.finishMoves());
        finishStep(moves, 0);
        changed();
    }

    void finishStep(std::shared_ptr<std::vector<Move>> moves, std::size_t index)
    {
        if (index >= moves->size()) {
            autoFinishing = false;
            changed();
            return;
        }
        botTask_ = startTask(
            scheduler_, seconds(0.11),
            [this, moves, index] {
                if (!playMove((*moves)[index], isWatching())) {
                    autoFinishing = false;
                    changed();
                    return;
                }
                finishStep(moves, index + 1);
            },
            &pause_, lifetime_, kPoll);
    }

    void startBot()
    {
        cancelBot();
        auto search = std::make_shared<Search>();
        botSearch_ = search;
        // The task field owns the waiting state, so replacing it cancels the answer too.
        auto state = std::make_shared<TaskHandle::State>();
        botTask_ = Task(TaskHandle(state));
        const G snapshot = game;
        std::weak_ptr<int> alive = lifetime_;
        Scheduler* scheduler = &scheduler_;
        worker_.run([snapshot, search, state, alive, scheduler, this] {
            auto outcome = G::search(snapshot, solverBudget, &search->stop);
            scheduler->post([outcome = std::move(outcome), search, state, alive, this] {
                if (alive.expired() || state->cancelled || search->cancelled) {
                    return;
                }
                botSearch_.reset();
                if (!outcome.solved()) {
                    newDeal();
                    return;
                }
                botPlan_.assign(outcome.plan.begin(), outcome.plan.end());
                botStep();
            });
        });
    }

    void botStep()
    {
        if (botPlan_.empty() || won) {
            return;
        }
        const Move m = botPlan_.front();
        const auto stockMove = game.stockMove();
        const double pause = (stockMove && *stockMove == m ? 0.28 : 0.5) / speedFactor();
        botTask_ = startTask(
            scheduler_, seconds(pause),
            [this] {
                if (!isWatching() || botPlan_.empty()) {
                    return;
                }
                const Move next = botPlan_.front();
                botPlan_.pop_front();
                if (!playMove(next, true)) {
                    return;
                }
                botStep();
            },
            &pause_, lifetime_, kPoll);
    }

    void recordAbandoned()
    {
        if (isWatching() || botTouched_ || won || moveCount(game) < 8) {
            return;
        }
        auto& e = store_.records.entries[SolitaireRecords::entryKey(G::kind, G::variantKey(game.variant()))];
        e.played += 1;
        store_.writeRecords();
        if (hooks_.result) {
            hooks_.result(G::kind, false, 0, 3);
        }
    }

    void didWin()
    {
        won = true;
        tickTask_.cancel();
        autoFinishing = false;
        play(SolitaireCue::bigWin);
        haptic();
        if (!isWatching() && !botTouched_) {
            const std::int64_t t = elapsed;
            const std::int64_t n = moveCount(game);
            const std::int64_t s = score(game);
            auto& e = store_.records.entries[SolitaireRecords::entryKey(G::kind, G::variantKey(game.variant()))];
            e.wins += 1;
            e.played += 1;
            SolitaireBroke b;
            if (e.bestSeconds == 0 || t < e.bestSeconds) {
                e.bestSeconds = std::max<std::int64_t>(t, 1);
                b.time = true;
            }
            if (e.bestMoves == 0 || n < e.bestMoves) {
                e.bestMoves = n;
                b.moves = true;
            }
            if (e.bestScore < s) {
                e.bestScore = s;
                b.score = true;
            }
            store_.writeRecords();
            broke = b;
            if (hooks_.result) {
                hooks_.result(G::kind, true, s, 30);
            }
        }
        if (ownsSave_) {
            store_.template removeSave<G>();
        }
        if (isWatching()) {
            startNextWatchedDeal();
        }
    }

    // A watched deal that is won is followed, after a pause, by a new one played by the computer.
    void startNextWatchedDeal()
    {
        nextTask_ = startTask(
            scheduler_, seconds(8 / speedFactor()),
            [this] {
                if (isWatching()) {
                    newDeal();
                }
            },
            &pause_, lifetime_, kPoll);
    }

    void saveGame()
    {
        if (isWatching() || won) {
            return;
        }
        SolitaireSaved<G> saved{game};
        const std::size_t from = trail.size() > kSavedTrail ? trail.size() - kSavedTrail : 0;
        saved.trail.assign(trail.begin() + static_cast<std::ptrdiff_t>(from), trail.end());
        saved.seed = seed;
        saved.mode = mode;
        saved.elapsed = elapsed;
        saved.botTouched = botTouched_;
        store_.writeSave(saved);
        ownsSave_ = true;
    }

    Scheduler& scheduler_;
    SolverWorker& worker_;
    SolitaireStore& store_;
    SolitaireHooks hooks_;
    SessionPause pause_;
    ScopedConnection watchSub_;
    Task tickTask_;
    Task botTask_;
    Task nextTask_;
    std::shared_ptr<Search> hintSearch_;
    std::shared_ptr<Search> botSearch_;
    std::deque<Move> botPlan_;
    // The last hint shown and the position it was given for.
    struct GivenHint {
        G at;
        Move move;
    };
    std::optional<GivenHint> lastHint_;
    bool started_ = false;
    bool botTouched_ = false;
    bool ownsSave_ = true;
    // Tasks and posted answers hold this weakly: once the session is gone they do nothing.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace parlorix
