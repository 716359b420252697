/*
 * Implements the rules of Klondike: dealing, testing and applying moves, hints, taps and JSON.
 * Moves are small values that isLegal checks and apply carries out, updating piles, face-up
 * counts, score and counters together; the hint and finish code returns such moves and plays them
 * on a copy at most. Face-up counts are stored apart from the cards, so code that moves tableau
 * cards must adjust both, after which turnOverTop restores the rule that a non-empty column shows
 * at least one card. fromJson demands that rule of stored positions too. Searching is left to
 * KlondikeSolver.
 */
#include "solitaire/klondike.hpp"

#include "core/localizer.hpp"
#include "core/seeded_generator.hpp"
#include "solitaire/klondike_solver.hpp"

#include <algorithm>

namespace parlorix {

namespace {
using Kind = Klondike::Move::Kind;
} // namespace

std::string Klondike::variantName(Draw d)
{
    return d == Draw::three ? tr("Draw 3") : tr("Draw 1");
}

std::string Klondike::variantBlurb(Draw d)
{
    return d == Draw::three ? tr("Turn over three cards at a time. Harder.")
                            : tr("Turn over one card at a time. Easier.");
}

// Accepts exactly the two strings that variantKey produces; other text gives an empty result.
std::optional<Klondike::Draw> Klondike::variantFromKey(std::string_view key)
{
    if (key == "1") {
        return Draw::one;
    }
    if (key == "3") {
        return Draw::three;
    }
    return std::nullopt;
}

Klondike Klondike::newGame(std::uint64_t seed, Draw d)
{
    std::vector<Card> deck = Deck::standardCards();
    // Seed 0 is replaced by 1, so both seeds deal the same game.
    SeededGenerator generator(seed == 0 ? 1 : seed);
    generator.shuffle(deck);
    return deal(deck, d);
}

// Column i receives i + 1 cards with the last one face up, which uses 28 cards; deck must hold at
// least that many, as this loop does not check. The remaining 24 go to the stock, whose last card
// is drawn first, so deck[51] is the first card turned over.
Klondike Klondike::deal(const std::vector<Card>& deck, Draw d)
{
    Klondike k;
    k.draw = d;
    std::size_t next = 0;
    for (int i = 0; i < 7; ++i) {
        for (int n = 0; n <= i; ++n) {
            k.tableau.push(i, idOf(deck[next++]));
        }
        k.faceUp[static_cast<std::size_t>(i)] = 1;
    }
    // The limit of 52 keeps a longer deck from overfilling the stock, which has room for 24 cards.
    while (next < deck.size() && next < 52) {
        k.stock.push(idOf(deck[next++]));
    }
    return k;
}

std::uint64_t Klondike::winnableSeed(Draw d, std::int64_t index)
{
    const auto& table = winnableTable(d);
    return table[wrapIndex(index, table.size())];
}

std::optional<std::vector<Klondike::Move>> Klondike::solve(const Klondike& game, int budget)
{
    // Keeps just the plan, if there is one; callers that need the status or want to stop the
    // search use search instead.
    return KlondikeSolver::solve(game, budget).planOrNone();
}

SolveOutcome<Klondike::Move> Klondike::search(const Klondike& game, int budget, const StopFlag* stop)
{
    return KlondikeSolver::solve(game, budget, stop);
}

bool Klondike::isWon() const
{
    return std::all_of(found.begin(), found.end(), [](std::uint8_t f) { return f == 13; });
}

bool Klondike::canPlace(std::uint8_t card, int column) const
{
    // An empty column accepts a king and nothing else. Otherwise colours must differ and the top
    // card must be one higher, so a red 7 goes on a black 8.
    if (tableau.empty(column)) {
        return valueOf(card) == 13;
    }
    const std::uint8_t top = tableau.top(column);
    return redOf(top) != redOf(card) && valueOf(top) == valueOf(card) + 1;
}

std::optional<std::uint8_t> Klondike::foundationCard(Suit s) const
{
    const int n = found[static_cast<std::size_t>(rawValue(s))];
    if (n == 0) {
        return std::nullopt;
    }
    // Undoes the mapping in valueOf, where the ace counts as 1 but has rank 14 in its id. For suit
    // 2, a count of 1 gives id 2 * 15 + 14 = 44 and a count of 5 gives 35.
    const int rank = n == 1 ? 14 : n;
    return static_cast<std::uint8_t>(rawValue(s) * 15 + rank);
}

// Decides without changing anything, and accepts moves with arbitrary numbers: the column and suit
// bounds come first in each condition because the later parts use them as indexes.
bool Klondike::isLegal(const Move& m) const
{
    auto column = [](int i) { return i >= 0 && i < 7; };
    switch (m.kind) {
    case Kind::draw:
        // Drawing from an empty stock is legal while the waste has cards; apply then turns the
        // waste back over.
        return !stock.empty() || !waste.empty();
    case Kind::wasteToTableau:
        return column(m.a) && !waste.empty() && canPlace(waste.back(), m.a);
    case Kind::wasteToFoundation:
        return !waste.empty() && canGoHome(waste.back());
    case Kind::tableauToFoundation:
        return column(m.a) && !tableau.empty(m.a) && canGoHome(tableau.top(m.a));
    case Kind::tableauToTableau:
        // The count must lie between 1 and the face-up cards of the source, which also keeps
        // fromTop inside the column. Only the deepest card of the run is compared with the target,
        // as the others travel on top of it.
        return column(m.a) && column(m.c) && m.a != m.c && m.b >= 1 &&
               faceUp[static_cast<std::size_t>(m.a)] >= m.b && canPlace(tableau.fromTop(m.a, m.b), m.c);
    case Kind::foundationToTableau: {
        if (!column(m.c) || m.a < 0 || m.a > 3) {
            return false;
        }
        const auto card = foundationCard(static_cast<Suit>(m.a));
        return card && canPlace(*card, m.c);
    }
    }
    return false;
}

// Must run after the face-up count has been reduced for the cards that left. It acts when that
// count reached 0 with cards remaining; an emptied column stays at 0 and earns nothing.
void Klondike::turnOverTop(int column)
{
    auto& up = faceUp[static_cast<std::size_t>(column)];
    if (up == 0 && !tableau.empty(column)) {
        up = 1;
        score += 5;
    }
}

// An illegal move returns false with the position untouched, and the cases below rely on this
// check for their indexes and non-empty piles. A legal move adds one to moveCount, however many
// cards it shifts.
bool Klondike::apply(const Move& m)
{
    if (!isLegal(m)) {
        return false;
    }
    switch (m.kind) {
    case Kind::wasteToTableau:
        tableau.push(m.a, waste.pop());
        ++faceUp[static_cast<std::size_t>(m.a)];
        score += 5;
        break;
    case Kind::wasteToFoundation:
        ++found[static_cast<std::size_t>(suitOf(waste.pop()))];
        score += 10;
        break;
    case Kind::tableauToFoundation:
        ++found[static_cast<std::size_t>(suitOf(tableau.pop(m.a)))];
        --faceUp[static_cast<std::size_t>(m.a)];
        score += 10;
        turnOverTop(m.a);
        break;
    case Kind::tableauToTableau:
        // The move itself scores nothing; points come from uncovering a card. Moving 2 cards from
        // a column of 5 with 2 face up leaves 3 cards and a count of 0, which turnOverTop raises
        // to 1 for 5 points.
        tableau.moveRun(m.a, m.b, m.c);
        faceUp[static_cast<std::size_t>(m.a)] = static_cast<std::uint8_t>(faceUp[static_cast<std::size_t>(m.a)] - m.b);
        faceUp[static_cast<std::size_t>(m.c)] = static_cast<std::uint8_t>(faceUp[static_cast<std::size_t>(m.c)] + m.b);
        turnOverTop(m.a);
        break;
    case Kind::foundationToTableau: {
        // The card has to be read before the foundation count drops, because it is derived from
        // that count; afterwards the lookup would yield the next lower card.
        const auto card = *foundationCard(static_cast<Suit>(m.a));
        tableau.push(m.c, card);
        --found[static_cast<std::size_t>(m.a)];
        ++faceUp[static_cast<std::size_t>(m.c)];
        // The score stops at zero, so a score of 10 becomes 0 and not -5.
        score = std::max<std::int64_t>(0, score - 15);
        break;
    }
    case Kind::draw:
        if (!stock.empty()) {
            const int n = draw == Draw::three ? 3 : 1;
            // A stock with fewer than three cards gives what it has; the waste is not turned over
            // within the same draw.
            for (int i = 0; i < n && !stock.empty(); ++i) {
                waste.push(stock.pop());
            }
        } else {
            while (!waste.empty()) {
                // Popping from one pile onto the other reverses the order, so the next pass draws
                // the cards in the same sequence as before. This step draws no card itself; the
                // next draw move does.
                stock.push(waste.pop());
            }
            ++recycles;
            score = std::max<std::int64_t>(0, score - (draw == Draw::three ? 20 : 100));
        }
        break;
    }
    ++moveCount;
    return true;
}

bool Klondike::allFaceUp() const
{
    for (int i = 0; i < 7; ++i) {
        // An empty column passes, as both numbers are 0 there.
        if (faceUp[static_cast<std::size_t>(i)] != tableau.size(i)) {
            return false;
        }
    }
    return true;
}

bool Klondike::canAutoFinish() const
{
    return !isWon() && stock.empty() && waste.empty() && allFaceUp();
}

// Plays on a copy and sends one tableau card home per round, starting again at column 0 because
// each card sent home may free another elsewhere. Stock and waste are not looked at, so the list
// leads to a win when canAutoFinish holds; from other positions it may stop early and be partial.
std::vector<Klondike::Move> Klondike::finishMoves() const
{
    std::vector<Move> out;
    Klondike copy = *this;
    while (!copy.isWon()) {
        bool moved = false;
        for (int i = 0; i < 7; ++i) {
            if (!copy.tableau.empty(i) && copy.canGoHome(copy.tableau.top(i))) {
                const Move m = Move::tableauToFoundation(i);
                copy.apply(m);
                out.push_back(m);
                moved = true;
                break;
            }
        }
        if (!moved) {
            break;
        }
    }
    return out;
}

bool Klondike::isSafeHome(std::uint8_t card) const
{
    if (!canGoHome(card)) {
        return false;
    }
    const int v = valueOf(card);
    // A two could serve to hold an ace, but an ace can go straight home, so nothing is lost by
    // sending aces and twos up.
    if (v <= 2) {
        return true;
    }
    if (redOf(card)) {
        // Suits 1 and 2 are red, 0 and 3 black. A card is safe once both foundations of the other
        // colour have reached one below its value: a red 6 needs both black fives home, since
        // those are the cards that could still want to rest on it.
        return found[0] >= v - 1 && found[3] >= v - 1;
    }
    return found[1] >= v - 1 && found[2] >= v - 1;
}

std::optional<Klondike::Move> Klondike::safeMove() const
{
    if (!waste.empty() && isSafeHome(waste.back())) {
        return Move::wasteToFoundation();
    }
    for (int i = 0; i < 7; ++i) {
        if (!tableau.empty(i) && isSafeHome(tableau.top(i))) {
            return Move::tableauToFoundation(i);
        }
    }
    return std::nullopt;
}

// The order is waste, then columns from left to right, then the draw. fallbackHint returns the
// first match in this list, so reordering changes the hints. Moves from a foundation back to the
// tableau are not listed, though isLegal and apply accept them.
void Klondike::legalMoves(std::vector<Move>& out) const
{
    if (!waste.empty()) {
        const std::uint8_t w = waste.back();
        if (canGoHome(w)) {
            out.push_back(Move::wasteToFoundation());
        }
        for (int k = 0; k < 7; ++k) {
            if (canPlace(w, k)) {
                out.push_back(Move::wasteToTableau(k));
            }
        }
    }
    for (int i = 0; i < 7; ++i) {
        const int size = tableau.size(i);
        if (size == 0) {
            continue;
        }
        if (canGoHome(tableau.top(i))) {
            out.push_back(Move::tableauToFoundation(i));
        }
        const int up = faceUp[static_cast<std::size_t>(i)];
        for (int n = 1; n <= up; ++n) {
            const std::uint8_t c = tableau.fromTop(i, n);
            // A king that is the deepest card of its column gains nothing by moving to another
            // empty column: the position would be the same with two columns swapped.
            const bool kingAtBottom = valueOf(c) == 13 && n == size;
            for (int k = 0; k < 7; ++k) {
                if (k == i || !canPlace(c, k)) {
                    continue;
                }
                if (kingAtBottom && tableau.empty(k)) {
                    continue;
                }
                out.push_back(Move::tableauToTableau(i, n, k));
            }
        }
    }
    if (!stock.empty() || !waste.empty()) {
        out.push_back(Move::draw());
    }
}

// Goes from the most to the least useful kind of move: a safe card home, a move that turns over a
// face-down card, any other card home, a waste card onto the tableau, a run that frees a card for
// home, and last a draw. The result is empty when none of these applies.
std::optional<Klondike::Move> Klondike::fallbackHint() const
{
    if (auto m = safeMove()) {
        return m;
    }
    const std::vector<Move> list = legalMoves();
    for (const Move& m : list) {
        // With one card face up and others beneath it, sending that card home turns over the next
        // one. The test below does the same for a run that takes the whole face-up part.
        if (m.kind == Kind::tableauToFoundation && faceUp[static_cast<std::size_t>(m.a)] == 1 && faceDown(m.a) > 0) {
            return m;
        }
        if (m.kind == Kind::tableauToTableau && m.b == faceUp[static_cast<std::size_t>(m.a)] && faceDown(m.a) > 0) {
            return m;
        }
    }
    for (const Move& m : list) {
        if (m.kind == Kind::wasteToFoundation || m.kind == Kind::tableauToFoundation) {
            return m;
        }
    }
    for (const Move& m : list) {
        if (m.kind == Kind::wasteToTableau) {
            return m;
        }
    }
    // A run that sits on a face-up card could only move onto a card of the same rank and
    // colour: a place of equal value, and the next hint would move it back. It is worth it only
    // when the card it uncovers can then go home.
    for (const Move& m : list) {
        // Since the run is shorter than the face-up part, position m.b + 1 from the top is a
        // face-up card directly beneath it.
        if (m.kind == Kind::tableauToTableau && m.b < faceUp[static_cast<std::size_t>(m.a)] &&
            !tableau.empty(m.c) && canGoHome(tableau.fromTop(m.a, m.b + 1))) {
            return m;
        }
    }
    for (const Move& m : list) {
        if (m.kind == Kind::draw) {
            return m;
        }
    }
    return std::nullopt;
}

// Looks from left to right and prefers a column with cards over an empty one. A leftOut of -1
// matches no column, which suits cards that do not come from the tableau.
std::optional<int> Klondike::targetColumn(std::uint8_t card, int leftOut) const
{
    std::optional<int> empty;
    for (int k = 0; k < 7; ++k) {
        if (k == leftOut || !canPlace(card, k)) {
            continue;
        }
        if (!tableau.empty(k)) {
            return k;
        }
        if (!empty) {
            empty = k;
        }
    }
    return empty;
}

// Turns a tap into one move, trying the foundation before the tableau. An empty result means that
// the tapped card has nowhere to go or that the source does not describe a card in play.
std::optional<Klondike::Move> Klondike::tapMove(const Source& s) const
{
    switch (s.kind) {
    case Source::Kind::tableau: {
        // The pile must be checked before faceUp is indexed with it, and the count before fromTop
        // uses it.
        if (s.pile < 0 || s.pile > 6 || s.count < 1 || faceUp[static_cast<std::size_t>(s.pile)] < s.count) {
            return std::nullopt;
        }
        const std::uint8_t c = tableau.fromTop(s.pile, s.count);
        // A foundation takes one card at a time, so a longer run is sent to another column even if
        // its deepest card could go home.
        if (s.count == 1 && canGoHome(c)) {
            return Move::tableauToFoundation(s.pile);
        }
        // Stops a king that already fills its column from the bottom from hopping between empty
        // columns on each tap.
        if (valueOf(c) == 13 && s.count == tableau.size(s.pile)) {
            return std::nullopt;
        }
        if (auto t = targetColumn(c, s.pile)) {
            return Move::tableauToTableau(s.pile, s.count, *t);
        }
        return std::nullopt;
    }
    case Source::Kind::foundation: {
        const auto card = foundationCard(s.suit);
        if (!card) {
            return std::nullopt;
        }
        if (auto t = targetColumn(*card, -1)) {
            return Move::foundationToTableau(s.suit, *t);
        }
        return std::nullopt;
    }
    case Source::Kind::waste: {
        if (waste.empty()) {
            return std::nullopt;
        }
        if (canGoHome(waste.back())) {
            return Move::wasteToFoundation();
        }
        if (auto t = targetColumn(waste.back(), -1)) {
            return Move::wasteToTableau(*t);
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<Klondike::Move> Klondike::stockMove() const
{
    if (!stock.empty() || !waste.empty()) {
        return Move::draw();
    }
    return std::nullopt;
}

std::optional<std::string> Klondike::hintText(const Move& m) const
{
    if (m.kind != Kind::draw) {
        return std::nullopt;
    }
    return stock.empty() ? tr("Turn the waste back over.") : tr("Turn over the stock.");
}

// Collects the cards to highlight: those that move and, for moves onto the tableau, the card they
// land on. It does not assume that the move is legal, so each index and pile is checked and an
// unusable part simply adds nothing.
std::set<int> Klondike::hintCardIDs(const Move& m) const
{
    std::set<int> ids;
    auto column = [](int i) { return i >= 0 && i < 7; };
    switch (m.kind) {
    case Kind::tableauToTableau:
        if (column(m.a)) {
            for (int d = 1; d <= m.b && d <= tableau.size(m.a); ++d) {
                ids.insert(tableau.fromTop(m.a, d));
            }
        }
        if (column(m.c) && !tableau.empty(m.c)) {
            ids.insert(tableau.top(m.c));
        }
        break;
    case Kind::foundationToTableau:
        if (m.a >= 0 && m.a < 4) {
            if (auto c = foundationCard(static_cast<Suit>(m.a))) {
                ids.insert(*c);
            }
        }
        if (column(m.c) && !tableau.empty(m.c)) {
            ids.insert(tableau.top(m.c));
        }
        break;
    case Kind::draw:
        if (!stock.empty()) {
            ids.insert(stock.back());
        }
        break;
    case Kind::wasteToFoundation:
    case Kind::wasteToTableau:
        if (!waste.empty()) {
            ids.insert(waste.back());
        }
        break;
    case Kind::tableauToFoundation:
        if (column(m.a) && !tableau.empty(m.a)) {
            ids.insert(tableau.top(m.a));
        }
        break;
    }
    return ids;
}

std::uint64_t Klondike::hash() const
{
    // The counters are mixed in so that the same cards with another score or move count usually
    // hash differently. Different counters can still cancel out: score 7 with 0 moves and score 0
    // with 31 moves both contribute 217, so equal hashes do not prove equal games.
    return KlondikeSolver::positionKey(*this) ^ static_cast<std::uint64_t>(score * 31 + moveCount * 7 + recycles);
}

// ---- JSON

namespace {

Json cardsJson(std::span<const std::uint8_t> ids)
{
    Json a = Json::array();
    for (std::uint8_t id : ids) {
        a.push_back(toJson(Klondike::cardOf(id)));
    }
    return a;
}

// Reads a list of cards, marking each in seen: a card that is not one of the 52, or that was
// seen before, fails the whole position.
std::vector<std::uint8_t> readCards(const Json& j, std::array<bool, 60>& seen)
{
    json::requireArray(j);
    std::vector<std::uint8_t> out;
    for (const Json& c : j) {
        const Card card = cardFromJson(c);
        // The rank is checked before the id serves as an index. Ids run up to 3 * 15 + 14 = 59,
        // hence the 60 entries; passing the same array for each pile also catches a card that
        // appears in two piles.
        if (card.rank < 2 || card.rank > 14) {
            throw DecodeError("card out of range");
        }
        const auto id = static_cast<std::size_t>(card.id());
        if (seen[id]) {
            throw DecodeError("card repeated");
        }
        seen[id] = true;
        out.push_back(static_cast<std::uint8_t>(id));
    }
    return out;
}

// Requires exactly the expected number of entries, so callers can index the result without further
// checks.
template <typename T>
std::vector<T> intList(const Json& j, std::size_t expected, T lo, T hi)
{
    json::requireArray(j);
    if (j.size() != expected) {
        throw DecodeError("wrong number of entries");
    }
    std::vector<T> out;
    for (const Json& v : j) {
        out.push_back(json::integerInRange<T>(v, lo, hi));
    }
    return out;
}

} // namespace

// The member names and the stored card order form the saved format and must stay in step with
// fromJson.
Json Klondike::toJson() const
{
    Json columns = Json::array();
    for (int i = 0; i < 7; ++i) {
        columns.push_back(cardsJson(tableau.column(i)));
    }
    Json up = Json::array();
    for (auto f : faceUp) {
        up.push_back(f);
    }
    Json home = Json::array();
    for (auto f : found) {
        home.push_back(f);
    }
    return Json{{"tableau", columns},
                {"faceUp", up},
                {"found", home},
                {"stock", cardsJson({stock.begin(), stock.end()})},
                {"waste", cardsJson({waste.begin(), waste.end()})},
                {"draw", static_cast<int>(draw)},
                {"score", score},
                {"moveCount", moveCount},
                {"recycles", recycles}};
}

Klondike Klondike::fromJson(const Json& j)
{
    Klondike k;
    std::array<bool, 60> seen{};
    const Json& columns = json::member(j, "tableau");
    json::requireArray(columns);
    if (columns.size() != 7) {
        throw DecodeError("Klondike needs seven columns");
    }
    const auto up = intList<int>(json::member(j, "faceUp"), 7, 0, 52);
    const auto home = intList<int>(json::member(j, "found"), 4, 0, 13);
    for (int s = 0; s < 4; ++s) {
        k.found[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(home[static_cast<std::size_t>(s)]);
        // Foundations are stored as counts, so the cards they imply are marked here, before the
        // piles are read: a count of 3 in suit 1 marks ids 29, 17 and 18. A pile that also
        // contains one of them then fails as a repeat.
        for (int v = 1; v <= home[static_cast<std::size_t>(s)]; ++v) {
            seen[static_cast<std::size_t>(s * 15 + (v == 1 ? 14 : v))] = true;
        }
    }
    for (int i = 0; i < 7; ++i) {
        const auto cards = readCards(columns[static_cast<std::size_t>(i)], seen);
        const int u = up[static_cast<std::size_t>(i)];
        // A non-empty column needs at least one face-up card, because apply turns a card over only
        // when a move empties the face-up part.
        if (u > static_cast<int>(cards.size()) || (u == 0 && !cards.empty())) {
            throw DecodeError("face-up count out of range");
        }
        k.tableau.put(i, static_cast<int>(cards.size()), cards.data());
        k.faceUp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u);
    }
    const auto stock = readCards(json::member(j, "stock"), seen);
    const auto waste = readCards(json::member(j, "waste"), seen);
    // The sizes have to be checked before the pushes below, since each stack has room for 24
    // cards.
    if (stock.size() + waste.size() > 24) {
        throw DecodeError("stock and waste too large");
    }
    for (auto c : stock) {
        k.stock.push(c);
    }
    for (auto c : waste) {
        k.waste.push(c);
    }
    const int d = json::integer<int>(json::member(j, "draw"));
    if (d != 1 && d != 3) {
        throw DecodeError("draw must be 1 or 3");
    }
    k.draw = static_cast<Draw>(d);
    // Every one of the 52 cards must be somewhere, exactly once.
    for (int s = 0; s < 4; ++s) {
        for (int r = 2; r <= 14; ++r) {
            // Repeats were refused earlier, so finding each id marked proves that the 52 cards are
            // present exactly once, counting those on the foundations.
            if (!seen[static_cast<std::size_t>(s * 15 + r)]) {
                throw DecodeError("card missing");
            }
        }
    }
    k.score = json::integerMember<std::int64_t>(j, "score");
    k.moveCount = json::integerMember<std::int64_t>(j, "moveCount");
    k.recycles = json::integerMember<std::int64_t>(j, "recycles");
    return k;
}

// The case names and labels written here are the ones klondikeMoveFromJson looks for, so both
// functions have to change together.
Json toJson(const Klondike::Move& m)
{
    switch (m.kind) {
    case Kind::draw:
        return json::enumCase("draw");
    case Kind::wasteToTableau:
        return json::enumCase("wasteToTableau", json::unlabelled(m.a));
    case Kind::wasteToFoundation:
        return json::enumCase("wasteToFoundation");
    case Kind::tableauToFoundation:
        return json::enumCase("tableauToFoundation", json::unlabelled(m.a));
    case Kind::tableauToTableau:
        return json::enumCase("tableauToTableau", Json{{"from", m.a}, {"count", m.b}, {"to", m.c}});
    case Kind::foundationToTableau:
        return json::enumCase("foundationToTableau", Json{{"suit", m.a}, {"to", m.c}});
    }
    return json::enumCase("draw");
}

// Checks the form of a move but not whether it fits a position; isLegal decides that when the move
// is applied. An unknown name throws.
Klondike::Move klondikeMoveFromJson(const Json& j)
{
    const auto [name, payload] = json::enumCaseOf(j);
    auto small = [&](std::string_view key) {
        // The range -100 to 100 fits into a signed byte, so the cast cannot alter the number. The
        // payload is read only when a case calls this, so a draw needs none.
        return static_cast<std::int8_t>(json::integerInRange<int>(json::member(payload, key), -100, 100));
    };
    if (name == "draw") {
        return Klondike::Move::draw();
    }
    if (name == "wasteToTableau") {
        return Klondike::Move::wasteToTableau(small("_0"));
    }
    if (name == "wasteToFoundation") {
        return Klondike::Move::wasteToFoundation();
    }
    if (name == "tableauToFoundation") {
        return Klondike::Move::tableauToFoundation(small("_0"));
    }
    if (name == "tableauToTableau") {
        return Klondike::Move::tableauToTableau(small("from"), small("count"), small("to"));
    }
    if (name == "foundationToTableau") {
        return Klondike::Move::foundationToTableau(suitFromJson(json::member(payload, "suit")), small("to"));
    }
    throw DecodeError("unknown Klondike move");
}

} // namespace parlorix
