/*
 * Implements the rules of FreeCell on a compact position: dealing, testing and making moves,
 * choosing hints and tap targets, and saving and loading. Moves are plain values; isLegal judges
 * them and apply is the step that carries them out, refusing what isLegal refuses. legalMoves
 * repeats those rules over cached sizes for the solver, so a change to one must be made in the
 * other. The foundations are stored as counts, which also makes each count the rank index of the
 * next card its suit needs.
 */
#include "solitaire/freecell.hpp"

#include "solitaire/freecell_solver.hpp"

#include <algorithm>

namespace parlorix {

namespace {
using Kind = FreeCell::Move::Kind;
// Moves read by freeCellMoveFromJson may hold any pile from -100 to 100, so indices are tested
// with these two before they reach an array.
bool validFreeCellColumn(int i) { return i >= 0 && i < 8; }
bool validCell(int i) { return i >= 0 && i < 4; }
} // namespace

FreeCell FreeCell::newGame(std::uint64_t seed, Variant)
{
    // Folds any seed into deal numbers 1 to 999999. Seed 1000001 gives deal 1, and so does
    // 2000000, whose remainder 0 is replaced by 1.
    auto n = static_cast<std::uint32_t>(seed % 1000000);
    return deal(n == 0 ? 1 : n);
}

// Draws cards from a shrinking deck with a fixed generator, so a number gives the same layout each
// time. The constants and the order of steps must not change, or saved deal numbers and
// winnableTable would mean other games.
FreeCell FreeCell::deal(std::uint32_t number)
{
    std::array<int, 52> deck{};
    for (int i = 0; i < 52; ++i) {
        deck[static_cast<std::size_t>(i)] = i;
    }
    FreeCell g;
    std::uint32_t x = number;
    int left = 52;
    int k = 0;
    while (left > 0) {
        // Relies on unsigned 32-bit wraparound. For deal 1, x becomes 2745024, the shift gives r =
        // 41, and 41 % 52 picks deck entry 41.
        x = x * 214013u + 2531011u;
        const int r = static_cast<int>((x >> 16) & 0x7FFF);
        const int j = r % left;
        const int a = deck[static_cast<std::size_t>(j)];
        // The deck counts through the four suits within each rank, while a stored card is suit ×
        // 13 + rank index. Entry 41 has rank index 10 and suit 1, so it becomes card 23. Dealing
        // in turn over eight columns gives the first four 7 cards and the others 6.
        g.columns.push(k % 8, static_cast<std::uint8_t>(a / 4 + (a % 4) * 13));
        // The last undealt card fills the gap, so entries 0 to left - 1 are the cards still to be
        // dealt.
        deck[static_cast<std::size_t>(j)] = deck[static_cast<std::size_t>(left - 1)];
        --left;
        ++k;
    }
    return g;
}

std::uint64_t FreeCell::winnableSeed(Variant, std::int64_t index)
{
    const auto& table = winnableTable();
    return table[wrapIndex(index, table.size())];
}

// Built on the first call and then shared by reference. Leaving out twelve of 1512 deals gives
// 1500 entries in rising order, so position 137 holds deal 138 and position 138 holds deal 140.
const std::vector<std::uint64_t>& FreeCell::winnableTable()
{
    // Deals 1 to 1512 but for the twelve the solver cannot win at weight 3 within 100000.
    static const std::vector<std::uint64_t> table = [] {
        const std::set<std::uint64_t> lost = {139, 159, 175, 266, 657, 739, 857, 1218, 1240, 1299, 1329, 1464};
        std::vector<std::uint64_t> t;
        for (std::uint64_t n = 1; n <= 1512; ++n) {
            if (!lost.contains(n)) {
                t.push_back(n);
            }
        }
        return t;
    }();
    return table;
}

std::optional<std::vector<FreeCell::Move>> FreeCell::solve(const FreeCell& game, int budget)
{
    // The weight 3 is the one the winnable table was made with; with another weight the table
    // would no longer describe what this solver can win.
    return FreeCellSolver::solve(game, budget, 3).planOrNone();
}

// Same search as solve, but it returns the full outcome instead of just a plan and can be given a
// stop flag.
SolveOutcome<FreeCell::Move> FreeCell::search(const FreeCell& game, int budget, const StopFlag* stop)
{
    return FreeCellSolver::solve(game, budget, 3, stop);
}

bool FreeCell::isWon() const
{
    return std::all_of(found.begin(), found.end(), [](std::uint8_t f) { return f == 13; });
}

// An empty column takes any card; otherwise colours must alternate and ranks fall by one. Card 5
// (black, rank index 5) fits on card 19 (red, rank index 6).
bool FreeCell::canPlace(std::uint8_t card, int column) const
{
    if (columns.empty(column)) {
        return true;
    }
    const std::uint8_t top = columns.top(column);
    return redOf(top) != redOf(card) && rankIndex(top) == rankIndex(card) + 1;
}

// Checks neighbouring pairs from the top card down, where depth 1 is the top. A single card is a
// run, and a count beyond the column's size is refused before any card is read.
bool FreeCell::isRun(int column, int count) const
{
    if (count < 1 || columns.size(column) < count) {
        return false;
    }
    for (int d = 1; d < count; ++d) {
        const std::uint8_t upper = columns.fromTop(column, d);
        const std::uint8_t lower = columns.fromTop(column, d + 1);
        if (redOf(upper) == redOf(lower) || rankIndex(lower) != rankIndex(upper) + 1) {
            return false;
        }
    }
    return true;
}

int FreeCell::freeCellCount() const
{
    return static_cast<int>(std::count(cells.begin(), cells.end(), kEmpty));
}

int FreeCell::emptyColumnCount() const
{
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        n += columns.empty(i) ? 1 : 0;
    }
    return n;
}

// Each spare empty column doubles what the free cells allow. With 2 free cells and 2 empty
// columns, 3 << 2 = 12 cards may go onto a filled column, but 3 << 1 = 6 into an empty one, since
// the target cannot also serve as storage.
int FreeCell::capacity(int to) const
{
    int e = emptyColumnCount();
    if (columns.empty(to)) {
        --e;
    }
    return (freeCellCount() + 1) << e;
}

// The tests in each case run from left to right as guards: pile ranges first, then emptiness, then
// the card itself.
bool FreeCell::isLegal(const Move& m) const
{
    switch (m.kind) {
    case Kind::toCell:
        return validFreeCellColumn(m.a) && !columns.empty(m.a) && freeCellCount() > 0;
    case Kind::cellToColumn:
        return validCell(m.a) && validFreeCellColumn(m.c) && cells[static_cast<std::size_t>(m.a)] != kEmpty &&
               canPlace(cells[static_cast<std::size_t>(m.a)], m.c);
    // isRun has to come before fromTop, because it proves that the column holds m.b cards. Moving
    // a whole column into an empty one is legal here, although legalMoves does not offer it.
    case Kind::columnToColumn:
        return validFreeCellColumn(m.a) && validFreeCellColumn(m.c) && m.a != m.c && m.b >= 1 && isRun(m.a, m.b) &&
               capacity(m.c) >= m.b && canPlace(columns.fromTop(m.a, m.b), m.c);
    case Kind::columnToFoundation:
        return validFreeCellColumn(m.a) && !columns.empty(m.a) && canGoHome(columns.top(m.a));
    case Kind::cellToFoundation:
        return validCell(m.a) && cells[static_cast<std::size_t>(m.a)] != kEmpty &&
               canGoHome(cells[static_cast<std::size_t>(m.a)]);
    }
    return false;
}

// An illegal move returns false and leaves the position and the move count untouched. The cases
// below rely on isLegal and check nothing again.
bool FreeCell::apply(const Move& m)
{
    if (!isLegal(m)) {
        return false;
    }
    switch (m.kind) {
    case Kind::toCell: {
        // The card goes to the first empty cell; isLegal has made sure there is one, so the search
        // cannot run off the end.
        const std::uint8_t c = columns.pop(m.a);
        *std::find(cells.begin(), cells.end(), kEmpty) = c;
        break;
    }
    case Kind::cellToColumn:
        columns.push(m.c, cells[static_cast<std::size_t>(m.a)]);
        cells[static_cast<std::size_t>(m.a)] = kEmpty;
        break;
    case Kind::columnToColumn:
        columns.moveRun(m.a, m.b, m.c);
        break;
    case Kind::columnToFoundation:
        // Raising the count is enough to store the card, because isLegal allowed just the next
        // rank of its suit.
        ++found[static_cast<std::size_t>(suitOf(columns.pop(m.a)))];
        break;
    case Kind::cellToFoundation:
        ++found[static_cast<std::size_t>(suitOf(cells[static_cast<std::size_t>(m.a)]))];
        cells[static_cast<std::size_t>(m.a)] = kEmpty;
        break;
    }
    // A run counts as one move, however many cards it holds.
    ++moveCount;
    return true;
}

// Tells whether a card can go home without being missed on the columns. That holds once both
// foundations of the other colour have at least r cards, so no card that could still be placed on
// it is in play. A red five (r = 4) waits until both black fours are home.
bool FreeCell::isSafe(std::uint8_t c) const
{
    if (!canGoHome(c)) {
        return false;
    }
    const int r = rankIndex(c);
    // Aces carry nothing, and a two could carry just an ace, which can go home itself.
    if (r <= 1) {
        return true;
    }
    if (redOf(c)) {
        return found[0] >= r && found[3] >= r;
    }
    return found[1] >= r && found[2] >= r;
}

// Looks at cells before columns and from low index to high, so the same position gives the same
// move.
std::optional<FreeCell::Move> FreeCell::safeMove() const
{
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = cells[static_cast<std::size_t>(i)];
        if (c != kEmpty && isSafe(c)) {
            return Move::cellToFoundation(i);
        }
    }
    for (int i = 0; i < 8; ++i) {
        if (!columns.empty(i) && isSafe(columns.top(i))) {
            return Move::columnToFoundation(i);
        }
    }
    return std::nullopt;
}

void FreeCell::applySafeMoves(std::vector<Move>& moves)
{
    // Ends because each pass adds a card to a foundation.
    while (auto m = safeMove()) {
        apply(*m);
        moves.push_back(*m);
    }
}

// Appends to out without clearing it. The order is foundation moves, column moves, cell to column
// and last column to cell, and fallbackHint relies on it when it takes the front of the list.
void FreeCell::legalMoves(std::vector<Move>& out) const
{
    // Sizes and tops are read once: the solver asks for this list at every expansion.
    std::array<int, 8> size{};
    std::array<int, 8> start{};
    int offset = 0;
    int emptyColumns = 0;
    // Columns lie one after another in a single array, so the running sum of sizes gives where
    // each begins.
    for (std::size_t i = 0; i < 8; ++i) {
        size[i] = columns.len[i];
        start[i] = offset;
        offset += size[i];
        emptyColumns += size[i] == 0 ? 1 : 0;
    }
    // Depth 1 is the top card: a column with start 14 and size 7 has its top at index 20.
    auto cardAt = [&](std::size_t col, int depth) { return columns.cards[static_cast<std::size_t>(start[col] + size[col] - depth)]; };
    // The same rule as canPlace, read from the cached sizes.
    auto fits = [&](std::uint8_t card, std::size_t col) {
        if (size[col] == 0) {
            return true;
        }
        const std::uint8_t top = cardAt(col, 1);
        return redOf(top) != redOf(card) && rankIndex(top) == rankIndex(card) + 1;
    };
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = cells[static_cast<std::size_t>(i)];
        if (c != kEmpty && canGoHome(c)) {
            out.push_back(Move::cellToFoundation(i));
        }
    }
    for (std::size_t i = 0; i < 8; ++i) {
        if (size[i] > 0 && canGoHome(cardAt(i, 1))) {
            out.push_back(Move::columnToFoundation(static_cast<int>(i)));
        }
    }
    const int freeCells = freeCellCount();
    for (std::size_t i = 0; i < 8; ++i) {
        // Grows the run by one card per pass. The first pair that does not fit ends the loop,
        // since a longer run would contain that pair too.
        for (int k = 1; k <= size[i]; ++k) {
            const std::uint8_t deepest = cardAt(i, k);
            if (k > 1) {
                const std::uint8_t upper = cardAt(i, k - 1);
                if (redOf(upper) == redOf(deepest) || rankIndex(deepest) != rankIndex(upper) + 1) {
                    break;
                }
            }
            for (std::size_t d = 0; d < 8; ++d) {
                if (d == i || !fits(deepest, d)) {
                    continue;
                }
                const bool toEmpty = size[d] == 0;
                // The same sum as capacity(to). The shift cannot go negative, because an empty
                // target is itself counted in emptyColumns.
                const int cap = (freeCells + 1) << (emptyColumns - (toEmpty ? 1 : 0));
                // Moving a whole column into an empty one would just swap two columns, so it is
                // left out to spare the solver.
                if (cap < k || (toEmpty && k == size[i])) {
                    continue;
                }
                out.push_back(Move::columnToColumn(static_cast<int>(i), k, static_cast<int>(d)));
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = cells[static_cast<std::size_t>(i)];
        if (c == kEmpty) {
            continue;
        }
        for (std::size_t d = 0; d < 8; ++d) {
            if (fits(c, d)) {
                out.push_back(Move::cellToColumn(i, static_cast<int>(d)));
            }
        }
    }
    if (freeCells > 0) {
        for (std::size_t i = 0; i < 8; ++i) {
            if (size[i] > 0) {
                out.push_back(Move::toCell(static_cast<int>(i)));
            }
        }
    }
}

// True when no column has a higher rank lying on a lower one; colours do not matter and equal
// ranks pass. Ranks 9, 9, 4 from the bottom up pass, while 4, 9 fails. The lowest cards in play
// then have nothing above them but cards of the same rank, so finishMoves can take everything
// home.
bool FreeCell::canAutoFinish() const
{
    if (isWon()) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        const auto col = columns.column(i);
        for (std::size_t k = 1; k < col.size(); ++k) {
            if (rankIndex(col[k]) > rankIndex(col[k - 1])) {
                return false;
            }
        }
    }
    return true;
}

// Plays on a copy, so the position itself stays as it is. It takes any card that can go home, not
// just a safe one.
std::vector<FreeCell::Move> FreeCell::finishMoves() const
{
    std::vector<Move> out;
    FreeCell copy = *this;
    while (!copy.isWon()) {
        std::optional<Move> next;
        for (int i = 0; i < 4 && !next; ++i) {
            const std::uint8_t c = copy.cells[static_cast<std::size_t>(i)];
            if (c != kEmpty && copy.canGoHome(c)) {
                next = Move::cellToFoundation(i);
            }
        }
        for (int i = 0; i < 8 && !next; ++i) {
            if (!copy.columns.empty(i) && copy.canGoHome(copy.columns.top(i))) {
                next = Move::columnToFoundation(i);
            }
        }
        // If no card can go home the loop stops, and the moves found so far are returned.
        if (!next) {
            break;
        }
        copy.apply(*next);
        out.push_back(*next);
    }
    return out;
}

// Picks a move by fixed preference without searching: a safe move, any move home, a cell emptied
// onto a column, then a run joined to a filled column.
std::optional<FreeCell::Move> FreeCell::fallbackHint() const
{
    if (auto m = safeMove()) {
        return m;
    }
    const std::vector<Move> list = legalMoves();
    for (const Move& m : list) {
        if (m.kind == Kind::cellToFoundation || m.kind == Kind::columnToFoundation) {
            return m;
        }
    }
    for (const Move& m : list) {
        if (m.kind == Kind::cellToColumn) {
            return m;
        }
    }
    for (const Move& m : list) {
        // A run that is its entire column is passed over here, as is an empty target.
        if (m.kind == Kind::columnToColumn && m.b < columns.size(m.a) && !columns.empty(m.c)) {
            return m;
        }
    }
    // No move home or out of a cell exists by now, so this is a remaining column move or, failing
    // that, a column to a cell.
    if (!list.empty()) {
        return list.front();
    }
    return std::nullopt;
}

// Turns a tap into one move, trying the foundation first, then a filled column, then an empty one.
// A picked pile that is out of range or empty gives nothing.
std::optional<FreeCell::Move> FreeCell::tapMove(const Source& s) const
{
    if (s.kind == Source::Kind::cell) {
        if (!validCell(s.pile) || cells[static_cast<std::size_t>(s.pile)] == kEmpty) {
            return std::nullopt;
        }
        const std::uint8_t c = cells[static_cast<std::size_t>(s.pile)];
        if (canGoHome(c)) {
            return Move::cellToFoundation(s.pile);
        }
        // The first empty column is only remembered, so that a filled column further on still
        // wins.
        std::optional<int> empty;
        for (int d = 0; d < 8; ++d) {
            if (!canPlace(c, d)) {
                continue;
            }
            if (!columns.empty(d)) {
                return Move::cellToColumn(s.pile, d);
            }
            if (!empty) {
                empty = d;
            }
        }
        if (empty) {
            return Move::cellToColumn(s.pile, *empty);
        }
        return std::nullopt;
    }
    const int c = s.pile;
    const int n = s.count;
    if (!validFreeCellColumn(c) || n < 1 || columns.size(c) < n) {
        return std::nullopt;
    }
    if (n == 1 && canGoHome(columns.top(c))) {
        return Move::columnToFoundation(c);
    }
    if (isRun(c, n)) {
        const std::uint8_t deepest = columns.fromTop(c, n);
        std::optional<int> empty;
        for (int d = 0; d < 8; ++d) {
            // capacity depends on the target, so a run too long for an empty column may still fit
            // on a filled one.
            if (d == c || !canPlace(deepest, d) || capacity(d) < n) {
                continue;
            }
            if (n == columns.size(c) && columns.empty(d)) {
                continue;
            }
            if (!columns.empty(d)) {
                return Move::columnToColumn(c, n, d);
            }
            if (!empty) {
                empty = d;
            }
        }
        if (empty) {
            return Move::columnToColumn(c, n, *empty);
        }
    }
    // A free cell is the last resort and takes one card; a longer pick with no target gives no
    // move.
    if (n == 1 && freeCellCount() > 0) {
        return Move::toCell(c);
    }
    return std::nullopt;
}

// Collects the cards that would move and, for moves onto a column, the top card they would land
// on. Bad indices or empty piles add nothing, so a move that no longer fits the position does no
// harm.
std::set<int> FreeCell::hintCardIDs(const Move& m) const
{
    std::set<int> ids;
    auto topOf = [&](int col) {
        if (validFreeCellColumn(col) && !columns.empty(col)) {
            ids.insert(cardId(columns.top(col)));
        }
    };
    auto cellOf = [&](int cell) {
        if (validCell(cell) && cells[static_cast<std::size_t>(cell)] != kEmpty) {
            ids.insert(cardId(cells[static_cast<std::size_t>(cell)]));
        }
    };
    switch (m.kind) {
    case Kind::toCell:
    case Kind::columnToFoundation:
        topOf(m.a);
        break;
    case Kind::cellToFoundation:
        cellOf(m.a);
        break;
    case Kind::cellToColumn:
        cellOf(m.a);
        topOf(m.c);
        break;
    case Kind::columnToColumn:
        if (validFreeCellColumn(m.a)) {
            for (int d = 1; d <= m.b && d <= columns.size(m.a); ++d) {
                ids.insert(cardId(columns.fromTop(m.a, d)));
            }
        }
        topOf(m.c);
        break;
    }
    return ids;
}

// Covers the move count as well, so the same cards after a different number of moves feed in
// different values; sameCards is the comparison that leaves the count out.
std::uint64_t FreeCell::hash() const
{
    std::uint64_t h = kFnvOffset;
    for (int i = 0; i < 8; ++i) {
        for (std::uint8_t c : columns.column(i)) {
            h = fnvMix(h, c + 1u);
        }
        // Cards are mixed in as 1 to 52, so 100 can mark the end of a column. Without it, moving a
        // card across a column boundary could leave the sequence unchanged.
        h = fnvMix(h, 100);
    }
    for (auto c : cells) {
        // The offsets keep cells (from 1001) and foundations (from 2001) apart from column cards
        // and from each other.
        h = fnvMix(h, c + 1001u);
    }
    for (auto f : found) {
        h = fnvMix(h, f + 2001u);
    }
    return fnvMix(h, static_cast<std::uint64_t>(moveCount));
}

Json FreeCell::toJson() const
{
    Json cols = Json::array();
    for (int i = 0; i < 8; ++i) {
        Json col = Json::array();
        // Cards are written from bottom to top, the order in which fromJson pushes them back.
        for (std::uint8_t c : columns.column(i)) {
            col.push_back(c);
        }
        cols.push_back(col);
    }
    return Json{{"columns", cols},
                {"cells", Json(std::vector<int>(cells.begin(), cells.end()))},
                {"found", Json(std::vector<int>(found.begin(), found.end()))},
                {"moveCount", moveCount}};
}

// Accepts a position only if each of the 52 cards appears exactly once across foundations, cells
// and columns. Anything else throws, so no half-read game is returned.
FreeCell FreeCell::fromJson(const Json& j)
{
    FreeCell g;
    std::array<bool, 52> seen{};
    // Uses the card as an index, so callers must check that it lies in 0 to 51 first.
    auto mark = [&](int c) {
        if (seen[static_cast<std::size_t>(c)]) {
            throw DecodeError("card repeated");
        }
        seen[static_cast<std::size_t>(c)] = true;
    };
    const Json& home = json::member(j, "found");
    json::requireArray(home);
    if (home.size() != 4) {
        throw DecodeError("FreeCell needs four foundations");
    }
    for (int s = 0; s < 4; ++s) {
        const int n = json::integerInRange<int>(home[static_cast<std::size_t>(s)], 0, 13);
        g.found[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(n);
        // A foundation count stands for its lowest cards: suit 2 with count 3 marks 26, 27 and 28.
        for (int r = 0; r < n; ++r) {
            mark(s * 13 + r);
        }
    }
    const Json& cells = json::member(j, "cells");
    json::requireArray(cells);
    if (cells.size() != 4) {
        throw DecodeError("FreeCell needs four cells");
    }
    for (int i = 0; i < 4; ++i) {
        const int c = json::integerInRange<int>(cells[static_cast<std::size_t>(i)], 0, 255);
        // The range check lets 255 through for an empty cell, so 52 to 254 have to be refused
        // separately.
        if (c != kEmpty) {
            if (c > 51) {
                throw DecodeError("card out of range");
            }
            mark(c);
        }
        g.cells[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c);
    }
    const Json& cols = json::member(j, "columns");
    json::requireArray(cols);
    if (cols.size() != 8) {
        throw DecodeError("FreeCell needs eight columns");
    }
    for (int i = 0; i < 8; ++i) {
        const Json& col = cols[static_cast<std::size_t>(i)];
        json::requireArray(col);
        for (const Json& v : col) {
            const int c = json::integerInRange<int>(v, 0, 51);
            // Marking before pushing stops a repeated card before it is stored, which keeps the
            // columns within their 52 places.
            mark(c);
            g.columns.push(i, static_cast<std::uint8_t>(c));
        }
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
        throw DecodeError("card missing");
    }
    g.moveCount = json::integerMember<std::int64_t>(j, "moveCount");
    return g;
}

// Names the fields by their role in each kind of move; the names must match those
// freeCellMoveFromJson reads.
Json toJson(const FreeCell::Move& m)
{
    switch (m.kind) {
    case Kind::toCell:
        return json::enumCase("toCell", Json{{"from", m.a}});
    case Kind::cellToColumn:
        return json::enumCase("cellToColumn", Json{{"cell", m.a}, {"to", m.c}});
    case Kind::columnToColumn:
        return json::enumCase("columnToColumn", Json{{"from", m.a}, {"count", m.b}, {"to", m.c}});
    case Kind::columnToFoundation:
        return json::enumCase("columnToFoundation", Json{{"from", m.a}});
    case Kind::cellToFoundation:
        return json::enumCase("cellToFoundation", Json{{"cell", m.a}});
    }
    return json::enumCase("toCell", Json{{"from", 0}});
}

FreeCell::Move freeCellMoveFromJson(const Json& j)
{
    const auto [name, payload] = json::enumCaseOf(j);
    // The range keeps the numbers within the int8 fields of Move. It does not prove that a pile
    // exists; isLegal decides that when the move is played.
    auto small = [&](std::string_view key) {
        return json::integerInRange<int>(json::member(payload, key), -100, 100);
    };
    if (name == "toCell") {
        return FreeCell::Move::toCell(small("from"));
    }
    if (name == "cellToColumn") {
        return FreeCell::Move::cellToColumn(small("cell"), small("to"));
    }
    if (name == "columnToColumn") {
        return FreeCell::Move::columnToColumn(small("from"), small("count"), small("to"));
    }
    if (name == "columnToFoundation") {
        return FreeCell::Move::columnToFoundation(small("from"));
    }
    if (name == "cellToFoundation") {
        return FreeCell::Move::cellToFoundation(small("cell"));
    }
    throw DecodeError("unknown FreeCell move");
}

} // namespace parlorix
