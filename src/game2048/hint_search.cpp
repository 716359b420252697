#include "game2048/hint_search.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace parlorix::hint2048 {

namespace {

constexpr int kMaxCells = 25;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct SpawnChoice {
    std::uint8_t exponent;
    double weight;
};
constexpr std::array<SpawnChoice, 2> kSpawns{SpawnChoice{1, 0.9}, SpawnChoice{2, 0.1}};

// The search evaluates thousands of lines per call; the powers are taken from tables filled
// with the same std::pow results the formula names, so the values are unchanged. Exponents
// from a real board stay far below the table's end (merges in the search add at most three).
constexpr std::size_t kPowerTableSize = 72;
struct PowerTables {
    std::array<double, kPowerTableSize> p35{};
    std::array<double, kPowerTableSize> p4{};
    PowerTables()
    {
        for (std::size_t e = 0; e < kPowerTableSize; ++e) {
            p35[e] = std::pow(static_cast<double>(e), 3.5);
            p4[e] = std::pow(static_cast<double>(e), 4.0);
        }
    }
};
const PowerTables& powers()
{
    static const PowerTables tables;
    return tables;
}

inline double power35(const PowerTables& p, std::size_t e)
{
    return e < kPowerTableSize ? p.p35[e] : std::pow(static_cast<double>(e), 3.5);
}
inline double power4(const PowerTables& p, std::size_t e)
{
    return e < kPowerTableSize ? p.p4[e] : std::pow(static_cast<double>(e), 4.0);
}

// A board on the stack: the search copies boards at every node. Exponents are clamped to
// kMaxInputExponent on the way in so merges never leave the byte.
constexpr int kMaxInputExponent = 63;
struct Grid {
    std::array<std::uint8_t, kMaxCells> cells{};
    friend bool operator==(const Grid&, const Grid&) = default;
};

// The heuristic of one line. N is the line length when known at compile time (the search's
// 4 and 5, which the compiler unrolls), 0 for a length given at run time.
template <int N, typename E>
double lineScore(const E* line, int length = N)
{
    const PowerTables& p = powers();
    const int n = N > 0 ? N : length;
    int empty = 0;
    double powerSum = 0.0;
    int merges = 0;
    int previous = -1;
    int run = 0;
    double rising = 0.0;
    double falling = 0.0;
    for (int i = 0; i < n; ++i) {
        const auto e = static_cast<std::size_t>(line[i]);
        powerSum += power35(p, e);
        if (e == 0) {
            ++empty;
        } else {
            // Runs of equal tiles, gaps ignored: 2 0 2 is a run of two.
            if (static_cast<int>(e) == previous) {
                ++run;
            } else if (run > 0) {
                merges += run + 1;
                run = 0;
            }
            previous = static_cast<int>(e);
        }
        if (i + 1 < n) {
            const auto b = static_cast<std::size_t>(line[i + 1]);
            if (e > b) {
                falling += power4(p, e) - power4(p, b);
            } else {
                rising += power4(p, b) - power4(p, e);
            }
        }
    }
    if (run > 0) {
        merges += run + 1;
    }
    const double penalty = 47.0 * std::min(rising, falling);
    return 200000.0 + 270.0 * empty + 700.0 * merges - penalty - 11.0 * powerSum;
}

// Cell index of position j of line l for each direction.
template <int N>
struct LineIndex {
    std::array<std::array<std::array<std::uint8_t, N>, N>, 4> at{};
    constexpr LineIndex()
    {
        for (int l = 0; l < N; ++l) {
            for (int j = 0; j < N; ++j) {
                at[0][l][j] = static_cast<std::uint8_t>(j * N + l);
                at[1][l][j] = static_cast<std::uint8_t>((N - 1 - j) * N + l);
                at[2][l][j] = static_cast<std::uint8_t>(l * N + j);
                at[3][l][j] = static_cast<std::uint8_t>(l * N + (N - 1 - j));
            }
        }
    }
};
template <int N>
inline constexpr LineIndex<N> kLineIndex{};

// Every line of exponents below 16 scored in advance, indexed by its exponents packed four
// bits each: a leaf then costs table reads instead of powers. Built once, on first use, from
// the same lineScore, so the values are identical; lines with larger tiles are scored
// directly.
template <int N>
struct LineTable {
    std::vector<double> values;
    LineTable() : values(std::size_t{1} << (4 * N))
    {
        std::array<std::uint8_t, N> line{};
        for (std::size_t key = 0; key < values.size(); ++key) {
            for (int i = 0; i < N; ++i) {
                line[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((key >> (4 * i)) & 15u);
            }
            values[key] = lineScore<N>(line.data());
        }
    }
};
template <int N>
const LineTable<N>& lineTable()
{
    static const LineTable<N> table;
    return table;
}

template <int N>
double lineAt(const LineTable<N>& table, const Grid& g, int start, int stride)
{
    std::array<std::uint8_t, N> line{};
    unsigned key = 0;
    unsigned high = 0;
    for (int i = 0; i < N; ++i) {
        const std::uint8_t e = g.cells[static_cast<std::size_t>(start + i * stride)];
        line[static_cast<std::size_t>(i)] = e;
        key |= static_cast<unsigned>(e) << (4 * i);
        high |= e;
    }
    return high < 16 ? table.values[key] : lineScore<N>(line.data());
}

template <int N>
double gridValue(const Grid& g)
{
    const LineTable<N>& table = lineTable<N>();
    double sum = 0.0;
    for (int r = 0; r < N; ++r) {
        sum += lineAt<N>(table, g, r * N, 1);
    }
    for (int c = 0; c < N; ++c) {
        sum += lineAt<N>(table, g, c, N);
    }
    return sum;
}

// Slides into out; false when nothing changed.
template <int N>
bool slideInto(const Grid& g, int direction, Grid& out)
{
    const auto& index = kLineIndex<N>.at[static_cast<std::size_t>(direction)];
    out = g;
    bool changed = false;
    for (int l = 0; l < N; ++l) {
        const auto& cells = index[static_cast<std::size_t>(l)];
        std::array<std::uint8_t, N> tiles{};
        int count = 0;
        for (int j = 0; j < N; ++j) {
            const std::uint8_t e = g.cells[cells[static_cast<std::size_t>(j)]];
            if (e != 0) {
                tiles[static_cast<std::size_t>(count++)] = e;
            }
        }
        std::array<std::uint8_t, N> result{};
        int p = 0;
        for (int k = 0; k < count;) {
            const std::uint8_t e = tiles[static_cast<std::size_t>(k)];
            if (k + 1 < count && tiles[static_cast<std::size_t>(k + 1)] == e) {
                result[static_cast<std::size_t>(p++)] = static_cast<std::uint8_t>(e + 1);
                k += 2;
            } else {
                result[static_cast<std::size_t>(p++)] = e;
                k += 1;
            }
        }
        for (int j = 0; j < N; ++j) {
            const std::uint8_t cell = cells[static_cast<std::size_t>(j)];
            changed = changed || out.cells[cell] != result[static_cast<std::size_t>(j)];
            out.cells[cell] = result[static_cast<std::size_t>(j)];
        }
    }
    return changed;
}

template <int N>
double chance(const Grid& g, int depth)
{
    std::array<std::uint8_t, N * N> empties{};
    int count = 0;
    for (int i = 0; i < N * N; ++i) {
        if (g.cells[static_cast<std::size_t>(i)] == 0) {
            empties[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(i);
        }
    }
    if (count == 0) {
        return gridValue<N>(g);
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
                if (!slideInto<N>(placed, d, next)) {
                    continue;
                }
                const double v = depth >= 1 ? chance<N>(next, depth - 1) : gridValue<N>(next);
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

Grid toGrid(const SearchBoard& board)
{
    Grid g;
    for (std::size_t i = 0; i < board.size() && i < g.cells.size(); ++i) {
        g.cells[i] = static_cast<std::uint8_t>(std::clamp(board[i], 0, kMaxInputExponent));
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

template <int N>
std::optional<Game2048::Direction> bestOf(const Grid& board)
{
    std::optional<Game2048::Direction> choice;
    double best = -kInfinity;
    Grid next;
    for (int d = 0; d < 4; ++d) {
        if (!slideInto<N>(board, d, next)) {
            continue;
        }
        const double v = chance<N>(next, 1);
        // The first direction that moves is taken; a later one only when strictly better.
        const bool take = choice ? v > best : v != -kInfinity;
        if (take) {
            choice = Game2048::allDirections[static_cast<std::size_t>(d)];
            best = v;
        }
    }
    return choice;
}

} // namespace

std::optional<Game2048::Direction> bestDirection(const Game2048& game)
{
    const int n = static_cast<int>(game.size);
    const SearchBoard exponents = game.exponentGrid();
    if (!supportedSide(n, exponents)) {
        return std::nullopt;
    }
    const Grid board = toGrid(exponents);
    return n == 5 ? bestOf<5>(board) : bestOf<4>(board);
}

void prepareTables()
{
    lineTable<4>();
    lineTable<5>();
}

std::optional<SearchBoard> slideGrid(const SearchBoard& board, int size, Game2048::Direction direction)
{
    if (!supportedSide(size, board)) {
        return std::nullopt;
    }
    Grid next;
    const Grid g = toGrid(board);
    const int d = static_cast<int>(direction);
    if (!(size == 5 ? slideInto<5>(g, d, next) : slideInto<4>(g, d, next))) {
        return std::nullopt;
    }
    return fromGrid(next, size);
}

double chanceValue(const SearchBoard& board, int size, int depth)
{
    if (!supportedSide(size, board)) {
        return 0.0;
    }
    return size == 5 ? chance<5>(toGrid(board), depth) : chance<4>(toGrid(board), depth);
}

double boardValue(const SearchBoard& board, int size)
{
    if (!supportedSide(size, board)) {
        return 0.0;
    }
    return size == 5 ? gridValue<5>(toGrid(board)) : gridValue<4>(toGrid(board));
}

double lineValue(std::span<const int> line)
{
    return lineScore<0>(line.data(), static_cast<int>(line.size()));
}

} // namespace parlorix::hint2048
