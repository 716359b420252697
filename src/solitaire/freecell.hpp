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

// One position of FreeCell: eight columns, four free cells, four foundations. A card is one
// byte, suit × 13 + rank index (0 the ace … 12 the king); 255 marks an empty free cell.
struct FreeCell {
    enum class Variant : std::uint8_t { standard };
    static constexpr std::uint8_t kEmpty = 255;

    struct Move {
        enum class Kind : std::uint8_t { toCell, cellToColumn, columnToColumn, columnToFoundation, cellToFoundation };
        Kind kind = Kind::toCell;
        // toCell, columnToFoundation: a = from; cellToColumn: a = cell, c = to;
        // columnToColumn: a = from, b = count, c = to; cellToFoundation: a = cell.
        std::int8_t a = 0, b = 0, c = 0;

        static Move toCell(int from) { return {Kind::toCell, static_cast<std::int8_t>(from)}; }
        static Move cellToColumn(int cell, int to)
        {
            return {Kind::cellToColumn, static_cast<std::int8_t>(cell), 0, static_cast<std::int8_t>(to)};
        }
        static Move columnToColumn(int from, int count, int to)
        {
            return {Kind::columnToColumn, static_cast<std::int8_t>(from), static_cast<std::int8_t>(count),
                    static_cast<std::int8_t>(to)};
        }
        static Move columnToFoundation(int from) { return {Kind::columnToFoundation, static_cast<std::int8_t>(from)}; }
        static Move cellToFoundation(int cell) { return {Kind::cellToFoundation, static_cast<std::int8_t>(cell)}; }
        friend bool operator==(const Move&, const Move&) = default;
    };

    struct Source {
        enum class Kind : std::uint8_t { column, cell };
        Kind kind = Kind::column;
        int pile = 0;  // column, or the cell's index
        int count = 0; // cards from the picked one up to the top (columns only)

        static Source column(int pile, int count) { return {Kind::column, pile, count}; }
        static Source cell(int index) { return {Kind::cell, index, 0}; }
        friend bool operator==(const Source&, const Source&) = default;
    };

    PackedColumns<8, 52> columns;
    std::array<std::uint8_t, 4> cells{kEmpty, kEmpty, kEmpty, kEmpty};
    std::array<std::uint8_t, 4> found{};
    std::int64_t moveCount = 0;

    friend bool operator==(const FreeCell&, const FreeCell&) = default;

    static int suitOf(std::uint8_t c) { return c / 13; }
    static int rankIndex(std::uint8_t c) { return c % 13; }
    static bool redOf(std::uint8_t c) { return c >= 13 && c <= 38; }
    static Card cardOf(std::uint8_t c)
    {
        return Card{rankIndex(c) == 0 ? 14 : rankIndex(c) + 1, static_cast<Suit>(suitOf(c))};
    }
    static int cardId(std::uint8_t c) { return static_cast<int>(cardOf(c).id()); }

    // The game interface.
    static constexpr std::string_view kind = "freecell";
    static constexpr bool showsScore = false;
    static std::vector<Variant> variants() { return {Variant::standard}; }
    static Variant defaultVariant() { return Variant::standard; }
    static std::string variantName(Variant) { return {}; }
    static std::string variantBlurb(Variant) { return {}; }
    static std::string variantKey(Variant) { return "standard"; }
    static std::optional<Variant> variantFromKey(std::string_view) { return Variant::standard; }
    static FreeCell newGame(std::uint64_t seed, Variant v = Variant::standard);
    static FreeCell deal(std::uint32_t number);
    static std::uint64_t winnableSeed(Variant v, std::int64_t index);
    static const std::vector<std::uint64_t>& winnableTable();
    static std::optional<std::vector<Move>> solve(const FreeCell& game, int budget);
    static SolveOutcome<Move> search(const FreeCell& game, int budget, const StopFlag* stop = nullptr);

    Variant variant() const { return Variant::standard; }
    bool isWon() const;
    bool canAutoFinish() const;
    std::vector<Move> finishMoves() const;
    std::optional<Move> fallbackHint() const;
    // The same cards in the same places (the move count aside).
    bool sameCards(const FreeCell& o) const
    {
        return columns == o.columns && cells == o.cells && found == o.found;
    }
    bool apply(const Move& m);
    bool isLegal(const Move& m) const;
    std::optional<Move> tapMove(const Source& s) const;
    std::optional<Move> stockMove() const { return std::nullopt; }
    std::optional<std::string> stockNotice() const { return std::nullopt; }
    std::optional<std::string> hintText(const Move&) const { return std::nullopt; }
    std::set<int> hintCardIDs(const Move& m) const;

    // Rules used by the solver.
    bool canPlace(std::uint8_t card, int column) const;
    bool isRun(int column, int count) const;
    int freeCellCount() const;
    int emptyColumnCount() const;
    // How many cards may move onto column `to` at once.
    int capacity(int to) const;
    bool canGoHome(std::uint8_t c) const { return rankIndex(c) == found[static_cast<std::size_t>(suitOf(c))]; }
    bool isSafe(std::uint8_t c) const;
    std::optional<Move> safeMove() const;
    void legalMoves(std::vector<Move>& out) const;
    std::vector<Move> legalMoves() const
    {
        std::vector<Move> out;
        legalMoves(out);
        return out;
    }
    // Applies safe moves until none is left, appending them to moves.
    void applySafeMoves(std::vector<Move>& moves);
    std::uint64_t hash() const;

    Json toJson() const;
    static FreeCell fromJson(const Json& j);
};

inline std::int64_t score(const FreeCell&) { return 0; }
inline std::int64_t moveCount(const FreeCell& g) { return g.moveCount; }

Json toJson(const FreeCell::Move& m);
FreeCell::Move freeCellMoveFromJson(const Json& j);

} // namespace parlorix
