#pragma once

#include "core/scheduler.hpp"
#include "poker/game_mode.hpp"
#include "table/table_session.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace parlorix {

class SavedPokerStore;

// A Hold'em table against computer players as the poker room sets it up: a sit-and-go in one
// of its structures or a cash table, with a number of seats. The computers' level is the
// settings' difficulty, which the session reads itself.
struct PokerTableChoice {
    enum class Format { sitAndGo, cash };
    Format format = Format::sitAndGo;
    TournamentStructure structure = TournamentStructure::standard;
    std::int64_t seats = 6;

    static constexpr std::int64_t kMinSeats = 2;
    static constexpr std::int64_t kMaxSeats = 9;

    // The seat count held to the table's range.
    GameMode mode() const;
    friend bool operator==(const PokerTableChoice&, const PokerTableChoice&) = default;
};

// "sng" or "cash"; anything else gives none. Structures use their stored names.
std::optional<PokerTableChoice::Format> pokerFormatFromRaw(std::string_view raw);

// Starting a new table over a saved game replaces that game: the room asks first.
bool startWouldReplaceSave(const SavedPokerStore& store);

// The player against computers; every hand is saved into `saves` so "Continue" can resume it.
std::shared_ptr<TableSession> startSoloTable(Scheduler& scheduler, const PokerTableChoice& choice,
                                             SavedPokerStore& saves,
                                             std::optional<std::uint64_t> seed = std::nullopt,
                                             TableSession::Services services = TableSession::Services::shared());
// The saved game, resumed and saved again as it goes on; none when there is no sound save.
std::shared_ptr<TableSession> resumeSavedTable(Scheduler& scheduler, SavedPokerStore& saves,
                                               TableSession::Services services = TableSession::Services::shared());
// Computer players alone, for the person to watch: paced by a watch controller and never saved.
std::shared_ptr<TableSession> startWatchedTable(Scheduler& scheduler, const PokerTableChoice& choice,
                                                std::optional<std::uint64_t> seed = std::nullopt,
                                                TableSession::Services services = TableSession::Services::shared());

// The leave question's message (English) for a table the poker room opened, as it stands:
// nothing for a watcher, who leaves nothing behind; the game kept for "Continue" once a hand
// has finished and been saved; else the game lost.
std::string leaveWarning(const TableSession& table);

// One line about the saved game for the "Continue" tile: the table's title and its hand.
std::string savedGameLine(const SavedPokerStore& store);

} // namespace parlorix
