#pragma once

#include "core/json_support.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// The rules of 2048 on a square board of 4 × 4 or 5 × 5 cells. A plain value with its own
// seeded generator, so a stored game restores and replays exactly. The rules know nothing of
// cards: the screen draws each tile as one.
struct Game2048 {
    enum class Direction : std::uint8_t { up, down, left, right };
    // The order the hint search tries them in, and in which ties are broken.
    static constexpr std::array<Direction, 4> allDirections{Direction::up, Direction::down,
                                                            Direction::left, Direction::right};

    struct Tile {
        std::int64_t id = 0;
        std::int64_t value = 2;
        std::int64_t row = 0;
        std::int64_t col = 0;
        friend bool operator==(const Tile&, const Tile&) = default;
    };

    // What a slide that changed the board did, for the screen's animation and the feedback.
    struct SlideOutcome {
        // One per merge: the absorbed tile with its old value, placed on the merge cell.
        std::vector<Tile> ghosts;
        // The survivors of merges (their values doubled).
        std::vector<std::int64_t> merged;
        // Left empty by the slide; the session puts the tile it spawns afterwards here.
        std::optional<std::int64_t> spawned;
        std::int64_t gained = 0;
        std::int64_t biggestMerge = 0;
    };

    static constexpr std::int64_t kTarget = 2048;

    std::int64_t size = 4;
    std::vector<Tile> tiles;
    std::int64_t score = 0;
    std::int64_t moveCount = 0;
    std::int64_t nextID = 1;
    std::uint64_t rng = 0;
    bool reachedTarget = false;

    friend bool operator==(const Game2048&, const Game2048&) = default;

    // An empty board of the given size (4 or 5; anything else is taken as 4) with two tiles
    // spawned from the seeded generator.
    static Game2048 newGame(std::int64_t size, std::uint64_t seed);

    // One new tile (9 in 10 a 2, else a 4) on an empty cell; nothing on a full board, and then
    // the generator does not advance either.
    std::optional<std::int64_t> spawn();
    // Moves and merges every tile toward the side; nothing, and no change at all, when no tile
    // would move or merge.
    std::optional<SlideOutcome> slide(Direction direction);

    bool isOver() const;
    std::int64_t largestTile() const;
    // Row by row, the base-2 logarithm of each cell's value, 0 for an empty cell.
    std::vector<int> exponentGrid() const;

    // Advances the generator one step and gives the draw (0 to 2^31 − 1).
    std::uint32_t nextDraw();
    static std::uint64_t generatorStep(std::uint64_t state);

    // The stored form: one JSON object with the fields' names as keys. "rng" is written as an
    // exact unsigned integer.
    Json toJson() const;
    // Throws DecodeError when a key is missing or of the wrong type, or when the position is
    // not one the rules can reach a valid state from (wrong size, tiles off the board or on
    // one cell, values that are not powers of two, reused identifiers).
    static Game2048 fromJson(const Json& json);
    std::string encode() const;
    static std::optional<Game2048> decode(std::string_view text);
};

} // namespace parlorix
