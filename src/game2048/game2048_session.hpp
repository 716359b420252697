#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "game2048/game2048.hpp"
#include "game2048/game2048_services.hpp"
#include "play/watch_play.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace parlorix {

// Runs one game of 2048 for the screen: the player's moves, undo, new games, hints, the
// computer player of watch mode, the best score and the unfinished game kept in the defaults,
// and the finished game's record and rewards. Main thread only; every change is announced
// through `changed` with the animation the screen should run it in.
class Game2048Session {
public:
    using Direction = Game2048::Direction;

    static constexpr std::string_view kBestKey = "wqb.game2048.best.v1";
    static constexpr std::string_view kSaveKey = "wqb.game2048.save.v1";
    static constexpr std::string_view kSizeKey = "wqb.game2048.size.v1";

    static constexpr std::size_t kUndoDepth = 30;
    static constexpr std::int64_t kAbandonAfterMoves = 9; // more moves than this count as a loss
    static constexpr double kMarksClearDelay = 0.14;
    static constexpr double kHintShown = 1.6;
    static constexpr double kBotMoveDelay = 0.32;
    static constexpr double kBotGameOverDelay = 5.0;

    // How the screen animates a change.
    struct Animation {
        enum class Curve : std::uint8_t { none, spring, easeOut };
        Curve curve = Curve::none;
        double duration = 0; // the spring's response, or the ease-out's length, in seconds
        double damping = 0;  // the spring's damping fraction

        static Animation moveSpring() { return {Curve::spring, 0.18, 0.9}; }
        static Animation undoSpring() { return {Curve::spring, 0.25, 0.85}; }
        static Animation easeOut(double seconds) { return {Curve::easeOut, seconds, 0}; }
        friend bool operator==(const Animation&, const Animation&) = default;
    };

    // resume: continue the stored game when there is one. watch: the computer plays, and the
    // player's stored game, best score and records are left alone.
    Game2048Session(Game2048Services services, bool resume, bool watch);
    ~Game2048Session();
    Game2048Session(const Game2048Session&) = delete;
    Game2048Session& operator=(const Game2048Session&) = delete;

    const Game2048& game() const { return game_; }
    const std::vector<Game2048::Tile>& ghosts() const { return ghosts_; }
    const std::set<std::int64_t>& popping() const { return popping_; }
    std::optional<std::int64_t> arrived() const { return arrived_; }
    std::int64_t bestScore() const { return bestScore_; }
    bool showWin() const { return showWin_; }
    bool over() const { return over_; }
    bool keepGoing() const { return keepGoing_; }
    bool counted() const { return counted_; }
    const std::deque<Game2048>& trail() const { return trail_; }
    std::optional<Direction> hintDirection() const { return hintDirection_; }
    const std::shared_ptr<WatchPlay>& watch() const { return watch_; }

    void move(Direction direction, bool byComputer);
    bool canUndo() const;
    void undo();
    void undoAfterLoss();
    void newGame(std::int64_t size, bool keepSize);
    void continueAfterWin();
    void hint();
    void startWatching();
    void stopWatching();
    void startComputerPlayer();
    void stopTasks();
    void save();
    void recordResult(bool won);

    Signal<Animation> changed;

private:
    struct Saved {
        Game2048 game;
        bool counted = false;
        bool keepGoing = false;
    };
    static std::optional<Saved> readSave(const Defaults& defaults);

    Game2048 freshGame(std::int64_t size);
    std::int64_t storedSize() const;
    std::int64_t storedBest() const;
    void setWatch(std::shared_ptr<WatchPlay> watch);
    void clearMarks();
    void publish();
    void publish(Animation animation);
    void play(Game2048Cue cue);
    void levelChangeHaptic();

    void botStep();
    void botSearch();
    void botApply(std::uint64_t generation, const Game2048& searched, std::optional<Direction> choice);

    Game2048Services services_;
    std::unique_ptr<SearchWorker> worker_;
    // Delayed steps and posted results hold this weakly, so none acts on a session that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Game2048 game_;
    std::vector<Game2048::Tile> ghosts_;
    std::set<std::int64_t> popping_;
    std::optional<std::int64_t> arrived_;
    std::int64_t bestScore_ = 0;
    bool showWin_ = false;
    bool over_ = false;
    bool keepGoing_ = false;
    bool counted_ = false;
    std::deque<Game2048> trail_;
    std::optional<Direction> hintDirection_;
    Task hintTask_;
    std::shared_ptr<WatchPlay> watch_;
    ScopedConnection watchSub_;
    Task botTask_;
    // Bumped whenever the computer player stops, so a search still under way is dropped.
    std::uint64_t botGeneration_ = 0;
};

} // namespace parlorix
