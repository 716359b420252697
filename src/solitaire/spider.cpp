/*
 * Holds the rules of Spider for 104 cards, each known by a uid whose suit and value depend on the
 * number of suits in play. A deal fills ten columns and a stock; moves are then checked by isLegal
 * and carried out by perform, which also turns cards up and takes finished runs away to the done
 * pile. Hints and taps choose among moves by the same rules. The JSON reader rebuilds a position
 * only if it accounts for the full deck.
 */
#include "solitaire/spider.hpp"

#include "core/localizer.hpp"
#include "core/seeded_generator.hpp"
#include "solitaire/spider_solver.hpp"

#include <algorithm>

namespace parlorix {

namespace {

using Kind = Spider::Move::Kind;

// The suit lists of the three decks, repeated to eight blocks of thirteen.
std::array<std::uint8_t, 104> codeTable(Spider::Suits s)
{
    // A code is suit * 13 plus a rank from 0 (ace) to 12 (king). For example, uid 17 lies in block
    // 1 with rank 4: with one suit its code is 3 * 13 + 4 = 43, with two suits 2 * 13 + 4 = 30,
    // and with four suits 1 * 13 + 4 = 17.
    std::array<std::uint8_t, 104> t{};
    for (int uid = 0; uid < 104; ++uid) {
        const int block = uid / 13;
        int suit = 3;
        if (s == Spider::Suits::two) {
            suit = block % 2 == 0 ? 3 : 2;
        } else if (s == Spider::Suits::four) {
            suit = block % 4;
        }
        t[static_cast<std::size_t>(uid)] = static_cast<std::uint8_t>(suit * 13 + uid % 13);
    }
    return t;
}

const std::array<std::array<std::uint8_t, 104>, 3> kCodes = {
    codeTable(Spider::Suits::one), codeTable(Spider::Suits::two), codeTable(Spider::Suits::four)};

bool validSpiderColumn(int i) { return i >= 0 && i < 10; }

} // namespace

const std::array<std::array<std::uint8_t, 104>, 3>& Spider::codeTables()
{
    return kCodes;
}

std::string Spider::variantName(Suits s)
{
    switch (s) {
    case Suits::one:
        return tr("1 suit");
    case Suits::two:
        return tr("2 suits");
    case Suits::four:
        return tr("4 suits");
    }
    return {};
}

std::string Spider::variantBlurb(Suits s)
{
    switch (s) {
    case Suits::one:
        return tr("Only spades. The easiest.");
    case Suits::two:
        return tr("Spades and hearts. A fair challenge.");
    case Suits::four:
        return tr("All four suits. The hardest.");
    }
    return {};
}

// The keys are the same numbers that toJson writes for the suits. Other text gives none, and
// rememberedVariant then falls back to the default variant.
std::optional<Spider::Suits> Spider::variantFromKey(std::string_view key)
{
    if (key == "1") {
        return Suits::one;
    }
    if (key == "2") {
        return Suits::two;
    }
    if (key == "4") {
        return Suits::four;
    }
    return std::nullopt;
}

// Lists the cards in uid order, unshuffled. The code is split back into suit and a value from 1 to
// 13: with two suits, uid 17 has code 30, which gives suit 2 and value 5.
std::vector<Spider::SCard> Spider::deck(Suits s)
{
    std::vector<SCard> out;
    out.reserve(104);
    for (int uid = 0; uid < 104; ++uid) {
        const std::uint8_t c = codeOf(s, static_cast<std::uint8_t>(uid));
        out.push_back(SCard{static_cast<std::uint8_t>(c / 13), static_cast<std::uint8_t>(c % 13 + 1),
                            static_cast<std::uint8_t>(uid)});
    }
    return out;
}

// Deals in the order of the given deck, which must hold at least 54 cards: four columns of six and
// six columns of five. A full deck leaves 50 for the stock, enough for five deals of ten. Just one
// card in each column starts face up.
Spider Spider::deal(const std::vector<SCard>& deck, Suits s)
{
    Spider g;
    g.suits = s;
    std::size_t next = 0;
    for (int i = 0; i < 10; ++i) {
        const int n = i < 4 ? 6 : 5;
        for (int k = 0; k < n; ++k) {
            g.columns.push(i, deck[next++].uid);
        }
        g.faceUp[static_cast<std::size_t>(i)] = 1;
    }
    while (next < deck.size() && next < 104) {
        g.stock.push(deck[next++].uid);
    }
    return g;
}

Spider Spider::newGame(std::uint64_t seed, Suits s)
{
    std::vector<SCard> cards = deck(s);
    // Seed 0 is replaced by 1, so both seeds give the same deal.
    SeededGenerator generator(seed == 0 ? 1 : seed);
    generator.shuffle(cards);
    return deal(cards, s);
}

std::uint64_t Spider::winnableSeed(Suits s, std::int64_t index)
{
    const auto& table = winnableTable(s);
    return table[wrapIndex(index, table.size())];
}

std::optional<std::vector<Spider::Move>> Spider::solve(const Spider& game, int budget)
{
    return SpiderSolver::solve(game, budget, 2).planOrNone();
}

// Runs the same search as solve, but can be stopped through the flag and returns the whole outcome
// instead of only a plan or none.
SolveOutcome<Spider::Move> Spider::search(const Spider& game, int budget, const StopFlag* stop)
{
    return SpiderSolver::solve(game, budget, 2, stop);
}

// Counts the cards from the top that can move together: face up, in one suit, each one higher than
// the card above it. An empty column gives 0, any other at least 1. The column index must already
// be in range.
int Spider::runLength(int column) const
{
    const int n = columns.size(column);
    if (n == 0) {
        return 0;
    }
    const int up = faceUp[static_cast<std::size_t>(column)];
    if (up < 2) {
        return 1;
    }
    const int base = columns.start(column);
    int len = 1;
    while (len < up) {
        const std::uint8_t upper = code(columns.cards[static_cast<std::size_t>(base + n - len)]);
        const std::uint8_t deeper = code(columns.cards[static_cast<std::size_t>(base + n - len - 1)]);
        // Comparing codes alone would join two suits: the king of suit 0 has code 12 and the ace
        // of suit 1 has code 13. The division by 13 rules that out. With top codes 39, 40 and 42
        // face up, the loop accepts 40, stops at 42 and the length is 2.
        if (deeper != upper + 1 || deeper / 13 != upper / 13) {
            break;
        }
        ++len;
    }
    return len;
}

bool Spider::hasEmptyColumn() const
{
    for (int i = 0; i < 10; ++i) {
        if (columns.empty(i)) {
            return true;
        }
    }
    return false;
}

// A card move needs a movable run of at least count cards and a target that is empty or whose top
// is one higher than the run's deepest card; the target's suit does not matter. Moving a whole
// column to an empty one passes here, though legalMoves and tapMove leave it out.
bool Spider::isLegal(const Move& m) const
{
    if (m.kind == Kind::deal) {
        return !stock.empty() && !hasEmptyColumn();
    }
    // The column numbers are checked before runLength, which uses them as an index.
    if (m.count < 1 || !validSpiderColumn(m.from) || !validSpiderColumn(m.to) || m.from == m.to) {
        return false;
    }
    if (runLength(m.from) < m.count) {
        return false;
    }
    if (columns.empty(m.to)) {
        return true;
    }
    return valueOf(columns.top(m.to)) == valueOf(columns.fromTop(m.from, m.count)) + 1;
}

// Takes a complete run, king down to ace in one suit, off the top of a column, and does nothing if
// there is none. All thirteen cards must be face up.
void Spider::collectRun(int column)
{
    const int n = columns.size(column);
    auto& up = faceUp[static_cast<std::size_t>(column)];
    if (n < 13 || up < 13) {
        return;
    }
    // Read the column once: a run ends in an ace, so most columns are ruled out by their top.
    const std::uint8_t* top = columns.cards.data() + columns.start(column) + n - 1;
    if (valueOf(*top) != 1) {
        return;
    }
    const int suit = suitOf(*top);
    for (int d = 1; d <= 13; ++d) {
        // Step d looks at the card d - 1 places below the top, which must have value d: the ace at
        // d = 1, the king at d = 13.
        const std::uint8_t uid = *(top - (d - 1));
        if (valueOf(uid) != d || suitOf(uid) != suit) {
            return;
        }
    }
    std::uint8_t run[13];
    columns.take(column, 13, run);
    for (std::uint8_t uid : run) {
        // The run must enter the done pile king first, since toJson writes that pile in order and
        // fromJson rejects a run that does not start with a king.
        done.push(uid);
    }
    up = static_cast<std::uint8_t>(up - 13);
    // A column with cards keeps at least one face up. With 15 cards and 13 face up, taking the run
    // leaves two cards and a count of 0, so the new top is turned and the count becomes 1.
    if (up == 0 && !columns.empty(column)) {
        up = 1;
    }
}

bool Spider::apply(const Move& m)
{
    if (!isLegal(m)) {
        return false;
    }
    perform(m);
    return true;
}

// Carries out a move without checking it, so the caller must know that it is legal; apply is the
// checked way in. The move counter goes up by one, however many runs are collected on the way.
void Spider::perform(const Move& m)
{
    if (m.kind == Kind::deal) {
        for (int i = 0; i < 10; ++i) {
            // Each deal takes ten cards while isLegal only asks for a stock that is not empty, so
            // the stock must always hold a multiple of ten. The deal keeps to this, and fromJson
            // enforces it.
            columns.push(i, stock.pop());
            ++faceUp[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < 10; ++i) {
            // A dealt ace can complete a run in any column, so all ten are looked at.
            collectRun(i);
        }
    } else {
        // These are references into faceUp, so the change collectRun makes to the target's count
        // shows in upTo as well.
        auto& upFrom = faceUp[static_cast<std::size_t>(m.from)];
        auto& upTo = faceUp[static_cast<std::size_t>(m.to)];
        columns.moveRun(m.from, m.count, m.to);
        upFrom = static_cast<std::uint8_t>(upFrom - m.count);
        upTo = static_cast<std::uint8_t>(upTo + m.count);
        // The move took the last face-up card, so the one beneath is turned. A column of six with
        // one face up that gives away one card is left with five, one of them face up.
        if (upFrom == 0 && !columns.empty(m.from)) {
            upFrom = 1;
        }
        collectRun(m.to);
        if (upTo == 0 && !columns.empty(m.to)) {
            upTo = 1;
        }
    }
    ++moveCount;
}

// Picks the target for a tapped run in one pass over the columns: first a card of the same suit
// one higher, then one of another suit, then an empty column. Within each group the leftmost
// column wins. None is returned if the tapped cards cannot move together or have nowhere to go.
std::optional<Spider::Move> Spider::tapMove(const Source& s) const
{
    if (!validSpiderColumn(s.pile) || s.count < 1 || runLength(s.pile) < s.count) {
        return std::nullopt;
    }
    const std::uint8_t card = columns.fromTop(s.pile, s.count);
    std::optional<int> sameSuit, otherSuit, empty;
    for (int d = 0; d < 10; ++d) {
        if (d == s.pile) {
            continue;
        }
        if (columns.empty(d)) {
            // A whole column is not sent to an empty one, since that would only swap which column
            // is empty.
            if (!empty && s.count < columns.size(s.pile)) {
                empty = d;
            }
            continue;
        }
        const std::uint8_t top = columns.top(d);
        if (valueOf(top) != valueOf(card) + 1) {
            continue;
        }
        if (suitOf(top) == suitOf(card)) {
            if (!sameSuit) {
                sameSuit = d;
            }
        } else if (!otherSuit) {
            otherSuit = d;
        }
    }
    for (const auto& d : {sameSuit, otherSuit, empty}) {
        if (d) {
            return Move::make(s.pile, s.count, *d);
        }
    }
    return std::nullopt;
}

std::optional<Spider::Move> Spider::stockMove() const
{
    if (!stock.empty() && !hasEmptyColumn()) {
        return Move::deal();
    }
    return std::nullopt;
}

// The columns are not looked at here, so the text fits only after stockMove has given none. An
// empty stock gives no notice.
std::optional<std::string> Spider::stockNotice() const
{
    if (!stock.empty()) {
        return tr("Fill every empty column before you deal.");
    }
    return std::nullopt;
}

std::optional<std::string> Spider::hintText(const Move& m) const
{
    if (m.kind == Kind::deal) {
        return tr("Deal a new row.");
    }
    return std::nullopt;
}

// Gives the uids of the cards to mark: the stock's last card for a deal, otherwise the moving run
// and the target's top card, if it has one. The bounds in the loop keep a count larger than the
// column from reading past its bottom.
std::set<int> Spider::hintCardIDs(const Move& m) const
{
    std::set<int> ids;
    if (m.kind == Kind::deal) {
        if (!stock.empty()) {
            ids.insert(stock.back());
        }
        return ids;
    }
    if (validSpiderColumn(m.from)) {
        for (int d = 1; d <= m.count && d <= columns.size(m.from); ++d) {
            ids.insert(columns.fromTop(m.from, d));
        }
    }
    if (validSpiderColumn(m.to) && !columns.empty(m.to)) {
        ids.insert(columns.top(m.to));
    }
    return ids;
}

// Lists moves by source column, then run length, then target. The deal, when allowed, comes last,
// and fallbackHint relies on that place to remove it.
std::vector<Spider::Move> Spider::legalMoves() const
{
    std::vector<Move> out;
    for (int i = 0; i < 10; ++i) {
        const int len = columns.size(i);
        if (len == 0) {
            continue;
        }
        const int k = runLength(i);
        for (int j = 1; j <= k; ++j) {
            const std::uint8_t card = columns.fromTop(i, j);
            for (int m = 0; m < 10; ++m) {
                if (m == i) {
                    continue;
                }
                // For an empty target the run must be shorter than its column, as moving the whole
                // column changes nothing of use. For any other target the top must be one higher
                // than the run's deepest card.
                if (columns.empty(m) ? j < len : valueOf(columns.top(m)) == valueOf(card) + 1) {
                    out.push_back(Move::make(i, j, m));
                }
            }
        }
    }
    if (!stock.empty() && !hasEmptyColumn()) {
        out.push_back(Move::deal());
    }
    return out;
}

// Rates a move for fallbackHint; a card move must come from a column that holds at least count
// cards. Joining the same suit gives 10, turning a face-down card gives 8 and using an empty
// column costs 5. Before the last deduction, a same-suit move that also turns a card has 18, and
// one that turns a card by using an empty column has 3.
int Spider::hintScore(const Move& m) const
{
    if (m.kind == Kind::deal) {
        return 0;
    }
    const std::uint8_t card = columns.fromTop(m.from, m.count);
    const int length = columns.size(m.from);
    const int up = faceUp[static_cast<std::size_t>(m.from)];
    const bool toEmpty = columns.empty(m.to);
    int s = 0;
    if (!toEmpty && suitOf(columns.top(m.to)) == suitOf(card)) {
        s += 10;
    }
    if (m.count < length) {
        // The run is all of the face-up cards and others lie beneath, so the move will turn one
        // up.
        if (m.count == up && length > up) {
            s += 8;
        }
    }
    if (toEmpty) {
        s -= 5;
    }
    if (m.count == runLength(m.from) && m.count < length) {
        const std::uint8_t beneath = columns.fromTop(m.from, m.count + 1);
        if (suitOf(beneath) == suitOf(card) && valueOf(beneath) == valueOf(card) + 1) {
            s -= 20;
        }
    }
    return s;
}

// Prefers the best card move if its score is above zero, then a deal, then the best card move
// whatever its score. If the best score is 0, a deal is advised while it is allowed; with an empty
// column or no stock, the move itself is returned. None means there is neither a card move nor a
// deal.
std::optional<Spider::Move> Spider::fallbackHint() const
{
    std::vector<Move> candidates = legalMoves();
    if (!candidates.empty() && candidates.back().kind == Kind::deal) {
        candidates.pop_back();
    }
    std::optional<Move> best;
    int bestScore = 0;
    for (const Move& m : candidates) {
        const int s = hintScore(m);
        // The first candidate is taken even with a negative score, and a tie keeps the earlier
        // one, so the same position gives the same hint.
        if (!best || s > bestScore) {
            best = m;
            bestScore = s;
        }
    }
    if (best && bestScore > 0) {
        return best;
    }
    if (!stock.empty() && !hasEmptyColumn()) {
        return Move::deal();
    }
    return best;
}

// Adds the done pile, the stock and the move counter to the solver's key for the position. The
// counter is part of the hash, so the same layout reached in a different number of moves is not
// treated as equal input.
std::uint64_t Spider::hash() const
{
    std::uint64_t h = SpiderSolver::positionKey(*this);
    for (std::uint8_t uid : done) {
        h = fnvMix(h, uid);
    }
    for (std::uint8_t uid : stock) {
        h = fnvMix(h, uid);
    }
    return fnvMix(h, static_cast<std::uint64_t>(moveCount));
}

// ---- JSON

namespace {

// Suit and value follow from the uid and the suits setting, but are written too, and fromJson
// checks them against each other.
Json scardJson(const Spider& g, std::uint8_t uid)
{
    const Spider::SCard c = g.scard(uid);
    return Json{{"suit", c.suit}, {"value", c.value}, {"uid", c.uid}};
}

} // namespace

Json Spider::toJson() const
{
    auto list = [&](auto begin, auto end) {
        Json a = Json::array();
        for (auto it = begin; it != end; ++it) {
            a.push_back(scardJson(*this, *it));
        }
        return a;
    };
    Json cols = Json::array();
    for (int i = 0; i < 10; ++i) {
        const auto col = columns.column(i);
        cols.push_back(list(col.begin(), col.end()));
    }
    Json runs = Json::array();
    for (int r = 0; r < runCount(); ++r) {
        // The done pile is one flat list, cut here into runs of thirteen: run 1 covers places 13
        // to 25.
        runs.push_back(list(done.begin() + r * 13, done.begin() + r * 13 + 13));
    }
    return Json{{"columns", cols},
                {"faceUp", Json(std::vector<int>(faceUp.begin(), faceUp.end()))},
                {"stock", list(stock.begin(), stock.end())},
                {"done", runs},
                {"suits", static_cast<int>(suits)},
                {"moveCount", moveCount}};
}

// Builds the position pile by pile and throws DecodeError on the faults it finds, so the caller
// gets no partly read game.
Spider Spider::fromJson(const Json& j)
{
    Spider g;
    const int s = json::integer<int>(json::member(j, "suits"));
    if (s != 1 && s != 2 && s != 4) {
        throw DecodeError("suits must be 1, 2 or 4");
    }
    // Must be set before any card is read, because readCard asks g for suit and value, and those
    // depend on it.
    g.suits = static_cast<Suits>(s);
    std::array<bool, 104> seen{};
    // A card must be one of the deck's 104, as that deck makes it, and appear once.
    auto readCard = [&](const Json& c) {
        const int uid = json::integerInRange<int>(json::member(c, "uid"), 0, 103);
        const int suit = json::integer<int>(json::member(c, "suit"));
        const int value = json::integer<int>(json::member(c, "value"));
        const auto u = static_cast<std::uint8_t>(uid);
        if (g.suitOf(u) != suit || g.valueOf(u) != value) {
            throw DecodeError("card does not belong to this deck");
        }
        // A repeat is refused before the card is pushed, so the piles together can never take more
        // than 104 cards.
        if (seen[static_cast<std::size_t>(uid)]) {
            throw DecodeError("card repeated");
        }
        seen[static_cast<std::size_t>(uid)] = true;
        return u;
    };
    const Json& cols = json::member(j, "columns");
    json::requireArray(cols);
    const Json& up = json::member(j, "faceUp");
    json::requireArray(up);
    // Checked before the loop, which indexes both arrays from 0 to 9.
    if (cols.size() != 10 || up.size() != 10) {
        throw DecodeError("Spider needs ten columns");
    }
    for (int i = 0; i < 10; ++i) {
        const Json& col = cols[static_cast<std::size_t>(i)];
        json::requireArray(col);
        for (const Json& c : col) {
            g.columns.push(i, readCard(c));
        }
        const int u = json::integerInRange<int>(up[static_cast<std::size_t>(i)], 0, 104);
        // The count may not exceed the column, and 0 is accepted only for an empty column,
        // matching the rule that perform and collectRun keep.
        if (u > g.columns.size(i) || (u == 0 && !g.columns.empty(i))) {
            throw DecodeError("face-up count out of range");
        }
        g.faceUp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u);
    }
    const Json& stock = json::member(j, "stock");
    json::requireArray(stock);
    // A deal takes ten cards from the stock, one to each column, so any other size is no
    // position of this game.
    if (stock.size() > 50 || stock.size() % 10 != 0) {
        throw DecodeError("the stock holds a multiple of ten cards, at most fifty");
    }
    for (const Json& c : stock) {
        g.stock.push(readCard(c));
    }
    const Json& runs = json::member(j, "done");
    json::requireArray(runs);
    if (runs.size() > 8) {
        throw DecodeError("too many runs");
    }
    for (const Json& run : runs) {
        json::requireArray(run);
        if (run.size() != 13) {
            throw DecodeError("a run holds 13 cards");
        }
        // The value -1 means no suit yet: the first card sets it and the other twelve must match.
        int suit = -1;
        for (std::size_t k = 0; k < 13; ++k) {
            const std::uint8_t uid = readCard(run[k]);
            // Place 0 must hold value 13 and place 12 value 1, the order in which collectRun fills
            // the done pile.
            if (g.valueOf(uid) != 13 - static_cast<int>(k) || (suit >= 0 && g.suitOf(uid) != suit)) {
                throw DecodeError("a run goes from king to ace in one suit");
            }
            suit = g.suitOf(uid);
            g.done.push(uid);
        }
    }
    // With repeats already refused, a fully marked table means each of the 104 cards is present
    // exactly once.
    if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
        throw DecodeError("card missing");
    }
    g.moveCount = json::integerMember<std::int64_t>(j, "moveCount");
    return g;
}

Json toJson(const Spider::Move& m)
{
    if (m.kind == Kind::deal) {
        return json::enumCase("deal");
    }
    return json::enumCase("move", Json{{"from", m.from}, {"count", m.count}, {"to", m.to}});
}

// Reads the form written by toJson for a move. The range only keeps the numbers small, so a
// decoded move can still be illegal: a source column of 50 is accepted here and refused later by
// isLegal.
Spider::Move spiderMoveFromJson(const Json& j)
{
    const auto [name, payload] = json::enumCaseOf(j);
    if (name == "deal") {
        return Spider::Move::deal();
    }
    if (name == "move") {
        auto small = [&](std::string_view key) {
            return json::integerInRange<int>(json::member(payload, key), -100, 100);
        };
        return Spider::Move::make(small("from"), small("count"), small("to"));
    }
    throw DecodeError("unknown Spider move");
}

} // namespace parlorix
