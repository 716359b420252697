#pragma once

#include "core/json_support.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parlorix {

enum class PokerVariant : std::uint8_t { holdem };

inline constexpr PokerVariant kAllPokerVariants[] = {PokerVariant::holdem};
std::string_view rawValue(PokerVariant v);
std::optional<PokerVariant> pokerVariantFromRaw(std::string_view raw);

enum class TournamentStructure : std::uint8_t { standard, turbo, deep };

inline constexpr TournamentStructure kAllTournamentStructures[] = {
    TournamentStructure::standard, TournamentStructure::turbo, TournamentStructure::deep};
std::string_view rawValue(TournamentStructure s);
std::optional<TournamentStructure> tournamentStructureFromRaw(std::string_view raw);
std::string title(TournamentStructure s);
std::string blurb(TournamentStructure s);
std::int64_t startingStack(TournamentStructure s);
std::int64_t handsPerLevel(TournamentStructure s);
double prizeFactor(TournamentStructure s);
// Experience points for finishing a sit-and-go in `place` (from 1); unpaid places get 10.
std::int64_t prize(std::int64_t place, std::int64_t players, TournamentStructure s);
// (place, points) for the paid places, in place order.
std::vector<std::pair<std::int64_t, std::int64_t>> payouts(std::int64_t players, TournamentStructure s);

struct BlindLevel {
    std::int64_t small = 0;
    std::int64_t big = 0;

    // The sit-and-go schedule, twelve levels from 10/20 to 1000/2000.
    static const std::vector<BlindLevel>& levels();

    friend constexpr bool operator==(const BlindLevel&, const BlindLevel&) = default;
};

class GameMode {
public:
    enum class Kind : std::uint8_t { sitAndGo, cash };

    static GameMode sitAndGo(std::int64_t players, TournamentStructure structure = TournamentStructure::standard,
                             PokerVariant variant = PokerVariant::holdem);
    static GameMode cash(std::int64_t players, PokerVariant variant = PokerVariant::holdem);

    Kind kind() const { return kind_; }
    bool isSitAndGo() const { return kind_ == Kind::sitAndGo; }
    std::int64_t players() const { return players_; }
    // Meaningful for a sit-and-go only; a cash mode reports `standard`.
    TournamentStructure structure() const { return structure_; }
    PokerVariant variant() const { return variant_; }

    // "sng6", "sng6t", "sng9d", "cash6".
    std::string id() const;
    std::int64_t startingStack() const;
    std::string title() const;
    // Hands are counted from 1.
    BlindLevel blinds(std::int64_t hand) const;
    std::int64_t blindLevelIndex(std::int64_t hand) const;

    // Equal when the same case with the same players and, for a sit-and-go, the same structure.
    friend bool operator==(const GameMode& a, const GameMode& b);

private:
    GameMode(Kind kind, std::int64_t players, TournamentStructure structure, PokerVariant variant)
        : kind_(kind), players_(players), structure_(structure), variant_(variant)
    {
    }

    Kind kind_;
    std::int64_t players_;
    TournamentStructure structure_;
    PokerVariant variant_;
};

Json toJson(PokerVariant v);
PokerVariant pokerVariantFromJson(const Json& j);
Json toJson(TournamentStructure s);
TournamentStructure tournamentStructureFromJson(const Json& j);
Json toJson(const GameMode& mode);
// Lenient: a missing structure reads as standard and a missing variant as hold'em.
GameMode gameModeFromJson(const Json& j);

} // namespace parlorix

template <>
struct std::hash<parlorix::GameMode> {
    std::size_t operator()(const parlorix::GameMode& m) const noexcept;
};
