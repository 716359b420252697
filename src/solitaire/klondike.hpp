#pragma once

#include "cards/card.hpp"
#include "solitaire/packed_columns.hpp"
#include "solitaire/search_support.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace parlorix {

// One position of Klondike: seven columns, four foundations, the stock and the waste. Cards are
// held as their card ids (suit × 15 + rank), one byte each.
struct Klondike {
    enum class Draw : std::uint8_t { one = 1, three = 3 };
    using Variant = Draw;

    struct Move {
        enum class Kind : std::uint8_t {
            draw,
            wasteToTableau,
            wasteToFoundation,
            tableauToFoundation,
            tableauToTableau,
            foundationToTableau,
        };
        Kind kind = Kind::draw;
        // wasteToTableau: a = column; tableauToFoundation: a = column;
        // tableauToTableau: a = from, b = count, c = to; foundationToTableau: a = suit, c = to.
        std::int8_t a = 0, b = 0, c = 0;

        static Move draw() { return {Kind::draw}; }
        static Move wasteToTableau(int k) { return {Kind::wasteToTableau, static_cast<std::int8_t>(k)}; }
        static Move wasteToFoundation() { return {Kind::wasteToFoundation}; }
        static Move tableauToFoundation(int i) { return {Kind::tableauToFoundation, static_cast<std::int8_t>(i)}; }
        static Move tableauToTableau(int from, int count, int to)
        {
            return {Kind::tableauToTableau, static_cast<std::int8_t>(from), static_cast<std::int8_t>(count),
                    static_cast<std::int8_t>(to)};
        }
        static Move foundationToTableau(Suit s, int to)
        {
            return {Kind::foundationToTableau, static_cast<std::int8_t>(rawValue(s)), 0, static_cast<std::int8_t>(to)};
        }
        friend bool operator==(const Move&, const Move&) = default;
    };

    struct Source {
        enum class Kind : std::uint8_t { waste, tableau, foundation };
        Kind kind = Kind::waste;
        int pile = 0;
        int count = 0;
        Suit suit = Suit::clubs;

        static Source waste() { return {Kind::waste}; }
        static Source tableau(int pile, int count) { return {Kind::tableau, pile, count}; }
        static Source foundation(Suit s) { return {Kind::foundation, 0, 0, s}; }
        friend bool operator==(const Source&, const Source&) = default;
    };

    PackedColumns<7, 52> tableau;
    std::array<std::uint8_t, 7> faceUp{};
    std::array<std::uint8_t, 4> found{};
    // Cards only ever pass between the stock and the waste, so together they never exceed 24.
    CardStack<24> stock;
    CardStack<24> waste;
    Draw draw = Draw::one;
    std::int64_t score = 0;
    std::int64_t moveCount = 0;
    std::int64_t recycles = 0;

    friend bool operator==(const Klondike&, const Klondike&) = default;

    // Card helpers over card ids.
    static int valueOf(std::uint8_t id) { return id % 15 == 14 ? 1 : id % 15; }
    static int suitOf(std::uint8_t id) { return id / 15; }
    static bool redOf(std::uint8_t id) { return suitOf(id) == 1 || suitOf(id) == 2; }
    static Card cardOf(std::uint8_t id) { return Card{id % 15, static_cast<Suit>(id / 15)}; }
    static std::uint8_t idOf(const Card& c) { return static_cast<std::uint8_t>(c.id()); }

    // The game interface.
    static constexpr std::string_view kind = "solitaire";
    static constexpr bool showsScore = true;
    static std::vector<Draw> variants() { return {Draw::one, Draw::three}; }
    static Draw defaultVariant() { return Draw::one; }
    static std::string variantName(Draw d);
    static std::string variantBlurb(Draw d);
    static std::string variantKey(Draw d) { return d == Draw::three ? "3" : "1"; }
    static std::optional<Draw> variantFromKey(std::string_view key);
    static Klondike newGame(std::uint64_t seed, Draw d);
    static Klondike deal(const std::vector<Card>& deck, Draw d);
    static std::uint64_t winnableSeed(Draw d, std::int64_t index);
    static const std::vector<std::uint64_t>& winnableTable(Draw d);
    static std::optional<std::vector<Move>> solve(const Klondike& game, int budget);
    static SolveOutcome<Move> search(const Klondike& game, int budget, const StopFlag* stop = nullptr);

    Draw variant() const { return draw; }
    bool isWon() const;
    bool canAutoFinish() const;
    std::vector<Move> finishMoves() const;
    std::optional<Move> fallbackHint() const;
    // The same cards in the same places (the counters aside).
    bool sameCards(const Klondike& o) const
    {
        return tableau == o.tableau && faceUp == o.faceUp && stock == o.stock && waste == o.waste &&
               found == o.found && draw == o.draw;
    }
    bool apply(const Move& m);
    bool isLegal(const Move& m) const;
    std::optional<Move> tapMove(const Source& s) const;
    std::optional<Move> stockMove() const;
    std::optional<std::string> stockNotice() const { return std::nullopt; }
    std::optional<std::string> hintText(const Move& m) const;
    std::set<int> hintCardIDs(const Move& m) const;

    // Rules used by the solver.
    bool canPlace(std::uint8_t card, int column) const;
    bool canGoHome(std::uint8_t card) const { return valueOf(card) == found[static_cast<std::size_t>(suitOf(card))] + 1; }
    bool isSafeHome(std::uint8_t card) const;
    std::optional<Move> safeMove() const;
    // Appends the legal moves in their fixed order.
    void legalMoves(std::vector<Move>& out) const;
    std::vector<Move> legalMoves() const
    {
        std::vector<Move> out;
        legalMoves(out);
        return out;
    }
    bool allFaceUp() const;
    int faceDown(int column) const { return tableau.size(column) - faceUp[static_cast<std::size_t>(column)]; }
    std::optional<std::uint8_t> foundationCard(Suit s) const;
    std::uint64_t hash() const;

    // JSON: the stored object. Reading checks the whole position (see the source).
    Json toJson() const;
    static Klondike fromJson(const Json& j);

private:
    void turnOverTop(int column);
    std::optional<int> targetColumn(std::uint8_t card, int leftOut) const;
};

// The score and move count every game answers (the session reads them through these).
inline std::int64_t score(const Klondike& g) { return g.score; }
inline std::int64_t moveCount(const Klondike& g) { return g.moveCount; }

Json toJson(const Klondike::Move& m);
Klondike::Move klondikeMoveFromJson(const Json& j);

} // namespace parlorix
