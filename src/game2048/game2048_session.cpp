/*
 * Carries one game from move to screen: a change replaces the game state, updates the win, loss
 * and record flags, is saved, and is then announced through the changed signal. In watch mode a
 * loop plays instead: botStep starts a search in the background, its result is posted back to the
 * scheduler, botApply waits and plays it through the same move path, and startComputerPlayer
 * begins the next round. Saving, recording and best-score updates check watch_, so its value when
 * they run decides whether the player's data is touched.
 */
#include "game2048/game2048_session.hpp"

#include "core/defaults.hpp"
#include "core/seeded_generator.hpp"
#include "game2048/hint_search.hpp"

#include <algorithm>
#include <limits>
#include <string>

namespace parlorix {

Game2048Session::Game2048Session(Game2048Services services, bool resume, bool watch)
    : services_(std::move(services))
{
    // A runner supplied by the caller is used as it is; otherwise the session creates and owns a
    // worker.
    if (!services_.runInBackground) {
        worker_ = std::make_unique<SearchWorker>();
        services_.runInBackground = worker_->runner();
    }
    // The search's tables are built once per program; building them now, on the worker, keeps
    // the first hint from stalling the screen.
    services_.runInBackground([] { hint2048::prepareTables(); });
    if (!services_.newSeed) {
        // Seeds run from 0 to 2^64 − 2: the generator starts from the seed plus one.
        services_.newSeed = [] { return SystemGenerator{}.nextBelow(std::numeric_limits<std::uint64_t>::max()); };
    }

    if (watch) {
        // Counts as a placeholder while watching: move neither raises nor stores the best score
        // then, and stopWatching reads the stored one back.
        bestScore_ = 0;
        // Subscribed at once, so pausing or changing the speed of a watched game redraws it
        // like any other change.
        setWatch(std::make_shared<WatchPlay>());
        game_ = freshGame(storedSize());
        return;
    }
    bestScore_ = storedBest();
    std::optional<Saved> saved = resume ? readSave(services_.defaults) : std::nullopt;
    // A stored game that has already ended is not resumed; a fresh one is dealt at the stored
    // size, with counted_ and keepGoing_ left false.
    if (saved && !saved->game.isOver()) {
        game_ = std::move(saved->game);
        counted_ = saved->counted;
        keepGoing_ = saved->keepGoing;
    } else {
        game_ = freshGame(storedSize());
    }
}

Game2048Session::~Game2048Session()
{
    // Cancelling covers the pending steps. Dropping the token covers callbacks already posted,
    // which lock it before they touch the session.
    stopTasks();
    alive_.reset();
}

// --- Stored values --------------------------------------------------------------------------

std::optional<Game2048Session::Saved> Game2048Session::readSave(const Defaults& defaults)
{
    const auto bytes = defaults.data(kSaveKey);
    if (!bytes) {
        return std::nullopt;
    }
    const std::string text(bytes->begin(), bytes->end());
    return json::decodeText(text, [](const Json& j) {
        Saved saved{Game2048::fromJson(j)};
        // Kept beside the game so a resumed game neither counts nor celebrates again what was
        // already counted; saves without them read as not yet counted.
        const Json* counted = json::optionalMember(j, "counted");
        const Json* keepGoing = json::optionalMember(j, "keepGoing");
        // A missing member or one that is not a boolean reads as false, so get is reached with a
        // boolean alone.
        saved.counted = counted && counted->is_boolean() && counted->get<bool>();
        saved.keepGoing = keepGoing && keepGoing->is_boolean() && keepGoing->get<bool>();
        return saved;
    });
}

void Game2048Session::save()
{
    // The computer's game must not overwrite the player's stored one.
    if (watch_) {
        return;
    }
    // A finished game leaves nothing to resume, so its entry is removed instead of rewritten.
    if (over_) {
        services_.defaults.remove(kSaveKey);
        return;
    }
    Json j = game_.toJson();
    j["counted"] = counted_;
    // A win already celebrated is not shown again after a resume: leaving with the "2048!"
    // overlay up resumes as if the player had chosen to keep going.
    j["keepGoing"] = keepGoing_ || showWin_;
    const std::string text = json::dump(j);
    services_.defaults.setData(kSaveKey, Bytes(text.begin(), text.end()));
}

std::int64_t Game2048Session::storedSize() const
{
    // Anything but 5, a missing value included, means the 4 × 4 board.
    return services_.defaults.integer(kSizeKey) == 5 ? 5 : 4;
}

std::int64_t Game2048Session::storedBest() const
{
    return services_.defaults.integer(kBestKey).value_or(0);
}

Game2048 Game2048Session::freshGame(std::int64_t size)
{
    return Game2048::newGame(size, services_.newSeed());
}

// --- Small helpers --------------------------------------------------------------------------

void Game2048Session::publish()
{
    changed.emit(Animation{});
}

void Game2048Session::publish(Animation animation)
{
    changed.emit(animation);
}

void Game2048Session::play(Game2048Cue cue)
{
    if (services_.feedback) {
        services_.feedback->play(cue);
    }
}

void Game2048Session::levelChangeHaptic()
{
    if (services_.feedback && services_.feedback->hapticsOn()) {
        services_.feedback->levelChangeHaptic();
    }
}

void Game2048Session::clearMarks()
{
    ghosts_.clear();
    popping_.clear();
    arrived_.reset();
}

void Game2048Session::setWatch(std::shared_ptr<WatchPlay> watch)
{
    watch_ = std::move(watch);
    if (watch_) {
        // The controller announces a change just before it lands: the session passes it on
        // once the assignment is done, so whoever redraws reads the new value.
        std::weak_ptr<bool> alive = alive_;
        Scheduler* scheduler = &services_.scheduler;
        watchSub_ = watch_->willChange.connect([this, alive, scheduler] {
            scheduler->post([this, alive] {
                if (alive.lock()) {
                    publish();
                }
            });
        });
    } else {
        watchSub_ = ScopedConnection{};
    }
}

// --- The player's operations ----------------------------------------------------------------

void Game2048Session::move(Direction direction, bool byComputer)
{
    // The computer's moves pass the watch check through byComputer, while the player's are ignored
    // as long as watch_ is set. Neither may move on a finished board or under the win overlay.
    if (over_ || showWin_ || (!byComputer && watch_)) {
        return;
    }
    hintDirection_.reset();
    // The slide runs on a copy, so a blocked move costs no move count, spawn or undo step and
    // leaves game_ as it was.
    Game2048 g = game_;
    auto outcome = g.slide(direction);
    if (!outcome) {
        play(Game2048Cue::blocked);
        levelChangeHaptic();
        publish();
        return;
    }
    g.moveCount += 1;
    outcome->spawned = g.spawn();

    // At 30 stored boards the oldest is dropped before the new one goes in, so the trail never
    // grows past kUndoDepth.
    if (trail_.size() >= kUndoDepth) {
        trail_.pop_front();
    }
    // The old board is moved into the trail, which leaves game_ unusable until the next line
    // assigns the new one.
    trail_.push_back(std::move(game_));
    game_ = std::move(g);
    ghosts_ = outcome->ghosts;
    popping_ = std::set<std::int64_t>(outcome->merged.begin(), outcome->merged.end());
    arrived_ = outcome->spawned;

    if (!watch_ && game_.score > bestScore_) {
        bestScore_ = game_.score;
        services_.defaults.setInteger(kBestKey, bestScore_);
    }

    // The cue follows the largest merge: 128 or more gives chips and a haptic, 4 gives a single
    // chip, and 0, a slide without merges, sounds like a deal.
    if (outcome->biggestMerge >= 128) {
        play(Game2048Cue::chips);
        if (services_.feedback) {
            services_.feedback->haptic(1);
        }
    } else if (outcome->biggestMerge >= 1) {
        play(Game2048Cue::chip);
    } else {
        play(Game2048Cue::deal);
    }

    std::weak_ptr<bool> alive = alive_;
    services_.scheduler.schedule(seconds(kMarksClearDelay), [this, alive] {
        if (alive.lock()) {
            clearMarks();
            publish(Animation::easeOut(0.12));
        }
    });

    // The win is tested first, so a move that reaches the target and also fills the board shows
    // the win; continueAfterWin then finds the loss. With keepGoing_ set, later moves go straight
    // to the loss check.
    if (game_.reachedTarget && !keepGoing_) {
        showWin_ = true;
        play(Game2048Cue::bigWin);
        levelChangeHaptic();
        recordResult(true);
    } else if (game_.isOver()) {
        over_ = true;
        play(Game2048Cue::lose);
        recordResult(false);
    }
    // Saving comes after the flags are settled: a loss has set over_ by now, which makes save
    // remove the entry.
    save();
    publish(Animation::moveSpring());
}

bool Game2048Session::canUndo() const
{
    return !trail_.empty() && !over_ && !watch_;
}

void Game2048Session::undo()
{
    if (watch_ || !canUndo()) {
        return;
    }
    // The whole earlier board comes back, score included, but bestScore_ keeps what the undone
    // move reached.
    game_ = std::move(trail_.back());
    trail_.pop_back();
    clearMarks();
    play(Game2048Cue::flip);
    save();
    publish(Animation::undoSpring());
}

void Game2048Session::undoAfterLoss()
{
    // canUndo refuses once over_ is set, so taking back the losing move has its own path. Clearing
    // over_ before save lets the entry removed at the loss be written again.
    if (!over_ || trail_.empty()) {
        return;
    }
    game_ = std::move(trail_.back());
    trail_.pop_back();
    over_ = false;
    // The loss stays recorded; the game counts again when it ends again.
    counted_ = false;
    clearMarks();
    save();
    publish(Animation::undoSpring());
}

void Game2048Session::newGame(std::int64_t size, bool keepSize)
{
    // Leaving a game counts as a loss from the tenth move on; nine moves or fewer go unrecorded.
    // This must run before game_ is replaced, because recordResult reads its score.
    if (!counted_ && game_.moveCount > kAbandonAfterMoves && !over_) {
        recordResult(false);
    }
    // With keepSize the size argument is ignored, which is why the callers here pass 0.
    if (keepSize) {
        size = game_.size;
    }
    size = size == 5 ? 5 : 4;
    if (!watch_) {
        services_.defaults.setInteger(kSizeKey, size);
    }
    hintTask_.cancel();
    hintDirection_.reset();
    game_ = freshGame(size);
    trail_.clear();
    clearMarks();
    showWin_ = false;
    over_ = false;
    keepGoing_ = false;
    counted_ = false;
    play(Game2048Cue::shuffle);
    save();
    publish();
}

void Game2048Session::continueAfterWin()
{
    // Stops move from raising the win again on later moves of this game.
    keepGoing_ = true;
    showWin_ = false;
    // The winning move may have left no move open, which move did not test. When it already
    // recorded the win, counted_ makes the call below do nothing.
    if (game_.isOver()) {
        over_ = true;
        recordResult(false);
    }
    publish();
}

void Game2048Session::hint()
{
    if (watch_ || over_ || showWin_) {
        return;
    }
    // This search runs on the calling thread, unlike the computer player's, and finds no direction
    // when no slide changes the board.
    const auto direction = hint2048::bestDirection(game_);
    if (!direction) {
        return;
    }
    // The previous hint's timer must go first, or it would clear the new arrow before its 1.6
    // seconds are up.
    hintTask_.cancel();
    hintDirection_ = direction;
    publish(Animation::easeOut(0.15));
    hintTask_ = startTask(
        services_.scheduler, seconds(kHintShown),
        [this] {
            hintDirection_.reset();
            publish(Animation::easeOut(0.2));
        },
        nullptr, alive_);
}

void Game2048Session::recordResult(bool won)
{
    // Reports a game at most once until counted_ is cleared. The flag is set even without a
    // rewards service, so the save carries it too.
    if (watch_ || counted_) {
        return;
    }
    counted_ = true;
    if (services_.rewards) {
        services_.rewards->gameFinished(won, game_.score);
    }
}

// --- Watch mode and the computer player ------------------------------------------------------

void Game2048Session::startWatching()
{
    // The computer takes over the current board; no new game is dealt.
    if (watch_ || over_ || showWin_) {
        return;
    }
    hintTask_.cancel();
    hintDirection_.reset();
    setWatch(std::make_shared<WatchPlay>());
    startComputerPlayer();
    publish();
}

void Game2048Session::stopWatching()
{
    if (!watch_) {
        return;
    }
    botTask_.cancel();
    // Cancelling cannot call back a search already running; its result arrives with the old number
    // and botApply drops it.
    ++botGeneration_;
    // Watch mode has to end before the steps below, since save and the size store in newGame do
    // nothing while watch_ is set.
    setWatch(nullptr);
    // The trail may hold the computer's moves, which the player must not undo into.
    trail_.clear();
    bestScore_ = storedBest();
    if (over_ || showWin_) {
        over_ = false;
        showWin_ = false;
        // The computer finished this game: abandoning it is not the player's loss.
        counted_ = true;
        newGame(0, true);
    } else {
        save();
    }
    publish();
}

void Game2048Session::startComputerPlayer()
{
    botTask_.cancel();
    ++botGeneration_;
    // The new generation also shuts out the previous round's search, so two loops do not play side
    // by side.
    botTask_ = pacedStep(services_.scheduler, watch_.get(), 0.0, [this] { botStep(); }, alive_);
}

void Game2048Session::stopTasks()
{
    botTask_.cancel();
    ++botGeneration_;
    hintTask_.cancel();
}

void Game2048Session::botStep()
{
    if (!watch_) {
        return;
    }
    // The final board stays up for the paced 5 seconds, then a game of the same size starts and
    // the loop resumes.
    if (over_ || showWin_) {
        botTask_ = pacedStep(
            services_.scheduler, watch_.get(), kBotGameOverDelay,
            [this] {
                if (!watch_) {
                    return;
                }
                showWin_ = false;
                over_ = false;
                newGame(0, true);
                startComputerPlayer();
            },
            alive_);
        return;
    }
    botSearch();
}

void Game2048Session::botSearch()
{
    const std::uint64_t generation = botGeneration_;
    // The worker searches its own copy, so game_ can change on the main thread meanwhile.
    Game2048 copy = game_;
    std::weak_ptr<bool> alive = alive_;
    Scheduler* scheduler = &services_.scheduler;
    services_.runInBackground([this, alive, scheduler, generation, copy = std::move(copy)]() mutable {
        const auto choice = hint2048::bestDirection(copy);
        // The session is touched again only after this post, where the token shows whether it
        // still exists.
        scheduler->post([this, alive, generation, copy = std::move(copy), choice] {
            if (alive.lock()) {
                botApply(generation, copy, choice);
            }
        });
    });
}

void Game2048Session::botApply(std::uint64_t generation, const Game2048& searched,
                               std::optional<Direction> choice)
{
    if (generation != botGeneration_ || !watch_) {
        return;
    }
    // The move waits a paced 0.32 seconds, and the board is compared after that wait, not before
    // it.
    botTask_ = pacedStep(
        services_.scheduler, watch_.get(), kBotMoveDelay,
        [this, searched, choice] {
            if (!watch_) {
                return;
            }
            // A choice made for another board (a new game started meanwhile) is not played.
            if (game_ == searched) {
                if (choice) {
                    move(*choice, true);
                } else {
                    // The search found no direction that changes the board, so the game ends here
                    // and the next botStep starts another.
                    over_ = true;
                    publish();
                }
            }
            // Runs whether or not the choice was played: a stale choice simply leads to a new
            // search on the current board.
            startComputerPlayer();
        },
        alive_);
}

} // namespace parlorix
