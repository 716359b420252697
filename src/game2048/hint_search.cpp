#include "game2048/hint_search.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace parlorix::hint2048 {

namespace {

constexpr int kMaxCells = 25;
constexpr int kMaxSide = 5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct SpawnChoice {
    std::uint8_t exponent;
    double weight;
};
constexpr std::array<SpawnChoice, 2> kSpawns{SpawnChoice{1, 0.9}, SpawnChoice{2, 0.1}};

// The search evaluates thousands of lines per call; the powers are taken from tables filled
// with the same std::pow results the formula names, so the values are unchanged.
struct PowerTables {
    std::array<double, 64> p35{};
    std::array<double, 64> p4{};
    PowerTables()
    {
        for (int e = 0; e < 64; ++e) {
            p35[static_cast<std::size_t>(e)] = std::pow(static_cast<double>(e), 3.5);
            p4[static_cast<std::size_t>(e)] = std::pow(static_cast<double>(e), 4.0);
        }
    }
};
const PowerTables& powers()
{
    static const PowerTables tables;
    return tables;
}

// A board on the stack: the search copies boards at every node.
struct Grid {
    std::array<std::uint8_t, kMaxCells> cells{};
    friend bool operator==(const Grid&, const Grid&) = default;
};

// Cell index of position j of line l for each direction, per side length.
struct LineIndex {
    std::array<std::array<std::array<std::uint8_t, kMaxSide>, kMaxSide>, 4> at{};
    explicit LineIndex(int n)
    {
        for (int l = 0; l < n; ++l) {
            for (int j = 0; j < n; ++j) {
                at[0][l][j] = static_cast<std::uint8_t>(j * n + l);
                at[1][l][j] = static_cast<std::uint8_t>((n - 1 - j) * n + l);
                at[2][l][j] = static_cast<std::uint8_t>(l * n + j);
                at[3][l][j] = static_cast<std::uint8_t>(l * n + (n - 1 - j));
            }
        }
    }
};
const LineIndex& lineIndex(int n)
{
    static const LineIndex four(4);
    static const LineIndex five(5);
    return n == 5 ? five : four;
}

template <typename E>
double lineScore(const E* line, int n)
{
    const PowerTables& p = powers();
    int empty = 0;
    double powerSum = 0.0;
    for (int i = 0; i < n; ++i) {
        const auto e = static_cast<std::size_t>(line[i]);
        if (e == 0) {
            ++empty;
        }
        powerSum += e < 64 ? p.p35[e] : std::pow(static_cast<double>(e), 3.5);
    }

    // Runs of equal neighbours, gaps ignored: 2 0 2 is a run of two.
    int merges = 0;
    int previous = -1;
    int run = 0;
    for (int i = 0; i < n; ++i) {
        const int e = static_cast<int>(line[i]);
        if (e == 0) {
            continue;
        }
        if (e == previous) {
            ++run;
        } else if (run > 0) {
            merges += run + 1;
            run = 0;
        }
        previous = e;
    }
    if (run > 0) {
        merges += run + 1;
    }

    double rising = 0.0;
    double falling = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const auto a = static_cast<std::size_t>(line[i]);
        const auto b = static_cast<std::size_t>(line[i + 1]);
        const double pa = a < 64 ? p.p4[a] : std::pow(static_cast<double>(a), 4.0);
        const double pb = b < 64 ? p.p4[b] : std::pow(static_cast<double>(b), 4.0);
        if (a > b) {
            falling += pa - pb;
        } else {
            rising += pb - pa;
        }
    }
    const double penalty = 47.0 * std::min(rising, falling);
    return 200000.0 + 270.0 * empty + 700.0 * merges - penalty - 11.0 * powerSum;
}

double gridValue(const Grid& g, int n)
{
    double sum = 0.0;
    std::array<std::uint8_t, kMaxSide> line{};
    for (int r = 0; r < n; ++r) {
        sum += lineScore(&g.cells[static_cast<std::size_t>(r * n)], n);
    }
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            line[static_cast<std::size_t>(r)] = g.cells[static_cast<std::size_t>(r * n + c)];
        }
        sum += lineScore(line.data(), n);
    }
    return sum;
}

// Slides into out; false when nothing changed.
bool slideInto(const Grid& g, int n, int direction, Grid& out)
{
    const auto& index = lineIndex(n).at[static_cast<std::size_t>(direction)];
    out = g;
    for (int l = 0; l < n; ++l) {
        const auto& cells = index[static_cast<std::size_t>(l)];
        std::array<std::uint8_t, kMaxSide> tiles{};
        int count = 0;
        for (int j = 0; j < n; ++j) {
            const std::uint8_t e = g.cells[cells[static_cast<std::size_t>(j)]];
            if (e != 0) {
                tiles[static_cast<std::size_t>(count++)] = e;
            }
        }
        int p = 0;
        for (int k = 0; k < count;) {
            const std::uint8_t e = tiles[static_cast<std::size_t>(k)];
            if (k + 1 < count && tiles[static_cast<std::size_t>(k + 1)] == e) {
                out.cells[cells[static_cast<std::size_t>(p++)]] = static_cast<std::uint8_t>(e + 1);
                k += 2;
            } else {
                out.cells[cells[static_cast<std::size_t>(p++)]] = e;
                k += 1;
            }
        }
        for (; p < n; ++p) {
            out.cells[cells[static_cast<std::size_t>(p)]] = 0;
        }
    }
    return !(out == g);
}

double chance(const Grid& g, int n, int depth)
{
    std::array<std::uint8_t, kMaxCells> empties{};
    int count = 0;
    for (int i = 0; i < n * n; ++i) {
        if (g.cells[static_cast<std::size_t>(i)] == 0) {
            empties[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(i);
        }
    }
    if (count == 0) {
        return gridValue(g, n);
    }
    const int k = std::min(kSampledCells, count);
    const int step = count / k;
    double sum = 0.0;
    Grid next;
    for (int s = 0; s < k; ++s) {
        const std::uint8_t cell = empties[static_cast<std::size_t>(s * step)];
        for (const SpawnChoice& spawn : kSpawns) {
            Grid placed = g;
            placed.cells[cell] = spawn.exponent;
            double best = -kInfinity;
            for (int d = 0; d < 4; ++d) {
                if (!slideInto(placed, n, d, next)) {
                    continue;
                }
                const double v = depth >= 1 ? chance(next, n, depth - 1) : gridValue(next, n);
                if (best <= v) {
                    best = v;
                }
            }
            if (best == -kInfinity) {
                best = kDeadSpawn;
            }
            sum += spawn.weight * best;
        }
    }
    return sum / k;
}

Grid toGrid(const SearchBoard& board, int n)
{
    Grid g;
    for (int i = 0; i < n * n && i < static_cast<int>(board.size()); ++i) {
        g.cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(board[static_cast<std::size_t>(i)]);
    }
    return g;
}

SearchBoard fromGrid(const Grid& g, int n)
{
    return SearchBoard(g.cells.begin(), g.cells.begin() + n * n);
}

bool supportedSide(int n, const SearchBoard& board)
{
    return (n == 4 || n == 5) && static_cast<int>(board.size()) == n * n;
}

} // namespace

std::optional<Game2048::Direction> bestDirection(const Game2048& game)
{
    const int n = static_cast<int>(game.size);
    const SearchBoard exponents = game.exponentGrid();
    if (!supportedSide(n, exponents)) {
        return std::nullopt;
    }
    const Grid board = toGrid(exponents, n);
    std::optional<Game2048::Direction> choice;
    double best = -kInfinity;
    Grid next;
    for (int d = 0; d < 4; ++d) {
        if (!slideInto(board, n, d, next)) {
            continue;
        }
        const double v = chance(next, n, 1);
        const bool take = choice ? v > best : v != -kInfinity;
        if (take) {
            choice = Game2048::allDirections[static_cast<std::size_t>(d)];
            best = v;
        }
    }
    return choice;
}

std::optional<SearchBoard> slideGrid(const SearchBoard& board, int size, Game2048::Direction direction)
{
    if (!supportedSide(size, board)) {
        return std::nullopt;
    }
    Grid next;
    if (!slideInto(toGrid(board, size), size, static_cast<int>(direction), next)) {
        return std::nullopt;
    }
    return fromGrid(next, size);
}

double chanceValue(const SearchBoard& board, int size, int depth)
{
    return supportedSide(size, board) ? chance(toGrid(board, size), size, depth) : 0.0;
}

double boardValue(const SearchBoard& board, int size)
{
    return supportedSide(size, board) ? gridValue(toGrid(board, size), size) : 0.0;
}

double lineValue(std::span<const int> line)
{
    return lineScore(line.data(), static_cast<int>(line.size()));
}

} // namespace parlorix::hint2048
