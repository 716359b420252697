/*
 * Holds at most one saved game in memory and brings the file into line with it later. save and
 * discard change the memory, announce it, then schedule a write; write looks at the game only when
 * it runs, so it stores or deletes according to the state at that moment.
 */
#include "table/saved_poker_store.hpp"

#include "core/app_lifecycle.hpp"
#include "core/app_paths.hpp"
#include "core/atomic_file.hpp"

#include <cstdlib>

namespace parlorix {

namespace fs = std::filesystem;

SavedPokerStore::SavedPokerStore(Scheduler& scheduler, std::optional<fs::path> url)
    : scheduler_(scheduler), url_(std::move(url))
{
    if (url_) {
        load();
    }
}

SavedPokerStore& SavedPokerStore::shared()
{
    static SavedPokerStore* store = [] {
        // Never deleted, so the pointer held by the quit callback stays valid until the end.
        auto* s = new SavedPokerStore(mainScheduler(), fileURL());
        atQuit([s] { s->flush(); });
        return s;
    }();
    return *store;
}

std::optional<fs::path> SavedPokerStore::fileURL()
{
    if (std::getenv("XCTestConfigurationFilePath") != nullptr) {
        return std::nullopt;
    }
    const fs::path folder = AppPaths::applicationSupport();
    // With an error code is_directory does not throw; a failed check counts as no folder.
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        return std::nullopt;
    }
    return folder / kFileName;
}

void SavedPokerStore::load()
{
    const auto bytes = readFile(*url_);
    if (!bytes) {
        return;
    }
    if (auto game = decodeSavedPokerGame(*bytes)) {
        // Set without emitting changed: this runs inside the constructor, before anyone can
        // connect.
        game_ = std::move(*game);
        return;
    }
    // Not a game we can read: move it beside the file so the next write cannot destroy what
    // may still be recovered by hand.
    keepAside(*url_);
}

void SavedPokerStore::save(const SavedPokerGame& game)
{
    if (game_) {
        // A copy with the time made equal lets operator== compare every other member. On a match
        // the older savedAt stays in place.
        SavedPokerGame stored = *game_;
        stored.savedAt = game.savedAt;
        if (stored == game) {
            return;
        }
    }
    game_ = game;
    changed.emit();
    scheduleWrite();
}

void SavedPokerStore::discard()
{
    if (!game_) {
        return;
    }
    game_.reset();
    changed.emit();
    scheduleWrite();
}

void SavedPokerStore::flush()
{
    if (pending_.isPending()) {
        // Cancelled first, so the delayed task cannot write a second time.
        pending_.cancel();
        write();
    }
}

void SavedPokerStore::scheduleWrite()
{
    if (!url_) {
        return;
    }
    // Replacing the task cancels the previous one: only the latest change is written.
    pending_ = startTask(scheduler_, seconds(kWriteDelaySeconds), [this] { write(); });
}

void SavedPokerStore::write()
{
    if (!url_) {
        return;
    }
    if (game_) {
        if (const auto bytes = encodeSavedPokerGame(*game_)) {
            atomicWrite(*url_, *bytes);
        }
        // Also taken when encoding gave nothing: the previous file then stays, since removal is
        // only for a discarded game.
        return;
    }
    removeFile(*url_);
}

} // namespace parlorix
