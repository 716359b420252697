/*
 * Computes where the cards and empty slots of three solitaire games stand on a board of W by H
 * points, and turns a drop point back into a move. Each constructor derives card size, gaps and
 * fan steps from the position it is given; places, slots and dropMove then read those stored
 * numbers, so a layout should be rebuilt when the column lengths or the board size change. places
 * also sets which cards can be picked up, through source and group, and that source is what
 * dropMove takes. dropMove does not consult the game, so its result is a proposal whose legality
 * is not tested here.
 */
#include "solitaire/solitaire_layout.hpp"

#include "core/defaults.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

// Indexed by foundation number, so the order must match the suit numbers of the games; the slots
// code colours 1 and 2 differently for the same reason.
const char* const kSuitTexts[4] = {"♣", "♦", "♥", "♠"};

// A slot's id: its kind's letter and its number ("f0", "p6"). Built by appending: g++ 12 at -O3
// warns of an overlapping copy inside `"f" + std::to_string(n)` where there is none.
std::string slotId(char kind, int n)
{
    std::string id(1, kind);
    id += std::to_string(n);
    return id;
}

// The column a drop lands in, or none for the top row.
std::optional<int> dropColumn(BoardPoint p, double margin, double cw, double gap, double ch, double tableauTop,
                              int lastColumn)
{
    // A drop up to a quarter of a card above the tableau still counts as a column.
    if (p.y < tableauTop - 0.25 * ch) {
        return std::nullopt;
    }
    // A gap belongs to the column on its left, and points beyond either side go to the outermost
    // column. With margin 4, cw 50 and gap 6, x = 115 gives 111 / 56 = 1.98, so column 1.
    const int c = static_cast<int>(std::floor((p.x - margin) / (cw + gap)));
    return std::clamp(c, 0, lastColumn);
}

// Tableau centre of card k in a column with `down` face-down cards.
double tableauY(double tableauTop, double ch, int k, int down, double downStep, double upStep)
{
    // The first face-up card still stands a face-down step below the card before it. With down 3,
    // downStep 8 and upStep 20, card 5 lies 3 * 8 + 2 * 20 = 64 below card 0.
    const double base = tableauTop + ch / 2;
    if (k < down) {
        return base + k * downStep;
    }
    return base + down * downStep + (k - down) * upStep;
}

// Collects the ids from card k to the top, bottom first. idOf turns a stored card into the id that
// places uses as its key.
std::vector<int> idsFrom(std::span<const std::uint8_t> column, int k, const auto& idOf)
{
    std::vector<int> ids;
    for (std::size_t i = static_cast<std::size_t>(k); i < column.size(); ++i) {
        ids.push_back(idOf(column[i]));
    }
    return ids;
}

} // namespace

// A missing setting, or one that is not a bool, counts as right-handed, which puts the stock on
// the right.
bool readRightHandedDeck()
{
    const auto value = standardDefaults().object("wqb.rightHandedDeck");
    if (value && std::holds_alternative<bool>(*value)) {
        return std::get<bool>(*value);
    }
    return true;
}

// ---- Klondike

KlondikeLayout::KlondikeLayout(const Klondike& game, double W, double H, std::optional<bool> rightHanded)
{
    // A face-up card under another shows at least its corner index; face-down cards only need
    // to be counted, so they may close up further.
    const double upFloor = kCardIndexDepth / 1.4; // × ch
    // Both are the tallest column in card heights without its last card: need with the steps at
    // their floors, natural with the preferred steps. The last card is left out because it shows
    // in full, hence the faceUp - 1, held at 0 for an empty column.
    double need = 0;
    double natural = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = game.faceDown(i);
        const int u = std::max(0, game.faceUp[static_cast<std::size_t>(i)] - 1);
        need = std::max(need, 0.07 * d + upFloor * u);
        natural = std::max(natural, 0.16 * d + 0.32 * u); // × ch below
    }
    const double gap0 = std::max(0.014 * W, 4.0);
    // Eight points for the two sides and six gaps come off before the width is shared by seven
    // columns. The lower bound of 30 keeps the card size positive on a tiny board.
    const double byWidth = std::max((W - 8 - 6 * gap0) / 7, 30.0);
    // Top row, its gap below (0.16, at least 10 points), the covered cards and the last card.
    double byHeight = (H - 14) / (need + 2.16) / 1.4;
    // When 0.16 of the card height is under 10 points, the gap below the top row is fixed at 10,
    // so it moves from the divisor to the constant: 14 + 10 = 24.
    if (0.16 * 1.4 * byHeight < 10) byHeight = (H - 24) / (need + 2) / 1.4;
    byHeight = std::max(byHeight, 30.0);
    cw = std::min(byWidth, byHeight);
    ch = 1.4 * cw;
    tableauTop = 6 + ch + std::max(0.16 * ch, 10.0);
    natural *= ch;
    // Share of the preferred fan that the height allows, at most 1.8. With no covered card natural
    // is 0 and must not be divided by; a small or negative result is caught by the floors of the
    // two steps below.
    const double squeeze = natural > 0 ? std::min((H - tableauTop - 8 - ch) / natural, 1.8) : 1.8;
    // If the height limits the cards, the columns still span the board. With W = 400 and cw = 44
    // the gap is (392 - 308) / 6 = 14.
    gap = byWidth > byHeight ? (W - 8 - 7 * cw) / 6 : gap0;
    downStep = std::max(0.07 * ch, 0.16 * ch * squeeze);
    upStep = std::max(upFloor * ch, 0.32 * ch * squeeze);
    // Where the face-up step stops at its floor, the face-down steps give back what that floor
    // took, so a long column still ends above the board's bottom edge (the toolbar stands
    // there). The card size already leaves room for every column at both floors.
    const double room = H - tableauTop - 8 - ch;
    // downStep is shared by the columns and only shrinks here, so a column that fitted on its turn
    // still fits after later ones. With d = 5, downStep 10 and 15 points too many, it becomes 10 -
    // 15 / 5 = 7, unless the floor is higher.
    for (int i = 0; i < 7; ++i) {
        const int d = game.faceDown(i);
        const int u = std::max(0, game.faceUp[static_cast<std::size_t>(i)] - 1);
        const double over = d * downStep + u * upStep - room;
        if (d > 0 && over > 0) downStep = std::max(0.07 * ch, downStep - over / d);
    }
    // Kept because places fans the waste by it.
    draw = game.draw;
    flipped = rightHanded.value_or(readRightHandedDeck());
}

std::map<int, SolitairePlace<Klondike>> KlondikeLayout::places(const Klondike& game) const
{
    // Keyed by card id. The number after the position starts at 0, 100, 200 and 300 for stock,
    // waste, foundations and tableau, and rises within a pile towards its top card, so the piles'
    // ranges stay apart.
    std::map<int, SolitairePlace<Klondike>> out;
    const double rowY = top + ch / 2;
    const int stockColumn = flipped ? 6 : 0;
    const int wasteColumn = flipped ? 5 : 1;
    for (int i = 0; i < game.stock.size(); ++i) {
        const std::uint8_t id = game.stock[i];
        out[id] = {Klondike::cardOf(id), id, {columnX(stockColumn), rowY}, i, false, i != game.stock.size() - 1, {}, {}};
    }
    const int n = game.waste.size();
    const int shown = std::min(n, draw == Klondike::Draw::three ? 3 : 1);
    // The waste fans away from the stock, which lies on its right when flipped.
    const double direction = flipped ? -1 : 1;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t id = game.waste[i];
        // Counts from the top, 0 being the top card.
        const int r = n - 1 - i;
        double dx = 0;
        if (r < shown) {
            // The top card is pushed out furthest and the oldest shown card stays put: with three
            // shown, the offsets from the top are 0.48, 0.24 and 0 card widths. Older cards lie
            // under the last of these.
            dx = (shown - 1 - r) * 0.24 * cw;
            if (draw == Klondike::Draw::one) {
                dx = 0;
            }
        }
        if (draw == Klondike::Draw::three) {
            dx += 0.08 * cw;
        }
        SolitairePlace<Klondike> place{Klondike::cardOf(id), id, {columnX(wasteColumn) + direction * dx, rowY},
                                       100 + i, true, r > shown, {}, {}};
        // Only the top waste card gets a source, so the ones below it cannot be picked up.
        if (r == 0) {
            place.source = Klondike::Source::waste();
            place.group = {id};
        }
        out[id] = place;
    }
    for (int s = 0; s < 4; ++s) {
        const int count = game.found[static_cast<std::size_t>(s)];
        // The foundations take the four columns at the end away from the stock: 3 to 6, or 0 to 3
        // when flipped.
        const int column = flipped ? s : s + 3;
        for (int j = 1; j <= count; ++j) {
            // Within a suit the ace has number 14 and the others their rank. Suit 2 with three
            // cards gives the ids 44, 32 and 33.
            const auto id = static_cast<std::uint8_t>(s * 15 + (j == 1 ? 14 : j));
            SolitairePlace<Klondike> place{Klondike::cardOf(id), id, {columnX(column), rowY}, 200 + j, true,
                                           j < count - 1, {}, {}};
            if (j == count) {
                place.source = Klondike::Source::foundation(static_cast<Suit>(s));
                place.group = {id};
            }
            out[id] = place;
        }
    }
    for (int c = 0; c < 7; ++c) {
        const auto column = game.tableau.column(c);
        const int size = static_cast<int>(column.size());
        const int down = game.faceDown(c);
        for (int k = 0; k < size; ++k) {
            const std::uint8_t id = column[static_cast<std::size_t>(k)];
            SolitairePlace<Klondike> place{Klondike::cardOf(id), id,
                                           {columnX(c), tableauY(tableauTop, ch, k, down, downStep, upStep)}, 300 + k,
                                           k >= down, false, {}, {}};
            // A face-up card takes along those on top of it: card 4 of 6 has a count of 2 and a
            // group of two ids. Face-down cards keep an empty source.
            if (k >= down) {
                place.source = Klondike::Source::tableau(c, size - k);
                place.group = idsFrom(column, k, [](std::uint8_t v) { return static_cast<int>(v); });
            }
            out[id] = place;
        }
    }
    return out;
}

std::vector<SolitaireSlot> KlondikeLayout::slots(const Klondike& game) const
{
    std::vector<SolitaireSlot> out;
    const double rowY = top + ch / 2;
    // The symbol depends on the waste: with cards there the stock can be turned over again,
    // without them a cross shows.
    out.push_back({"stock", {columnX(flipped ? 6 : 0), rowY},
                   game.waste.empty() ? std::string("xmark") : std::string("arrow.counterclockwise"), std::nullopt,
                   false, true});
    for (int s = 0; s < 4; ++s) {
        out.push_back({slotId('f', s), {columnX(flipped ? s : s + 3), rowY}, std::nullopt,
                       std::string(kSuitTexts[s]), s == 1 || s == 2, false});
    }
    for (int i = 0; i < 7; ++i) {
        out.push_back({slotId('p', i), {columnX(i), tableauTop + ch / 2}, std::string("crown"), std::nullopt,
                       false, false});
    }
    return out;
}

std::optional<Klondike::Move> KlondikeLayout::dropMove(const Klondike::Source& source, const Klondike&,
                                                       BoardPoint p) const
{
    using Kind = Klondike::Source::Kind;
    const auto c = dropColumn(p, margin, cw, gap, ch, tableauTop, 6);
    if (!c) {
        // Left edge of column 3, where the foundations begin; when flipped they end there, one
        // card width further right. Both tests allow half a card of tolerance.
        const double edge = margin + 3 * (cw + gap);
        const bool overFoundations = flipped ? p.x < edge + 1.5 * cw : p.x > edge - 0.5 * cw;
        if (!overFoundations) {
            return std::nullopt;
        }
        // The move names no target pile, so a drop over another suit's foundation gives the same
        // move. Runs of more than one card and cards from a foundation get none.
        if (source.kind == Kind::waste) {
            return Klondike::Move::wasteToFoundation();
        }
        if (source.kind == Kind::tableau && source.count == 1) {
            return Klondike::Move::tableauToFoundation(source.pile);
        }
        return std::nullopt;
    }
    switch (source.kind) {
    case Kind::tableau:
        // Put back where it came from. The other two sources are not columns and need no such
        // test.
        if (*c == source.pile) {
            return std::nullopt;
        }
        return Klondike::Move::tableauToTableau(source.pile, source.count, *c);
    case Kind::foundation:
        return Klondike::Move::foundationToTableau(source.suit, *c);
    case Kind::waste:
        return Klondike::Move::wasteToTableau(*c);
    }
    return std::nullopt;
}

// ---- FreeCell

FreeCellLayout::FreeCellLayout(const FreeCell& game, double W, double H)
{
    // Starts at 1 so that steps is never negative, even with all columns empty.
    int longest = 1;
    for (int i = 0; i < 8; ++i) {
        longest = std::max(longest, game.columns.size(i));
    }
    const double steps = longest - 1;
    // The cards are as wide as the eight columns allow, unless the longest column would not
    // fit under the top row with each covered card showing its corner index: then they are as
    // large as that allows, and the columns spread over the whole width.
    const double gap0 = std::max(0.012 * W, 3.0);
    const double byWidth = std::max((W - 8 - 7 * gap0) / 8, 26.0);
    // Top row (1.4), its gap below (0.16 × 1.4, at least 10), the covered cards and the last
    // card (1.4), all × cw, within H less 6 above and 8 below.
    double byHeight = (H - 14) / (2.8 + 0.224 + steps * kCardIndexDepth);
    // As in Klondike, a gap under 10 points becomes a fixed 10. Here the terms are in card widths,
    // so 0.16 of the height appears as 0.16 * 1.4 = 0.224.
    if (0.224 * byHeight < 10) {
        byHeight = (H - 24) / (2.8 + steps * kCardIndexDepth);
    }
    byHeight = std::max(byHeight, 26.0);
    cw = std::min(byWidth, byHeight);
    ch = 1.4 * cw;
    // Cards limited by the height are spread over the width: W = 800 and cw = 85 give (792 - 680)
    // / 7 = 16.
    gap = byWidth > byHeight ? (W - 8 - 8 * cw) / 7 : gap0;
    tableauTop = ch + 6 + std::max(0.16 * ch, 10.0);
    // The fan spreads into the height there is, a little past the index at most, and closes
    // up no further than the index.
    const double least = kCardIndexDepth * cw;
    // With no covered card there is nothing to divide by, and the widest step is taken.
    const double room = steps > 0 ? (H - tableauTop - 8 - ch) / steps : 1.2 * least;
    step = std::clamp(room, least, 1.2 * least);
}

std::map<int, SolitairePlace<FreeCell>> FreeCellLayout::places(const FreeCell& game) const
{
    std::map<int, SolitairePlace<FreeCell>> out;
    const double rowY = top + ch / 2;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = game.cells[static_cast<std::size_t>(i)];
        if (c == FreeCell::kEmpty) {
            continue;
        }
        const int id = FreeCell::cardId(c);
        out[id] = {FreeCell::cardOf(c), id, {columnX(i), rowY}, 100 + i, true, false, FreeCell::Source::cell(i), {id}};
    }
    for (int s = 0; s < 4; ++s) {
        const int count = game.found[static_cast<std::size_t>(s)];
        for (int j = 1; j <= count; ++j) {
            // Stored cards count from 0 within 13 per suit, so the ace of suit 2 is 26. cardId
            // converts them to the ids used as keys. These places get no source: cards do not
            // leave a foundation by dragging.
            const auto c = static_cast<std::uint8_t>(s * 13 + j - 1);
            const int id = FreeCell::cardId(c);
            out[id] = {FreeCell::cardOf(c), id, {columnX(s + 4), rowY}, 200 + j, true, j < count - 1, {}, {}};
        }
    }
    for (int col = 0; col < 8; ++col) {
        const auto column = game.columns.column(col);
        const int n = static_cast<int>(column.size());
        // The run from the top down: cards k..n−1 form a run while each step alternates
        // colour and falls by one.
        int runStart = n - 1;
        // An empty column starts at -1 and skips this loop and the next. If cards 3, 4 and 5 of
        // six form the run, the loop stops at runStart = 3.
        while (runStart > 0) {
            const std::uint8_t lower = column[static_cast<std::size_t>(runStart - 1)];
            const std::uint8_t upper = column[static_cast<std::size_t>(runStart)];
            if (FreeCell::redOf(lower) == FreeCell::redOf(upper) ||
                FreeCell::rankIndex(lower) != FreeCell::rankIndex(upper) + 1) {
                break;
            }
            --runStart;
        }
        for (int k = 0; k < n; ++k) {
            const std::uint8_t c = column[static_cast<std::size_t>(k)];
            const int id = FreeCell::cardId(c);
            SolitairePlace<FreeCell> place{FreeCell::cardOf(c), id, {columnX(col), tableauTop + ch / 2 + k * step},
                                           300 + k, true, false, {}, {}};
            // Cards above the break can be picked up with all that lies on them. The run's length
            // is not compared with the free cells here.
            if (k >= runStart) {
                place.source = FreeCell::Source::column(col, n - k);
                place.group = idsFrom(column, k, [](std::uint8_t v) { return FreeCell::cardId(v); });
            }
            out[id] = place;
        }
    }
    return out;
}

std::vector<SolitaireSlot> FreeCellLayout::slots(const FreeCell&) const
{
    std::vector<SolitaireSlot> out;
    const double rowY = top + ch / 2;
    for (int i = 0; i < 4; ++i) {
        out.push_back({slotId('c', i), {columnX(i), rowY}, std::nullopt, std::nullopt, false, false});
    }
    for (int s = 0; s < 4; ++s) {
        out.push_back({slotId('f', s), {columnX(s + 4), rowY}, std::nullopt, std::string(kSuitTexts[s]),
                       s == 1 || s == 2, false});
    }
    for (int i = 0; i < 8; ++i) {
        out.push_back({slotId('p', i), {columnX(i), tableauTop + ch / 2}, std::nullopt, std::nullopt, false,
                       false});
    }
    return out;
}

std::optional<FreeCell::Move> FreeCellLayout::dropMove(const FreeCell::Source& source, const FreeCell&,
                                                       BoardPoint p) const
{
    using Kind = FreeCell::Source::Kind;
    const auto c = dropColumn(p, margin, cw, gap, ch, tableauTop, 7);
    if (!c) {
        // Right edge of the fourth cell: beyond it a drop means the foundations, up to it the
        // cells. A card already in a cell gets no move on the cell side.
        const double x = margin + 4 * (cw + gap) - gap;
        if (source.kind == Kind::cell) {
            return p.x > x ? std::optional(FreeCell::Move::cellToFoundation(source.pile)) : std::nullopt;
        }
        if (source.count == 1) {
            return p.x > x ? FreeCell::Move::columnToFoundation(source.pile) : FreeCell::Move::toCell(source.pile);
        }
        return std::nullopt;
    }
    // Must come before the comparison with source.pile, which holds a cell number here: a card
    // from cell 2 dropped on column 2 would otherwise be refused.
    if (source.kind == Kind::cell) {
        return FreeCell::Move::cellToColumn(source.pile, *c);
    }
    if (*c == source.pile) {
        return std::nullopt;
    }
    return FreeCell::Move::columnToColumn(source.pile, source.count, *c);
}

// ---- Spider

SpiderLayout::SpiderLayout(const Spider& game, double W, double H, std::optional<bool> rightHanded)
{
    gap = std::max(0.01 * W, 2.0);
    // The width alone sets the card size, unlike in the other two layouts; the height acts only on
    // the fan steps.
    cw = std::max((W - 6 - 9 * gap) / 10, 22.0);
    ch = 1.4 * cw;
    double natural = 0;
    for (int i = 0; i < 10; ++i) {
        const int up = game.faceUp[static_cast<std::size_t>(i)];
        const int d = game.columns.size(i) - up;
        const int u = std::max(0, up - 1);
        natural = std::max(natural, 0.27 * ch * u + 0.12 * ch * d);
    }
    tableauTop = ch + 6 + std::max(0.14 * ch, 8.0);
    // Both steps shrink or grow by one factor. 240 points of room for a natural 300 give 0.8, so
    // the steps are 0.096 and 0.216 of the card height. The clamp also turns negative room into
    // 0.3.
    const double squeeze = natural > 0 ? std::clamp((H - tableauTop - 8 - ch) / natural, 0.3, 1.5) : 1.5;
    downStep = 0.12 * ch * squeeze;
    upStep = 0.27 * ch * squeeze;
    flipped = rightHanded.value_or(readRightHandedDeck());
}

std::map<int, SolitairePlace<Spider>> SpiderLayout::places(const Spider& game) const
{
    // Keyed by uid and not by card, because Spider holds equal cards more than once and they would
    // overwrite each other.
    std::map<int, SolitairePlace<Spider>> out;
    const double rowY = top + ch / 2;
    const int stockColumn = flipped ? 9 : 0;
    const double direction = flipped ? -1 : 1;
    for (int i = 0; i < game.stock.size(); ++i) {
        const std::uint8_t uid = game.stock[i];
        // The whole-number division puts ten cards at one spot, a deal's worth: card 23 is in
        // group 2 and shifts by 0.28 card widths. Only the last of each ten has the covered flag
        // off.
        out[uid] = {game.cardOf(uid), uid, {columnX(stockColumn) + direction * (i / 10) * 0.14 * cw, rowY}, i, false,
                    i % 10 != 9, {}, {}};
    }
    for (int r = 0; r < game.runCount(); ++r) {
        const int column = flipped ? r : r + 2;
        for (int j = 0; j < 13; ++j) {
            // Finished runs lie one after another in done, 13 cards each, so run 2 starts at 26.
            const std::uint8_t uid = game.done[r * 13 + j];
            out[uid] = {game.cardOf(uid), uid, {columnX(column), rowY}, 200 + j, true, j != 12, {}, {}};
        }
    }
    for (int c = 0; c < 10; ++c) {
        const auto column = game.columns.column(c);
        const int n = static_cast<int>(column.size());
        const int down = n - game.faceUp[static_cast<std::size_t>(c)];
        const int run = game.runLength(c);
        for (int k = 0; k < n; ++k) {
            const std::uint8_t uid = column[static_cast<std::size_t>(k)];
            SolitairePlace<Spider> place{game.cardOf(uid), uid,
                                         {columnX(c), tableauY(tableauTop, ch, k, down, downStep, upStep)}, 300 + k,
                                         k >= down, false, {}, {}};
            // Being face up is not enough: the card must also belong to the run at the column's
            // end, as measured by runLength.
            if (k >= down && n - k <= run) {
                place.source = Spider::Source::run(c, n - k);
                place.group = idsFrom(column, k, [](std::uint8_t v) { return static_cast<int>(v); });
            }
            out[uid] = place;
        }
    }
    return out;
}

std::vector<SolitaireSlot> SpiderLayout::slots(const Spider& game) const
{
    std::vector<SolitaireSlot> out;
    const double rowY = top + ch / 2;
    // There is no waste here, so the symbol follows the stock itself.
    out.push_back({"stock", {columnX(flipped ? 9 : 0), rowY},
                   game.stock.empty() ? std::string("xmark") : std::string("arrow.counterclockwise"), std::nullopt,
                   false, true});
    // Eight places for finished runs, at the same columns places uses: 2 to 9, or 0 to 7 when
    // flipped, clear of the stock.
    for (int r = 0; r < 8; ++r) {
        out.push_back({slotId('d', r), {columnX(flipped ? r : r + 2), rowY}, std::string("crown"),
                       std::nullopt, false, false});
    }
    for (int i = 0; i < 10; ++i) {
        out.push_back({slotId('p', i), {columnX(i), tableauTop + ch / 2}, std::nullopt, std::nullopt, false,
                       false});
    }
    return out;
}

std::optional<Spider::Move> SpiderLayout::dropMove(const Spider::Source& source, const Spider&, BoardPoint p) const
{
    const auto c = dropColumn(p, margin, cw, gap, ch, tableauTop, 9);
    // The top row takes no drops in Spider, so a point above the columns gives no move, like a
    // drop on the source column.
    if (!c || *c == source.pile) {
        return std::nullopt;
    }
    return Spider::Move::make(source.pile, source.count, *c);
}

} // namespace parlorix
