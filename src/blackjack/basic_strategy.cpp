/*
 * Picks the advised blackjack move by table lookup. The hand's total and softness choose a row,
 * the dealer's up card chooses a column, and the letter found there becomes an action once the
 * legal moves show whether doubling is open. Pairs are played by their total, as no letter stands
 * for a split.
 */
#include "blackjack/blackjack_rules.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// One letter per dealer up value 2..10, then the ace: S stand, H hit, D double else hit,
// d double else stand.
using Row = const char[11];

// A row is named after the lowest total it serves, so hard13 covers 13 to 16. Each needs exactly
// ten letters, as a missing one would read as a hit.
constexpr Row hard17 = "SSSSSSSSSS";
constexpr Row hard13 = "SSSSSHHHHH";
constexpr Row hard12 = "HHSSSHHHHH";
constexpr Row hard11 = "DDDDDDDDDH";
constexpr Row hard10 = "DDDDDDDDHH";
constexpr Row hard9 = "HDDDDHHHHH";
constexpr Row hard8 = "HHHHHHHHHH";

constexpr Row soft19 = "SSSSSSSSSS";
constexpr Row soft18 = "SddddSSHHH";
constexpr Row soft17 = "HDDDDHHHHH";
constexpr Row soft15 = "HHDDDHHHHH";
constexpr Row soft14 = "HHHDDHHHHH";

const char* rowFor(int total, bool soft)
{
    if (soft) {
        if (total >= 19) return soft19;
        if (total == 18) return soft18;
        if (total == 17) return soft17;
        if (total >= 15) return soft15;
        // Also takes the lower soft totals, such as two aces counted as 12.
        return soft14;
    }
    if (total >= 17) return hard17;
    if (total >= 13) return hard13;
    if (total == 12) return hard12;
    if (total == 11) return hard11;
    if (total == 10) return hard10;
    if (total == 9) return hard9;
    return hard8;
}

} // namespace

BJ::Action BJ::basicStrategy(const std::vector<Card>& hand, std::int64_t dealerUpRank,
                             const std::vector<Action>& legal)
{
    const int up = dealerUpRank == Card::ace ? 11 : static_cast<int>(std::min<std::int64_t>(dealerUpRank, 10));
    // The ace becomes 11 and ranks above ten count as 10, so the column stays within 0 to 9. Soft
    // 18 against a 4 reads column 2 of soft18, 'd': double if legal, else stand. Against a 9 it
    // reads column 7, 'H'.
    const int column = std::clamp(up, 2, 11) - 2;
    const Total t = total(hand);
    const bool canDouble = std::find(legal.begin(), legal.end(), Action::double_) != legal.end();
    switch (rowFor(t.total, t.soft)[column]) {
    case 'S': return Action::stand;
    case 'D': return canDouble ? Action::double_ : Action::hit;
    case 'd': return canDouble ? Action::double_ : Action::stand;
    default: return Action::hit;
    }
}

} // namespace parlorix
