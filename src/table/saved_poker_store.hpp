#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "table/saved_poker_game.hpp"

#include <filesystem>
#include <optional>

namespace parlorix {

// Owns "saved-poker.json": loads it at start, publishes the saved game, and writes the file
// 0.6 s after the last change (a burst of changes makes one write of the last state), or
// removes it when there is no game. Without a file location it works in memory only.
// Main thread only.
class SavedPokerStore {
public:
    static constexpr double kWriteDelaySeconds = 0.6;
    static constexpr const char* kFileName = "saved-poker.json";

    SavedPokerStore(Scheduler& scheduler, std::optional<std::filesystem::path> url);
    SavedPokerStore(const SavedPokerStore&) = delete;
    SavedPokerStore& operator=(const SavedPokerStore&) = delete;

    // The program's store, on the main scheduler; a write still pending when the program
    // quits is done then.
    static SavedPokerStore& shared();
    // "saved-poker.json" in the application-support folder; none under the unit-test runner
    // (the variable XCTestConfigurationFilePath is set) or when the folder is unusable.
    static std::optional<std::filesystem::path> fileURL();

    const std::optional<SavedPokerGame>& game() const { return game_; }
    const std::optional<std::filesystem::path>& url() const { return url_; }
    bool hasPendingWrite() const { return pending_.isPending(); }

    // A new snapshot. One that differs from the stored game only in savedAt changes nothing.
    void save(const SavedPokerGame& game);
    // Forgets the saved game (nothing happens when there is none).
    void discard();
    // Does a pending write now.
    void flush();

    // Announced after every change of game().
    Signal<> changed;

private:
    void load();
    void scheduleWrite();
    void write();

    Scheduler& scheduler_;
    std::optional<std::filesystem::path> url_;
    std::optional<SavedPokerGame> game_;
    Task pending_;
};

} // namespace parlorix
