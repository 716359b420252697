/*
 * Holds the board as a list of tiles and lays it out as a grid, indexed row * size + col, whenever
 * a method needs to look up cells. A move takes two calls: slide packs and merges the tiles, and
 * the caller then calls spawn, since slide adds no tile and leaves moveCount alone. Both spawn
 * draws come from rng, so the same state and the same calls give the same game. fromJson checks
 * sizes, positions and values before building a game, because the grid indexing relies on them.
 */
#include "game2048/game2048.hpp"

#include <algorithm>
#include <bit>
#include <limits>

namespace parlorix {

namespace {

// An odd increment and a multiplier one above a multiple of 4 give this linear congruential
// generator its full period of 2^64. Changing either would make stored games continue with
// different tiles.
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull;

struct Cell {
    std::int64_t row;
    std::int64_t col;
};

// Position j of line L, counted from the side the tiles move toward.
Cell lineCell(Game2048::Direction direction, std::int64_t size, std::int64_t line, std::int64_t j)
{
    switch (direction) {
    case Game2048::Direction::up:
        return {j, line};
    case Game2048::Direction::down:
        return {size - 1 - j, line};
    case Game2048::Direction::left:
        return {line, j};
    case Game2048::Direction::right:
        return {line, size - 1 - j};
    }
    return {line, j};
}

// Serves new games only; fromJson rejects a wrong size instead of replacing it.
std::int64_t validSize(std::int64_t size)
{
    return size == 5 ? 5 : 4;
}

} // namespace

std::uint64_t Game2048::generatorStep(std::uint64_t state)
{
    // Unsigned overflow wraps, which supplies the generator's modulus of 2^64.
    return state * kMultiplier + kIncrement;
}

std::uint32_t Game2048::nextDraw()
{
    rng = generatorStep(rng);
    // The top 31 bits are used because the low bits of such a generator repeat quickly; the lowest
    // one merely alternates, which would show in the remainders spawn takes.
    return static_cast<std::uint32_t>(rng >> 33);
}

Game2048 Game2048::newGame(std::int64_t size, std::uint64_t seed)
{
    Game2048 game;
    game.size = validSize(size);
    // Size and generator state must be set before the spawns, which read both. The largest seed
    // wraps to 0, and the step then yields the increment alone.
    game.rng = generatorStep(seed + 1);
    game.spawn();
    game.spawn();
    return game;
}

std::optional<std::int64_t> Game2048::spawn()
{
    std::vector<bool> taken(static_cast<std::size_t>(size * size), false);
    for (const Tile& t : tiles) {
        taken[static_cast<std::size_t>(t.row * size + t.col)] = true;
    }
    std::vector<std::int64_t> empties;
    for (std::int64_t i = 0; i < size * size; ++i) {
        if (!taken[static_cast<std::size_t>(i)]) {
            empties.push_back(i);
        }
    }
    if (empties.empty()) {
        return std::nullopt;
    }
    // The first draw picks the cell and the second the value, an order that replay depends on.
    // With 14 empty cells a draw of 37 picks empties[9], as 37 % 14 is 9; a second draw of 40
    // gives a 4, and 41 gives a 2.
    const std::int64_t cell = empties[nextDraw() % empties.size()];
    const std::int64_t value = nextDraw() % 10 == 0 ? 4 : 2;
    const std::int64_t id = nextID++;
    tiles.push_back(Tile{id, value, cell / size, cell % size});
    return id;
}

std::optional<Game2048::SlideOutcome> Game2048::slide(Direction direction)
{
    std::vector<int> at(static_cast<std::size_t>(size * size), -1);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        at[static_cast<std::size_t>(tiles[i].row * size + tiles[i].col)] = static_cast<int>(i);
    }

    SlideOutcome outcome;
    std::vector<Tile> placed;
    placed.reserve(tiles.size());
    bool changed = false;
    std::vector<Tile> line;
    for (std::int64_t l = 0; l < size; ++l) {
        line.clear();
        for (std::int64_t j = 0; j < size; ++j) {
            const Cell c = lineCell(direction, size, l, j);
            const int index = at[static_cast<std::size_t>(c.row * size + c.col)];
            if (index >= 0) {
                line.push_back(tiles[static_cast<std::size_t>(index)]);
            }
        }
        // p is the next place to fill and k the next tile to read, both counted from the side the
        // tiles move toward.
        std::int64_t p = 0;
        for (std::size_t k = 0; k < line.size();) {
            const Cell target = lineCell(direction, size, l, p);
            Tile survivor = line[k];
            // Stepping over both tiles keeps a merged tile from merging again in the same slide: 2
            // 2 4 becomes 4 4, not 8, and 2 2 2 becomes 4 2. The tile nearer the side survives and
            // keeps its identifier.
            if (k + 1 < line.size() && line[k + 1].value == survivor.value) {
                const std::int64_t v = survivor.value;
                survivor.value = 2 * v;
                outcome.gained += 2 * v;
                outcome.merged.push_back(survivor.id);
                outcome.biggestMerge = std::max(outcome.biggestMerge, 2 * v);
                outcome.ghosts.push_back(Tile{line[k + 1].id, v, target.row, target.col});
                // Set here because a survivor already at the side does not move, so the position
                // test below would miss the merge.
                changed = true;
                k += 2;
            } else {
                k += 1;
            }
            if (survivor.row != target.row || survivor.col != target.col) {
                changed = true;
            }
            survivor.row = target.row;
            survivor.col = target.col;
            placed.push_back(survivor);
            ++p;
        }
    }
    if (!changed) {
        return std::nullopt;
    }
    // Only now does the game change. The tiles end up in the order the lines were read, and that
    // order counts when two games are compared with ==.
    tiles = std::move(placed);
    score += outcome.gained;
    // The flag is only set here, not cleared, so it stays true for later moves.
    if (largestTile() >= kTarget) {
        reachedTarget = true;
    }
    return outcome;
}

bool Game2048::isOver() const
{
    if (static_cast<std::int64_t>(tiles.size()) < size * size) {
        return false;
    }
    std::vector<std::int64_t> values(static_cast<std::size_t>(size * size), 0);
    for (const Tile& t : tiles) {
        values[static_cast<std::size_t>(t.row * size + t.col)] = t.value;
    }
    // Looking right and down is enough: each neighbouring pair is met once, from its left or upper
    // cell.
    for (std::int64_t r = 0; r < size; ++r) {
        for (std::int64_t c = 0; c < size; ++c) {
            const std::int64_t v = values[static_cast<std::size_t>(r * size + c)];
            if (c + 1 < size && values[static_cast<std::size_t>(r * size + c + 1)] == v) {
                return false;
            }
            if (r + 1 < size && values[static_cast<std::size_t>((r + 1) * size + c)] == v) {
                return false;
            }
        }
    }
    return true;
}

std::int64_t Game2048::largestTile() const
{
    std::int64_t best = 0;
    for (const Tile& t : tiles) {
        best = std::max(best, t.value);
    }
    return best;
}

std::vector<int> Game2048::exponentGrid() const
{
    std::vector<int> grid(static_cast<std::size_t>(size * size), 0);
    for (const Tile& t : tiles) {
        // For a power of two the trailing zero bits are its logarithm: 8 gives 3. The smallest
        // tile, 2, gives 1, leaving 0 free for empty cells.
        grid[static_cast<std::size_t>(t.row * size + t.col)] =
            std::countr_zero(static_cast<std::uint64_t>(t.value));
    }
    return grid;
}

Json Game2048::toJson() const
{
    Json list = Json::array();
    for (const Tile& t : tiles) {
        list.push_back(Json{{"id", t.id}, {"value", t.value}, {"row", t.row}, {"col", t.col}});
    }
    return Json{{"size", size},       {"tiles", std::move(list)},   {"score", score},
                {"moveCount", moveCount}, {"nextID", nextID},       {"rng", rng},
                {"reachedTarget", reachedTarget}};
}

Game2048 Game2048::fromJson(const Json& json)
{
    json::requireObject(json);
    Game2048 game;
    game.size = json::integerMember<std::int64_t>(json, "size");
    if (game.size != 4 && game.size != 5) {
        throw DecodeError("board size must be 4 or 5");
    }
    game.score = json::integerInRange<std::int64_t>(json::member(json, "score"), 0,
                                                    std::numeric_limits<std::int64_t>::max());
    game.moveCount = json::integerInRange<std::int64_t>(
        json::member(json, "moveCount"), 0, std::numeric_limits<std::int64_t>::max());
    // Read before the tiles, whose identifiers must lie below it so that the next spawn cannot
    // repeat one.
    game.nextID = json::integerInRange<std::int64_t>(json::member(json, "nextID"), 1,
                                                     std::numeric_limits<std::int64_t>::max());
    // The generator state is a full 64-bit number: a value read through a double would
    // silently change every later spawn, so only an exact integer is taken.
    const Json& rng = json::member(json, "rng");
    // A Json value built from a signed number is not marked unsigned, so non-negative signed
    // integers are accepted too.
    if (!rng.is_number_unsigned() && !(rng.is_number_integer() && rng.get<std::int64_t>() >= 0)) {
        throw DecodeError("generator state must be an unsigned integer");
    }
    game.rng = rng.get<std::uint64_t>();
    game.reachedTarget = json::boolean(json::member(json, "reachedTarget"));

    const Json& list = json::member(json, "tiles");
    json::requireArray(list);
    const std::int64_t cells = game.size * game.size;
    if (static_cast<std::int64_t>(list.size()) > cells) {
        throw DecodeError("more tiles than cells");
    }
    // No tile can exceed 2^(cells + 1): every merge needs the board to have held its halves.
    const std::int64_t maxValue = std::int64_t{1} << (cells + 1);
    std::vector<bool> taken(static_cast<std::size_t>(cells), false);
    for (const Json& item : list) {
        Tile t;
        t.id = json::integerInRange<std::int64_t>(json::member(item, "id"), 1, game.nextID - 1);
        // The upper limit is 131072 on a 4 by 4 board and 67108864 on a 5 by 5 one.
        t.value = json::integerInRange<std::int64_t>(json::member(item, "value"), 2, maxValue);
        if (!std::has_single_bit(static_cast<std::uint64_t>(t.value))) {
            throw DecodeError("tile value must be a power of two");
        }
        t.row = json::integerInRange<std::int64_t>(json::member(item, "row"), 0, game.size - 1);
        t.col = json::integerInRange<std::int64_t>(json::member(item, "col"), 0, game.size - 1);
        // Row and column have passed their range checks, so the index stays inside taken.
        const auto cell = static_cast<std::size_t>(t.row * game.size + t.col);
        if (taken[cell]) {
            throw DecodeError("two tiles on one cell");
        }
        taken[cell] = true;
        for (const Tile& other : game.tiles) {
            if (other.id == t.id) {
                throw DecodeError("tile identifier used twice");
            }
        }
        game.tiles.push_back(t);
    }
    return game;
}

std::string Game2048::encode() const
{
    return json::dump(toJson());
}

std::optional<Game2048> Game2048::decode(std::string_view text)
{
    return json::decodeText(text, [](const Json& j) { return fromJson(j); });
}

} // namespace parlorix
