/*
 * Opens the poker room's tables: a new one against computers, a saved one resumed, or one to
 * watch. The first two are tied to the save store, which must outlive their use of it; a watched
 * table gets a watch controller instead. The texts for the Continue tile and the leave question
 * are read from that same state.
 */
#include "app/poker_room.hpp"

#include "core/localizer.hpp"
#include "core/seeded_generator.hpp"
#include "play/watch_play.hpp"
#include "table/bot_pick.hpp"
#include "table/saved_poker_store.hpp"

#include <algorithm>

namespace parlorix {

GameMode PokerTableChoice::mode() const
{
    // A choice of 1 seat becomes 2 and one of 12 becomes 9, so an out-of-range value never reaches
    // the game mode.
    const std::int64_t n = std::clamp(seats, kMinSeats, kMaxSeats);
    return format == Format::cash ? GameMode::cash(n) : GameMode::sitAndGo(n, structure);
}

std::optional<PokerTableChoice::Format> pokerFormatFromRaw(std::string_view raw)
{
    if (raw == "sng") return PokerTableChoice::Format::sitAndGo;
    if (raw == "cash") return PokerTableChoice::Format::cash;
    return std::nullopt;
}

bool startWouldReplaceSave(const SavedPokerStore& store)
{
    return store.game().has_value();
}

std::shared_ptr<TableSession> startSoloTable(Scheduler& scheduler, const PokerTableChoice& choice,
                                             SavedPokerStore& saves, std::optional<std::uint64_t> seed,
                                             TableSession::Services services)
{
    auto session = TableSession::solo(scheduler, choice.mode(), seed, services);
    // The new table takes the place of any saved one from its first hand on.
    saves.discard();
    // Attached only after the old save is discarded, so the discard cannot remove anything this
    // table has saved.
    session->autosaveStore = &saves;
    return session;
}

std::shared_ptr<TableSession> resumeSavedTable(Scheduler& scheduler, SavedPokerStore& saves,
                                               TableSession::Services services)
{
    if (!saves.game()) return nullptr;
    auto session = TableSession::resume(scheduler, *saves.game(), services);
    // Resuming can fail and give null; the caller gets that null, and the save is left as it was.
    if (session) session->autosaveStore = &saves;
    return session;
}

std::shared_ptr<TableSession> startWatchedTable(Scheduler& scheduler, const PokerTableChoice& choice,
                                                std::optional<std::uint64_t> seed, TableSession::Services services)
{
    const GameMode mode = choice.mode();
    // This number only picks the players. The session below gets the caller's seed as given, so
    // with none it is not tied to the number drawn here.
    const std::uint64_t s = seed ? *seed : SystemGenerator().next();
    // Zero is replaced by 1, so seeds 0 and 1 pick the same players.
    SeededGenerator pick(s == 0 ? 1 : s);
    auto players = pickSeeded(mode.players(), {}, mode.startingStack(), pick);
    auto session = TableSession::create(scheduler, mode, std::move(players), false, seed, services);
    session->setWatch(std::make_shared<WatchPlay>());
    return session;
}

std::string savedGameLine(const SavedPokerStore& store)
{
    if (!store.game()) return {};
    // Made from the game's mode rather than its stored summary, which an older version wrote in
    // the language of the moment it was saved.
    const auto& g = *store.game();
    return g.mode.title() + " · " + trf("Hand %lld", {static_cast<long long>(g.handNumber)});
}

std::string leaveWarning(const TableSession& table)
{
    // Asked first because a watched table has no store and would otherwise be reported as a lost
    // game.
    if (table.watch()) return {};
    // A store alone is not enough: until the table has a saved game, there is nothing for Continue
    // to pick up.
    if (table.autosaveStore && table.savedGame()) return "Your game is kept: Continue in the poker room picks it up.";
    return "Your game will be lost.";
}

} // namespace parlorix
