/*
 * Turns a flat list of cell values into a game and back, so tests can compare boards whatever
 * order the tiles are listed in.
 */
#include "board_fixture.hpp"

namespace parlorix::testing2048 {

Game2048 boardOf(std::int64_t size, const std::vector<std::int64_t>& values, std::uint64_t rng)
{
    Game2048 game;
    game.size = size;
    game.rng = rng;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(values.size()); ++i) {
        if (values[static_cast<std::size_t>(i)] != 0) {
            // On a size of 4, index 6 becomes row 1, column 2. Empty cells use up no identifier.
            game.tiles.push_back(
                Game2048::Tile{game.nextID++, values[static_cast<std::size_t>(i)], i / size, i % size});
        }
    }
    return game;
}

std::vector<std::int64_t> valuesOf(const Game2048& game)
{
    std::vector<std::int64_t> values(static_cast<std::size_t>(game.size * game.size), 0);
    for (const auto& t : game.tiles) {
        values[static_cast<std::size_t>(t.row * game.size + t.col)] = t.value;
    }
    return values;
}

} // namespace parlorix::testing2048
