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

// One position of Spider: ten columns of a 104-card double deck, the stock and the completed
// runs. Positions hold each card as its uid (0 to 103); its suit and value follow from the uid
// and the suit count, since the deck is always built the same way.
struct Spider {
    enum class Suits : std::uint8_t { one = 1, two = 2, four = 4 };
    using Variant = Suits;

    struct SCard {
        std::uint8_t suit = 3;
        std::uint8_t value = 1;
        std::uint8_t uid = 0;
        friend bool operator==(const SCard& a, const SCard& b) { return a.uid == b.uid; }
    };

    struct Move {
        enum class Kind : std::uint8_t { move, deal };
        Kind kind = Kind::deal;
        std::int8_t from = 0, count = 0, to = 0;

        static Move make(int from, int count, int to)
        {
            return {Kind::move, static_cast<std::int8_t>(from), static_cast<std::int8_t>(count),
                    static_cast<std::int8_t>(to)};
        }
        static Move deal() { return {Kind::deal}; }
        friend bool operator==(const Move&, const Move&) = default;
    };

    struct Source {
        int pile = 0;
        int count = 0;
        static Source run(int pile, int count) { return {pile, count}; }
        friend bool operator==(const Source&, const Source&) = default;
    };

    PackedColumns<10, 104> columns;
    std::array<std::uint8_t, 10> faceUp{};
    CardStack<50> stock;
    // The completed runs, 13 uids each, king first, in the order they were completed.
    CardStack<104> done;
    Suits suits = Suits::one;
    std::int64_t moveCount = 0;

    friend bool operator==(const Spider&, const Spider&) = default;

    // suit × 13 + value − 1 of a uid under a suit count.
    static std::uint8_t codeOf(Suits s, std::uint8_t uid) { return codeTables()[tableIndex(s)][uid]; }
    static constexpr std::size_t tableIndex(Suits s) { return s == Suits::one ? 0 : s == Suits::two ? 1 : 2; }
    static const std::array<std::array<std::uint8_t, 104>, 3>& codeTables();
    std::uint8_t code(std::uint8_t uid) const { return codeOf(suits, uid); }
    int suitOf(std::uint8_t uid) const { return code(uid) / 13; }
    int valueOf(std::uint8_t uid) const { return code(uid) % 13 + 1; }
    SCard scard(std::uint8_t uid) const
    {
        return SCard{static_cast<std::uint8_t>(suitOf(uid)), static_cast<std::uint8_t>(valueOf(uid)), uid};
    }
    Card cardOf(std::uint8_t uid) const
    {
        const int v = valueOf(uid);
        return Card{v == 1 ? 14 : v, static_cast<Suit>(suitOf(uid))};
    }
    int runCount() const { return done.size() / 13; }

    // The game interface.
    static constexpr std::string_view kind = "spider";
    static constexpr bool showsScore = true;
    static std::vector<Suits> variants() { return {Suits::one, Suits::two, Suits::four}; }
    static Suits defaultVariant() { return Suits::one; }
    static std::string variantName(Suits s);
    static std::string variantBlurb(Suits s);
    static std::string variantKey(Suits s) { return std::to_string(static_cast<int>(s)); }
    static std::optional<Suits> variantFromKey(std::string_view key);
    static std::vector<SCard> deck(Suits s);
    static Spider deal(const std::vector<SCard>& deck, Suits s);
    static Spider newGame(std::uint64_t seed, Suits s);
    static std::uint64_t winnableSeed(Suits s, std::int64_t index);
    static const std::vector<std::uint64_t>& winnableTable(Suits s);
    static std::optional<std::vector<Move>> solve(const Spider& game, int budget);
    static SolveOutcome<Move> search(const Spider& game, int budget, const StopFlag* stop = nullptr);

    Suits variant() const { return suits; }
    bool isWon() const { return runCount() == 8; }
    bool canAutoFinish() const { return false; }
    std::vector<Move> finishMoves() const { return {}; }
    std::optional<Move> fallbackHint() const;
    // The same cards in the same places (the move count aside).
    bool sameCards(const Spider& o) const
    {
        return columns == o.columns && faceUp == o.faceUp && stock == o.stock && done == o.done &&
               suits == o.suits;
    }
    bool apply(const Move& m);
    // Plays a move already known to be legal (the solver's own candidates).
    void perform(const Move& m);
    bool isLegal(const Move& m) const;
    std::optional<Move> tapMove(const Source& s) const;
    std::optional<Move> stockMove() const;
    std::optional<std::string> stockNotice() const;
    std::optional<std::string> hintText(const Move& m) const;
    std::set<int> hintCardIDs(const Move& m) const;

    int runLength(int column) const;
    void collectRun(int column);
    bool hasEmptyColumn() const;
    // The wider move list of the rule-based hint: every run move, then the deal when allowed.
    std::vector<Move> legalMoves() const;
    int hintScore(const Move& m) const;
    std::uint64_t hash() const;

    Json toJson() const;
    static Spider fromJson(const Json& j);
};

inline std::int64_t score(const Spider& g)
{
    const std::int64_t s = 500 + 100 * g.runCount() - g.moveCount;
    return s < 0 ? 0 : s;
}
inline std::int64_t moveCount(const Spider& g) { return g.moveCount; }

Json toJson(const Spider::Move& m);
Spider::Move spiderMoveFromJson(const Json& j);

} // namespace parlorix
