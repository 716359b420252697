/*
 * Names a seat's cards for display and picks the computer player's answer by weighing an estimated
 * chance of winning against the price of staying. The estimate runs on a generator seeded from the
 * cards, while the noise and the Bold draw come from the caller's generator, so each choice
 * advances that one.
 */
#include "stayfold/stay_fold_bot.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "poker/equity.hpp"
#include "poker/hand_value.hpp"

#include <algorithm>
#include <map>

namespace parlorix {

std::string stayFoldHandName(const std::vector<Card>& hole, const std::vector<Card>& board)
{
    std::vector<Card> cards = hole;
    cards.insert(cards.end(), board.begin(), board.end());
    if (cards.size() >= 5) {
        return HandValue::localizeStoredName(HandValue::englishName(HandValue::evaluate(cards).score));
    }
    if (cards.empty()) {
        return {};
    }
    std::map<std::int64_t, int> counts;
    for (const auto& c : cards) {
        counts[c.rank] += 1;
    }
    std::vector<std::pair<int, std::int64_t>> groups; // (count, rank)
    for (const auto& [rank, count] : counts) {
        groups.emplace_back(count, rank);
    }
    // Biggest count first, then highest rank, so the first group names the hand: K, 7, K gives (2,
    // 13), (1, 7) and reads as a pair of kings.
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    const int c = groups[0].first;
    if (c == 2 && groups.size() > 1 && groups[1].first == 2) {
        return tr("Two pair");
    }
    if (c == 2) {
        return HandValue::rankPhrase(trNoop("Pair of %@"), groups[0].second, true);
    }
    if (c == 3) {
        return tr("Three of a kind");
    }
    if (c >= 4) {
        return tr("Four of a kind");
    }
    const std::string high = HandValue::rankName(groups[0].second);
    if (hole.size() == 2 && hole[0].suit == hole[1].suit && board.empty()) {
        return trf("Suited · %@ high", {high});
    }
    return trf("%@ high", {high});
}

namespace StayFoldBot {

std::uint64_t cardSeed(const std::vector<Card>& cards)
{
    std::uint64_t h = 11;
    for (const auto& c : cards) {
        // Ranks stay below 15, so suit and rank do not collide. The product wraps as unsigned, and
        // card order changes the seed.
        h = h * 31u + static_cast<std::uint64_t>(rawValue(c.suit) * 15 + c.rank);
    }
    return h;
}

std::vector<Card> seatCards(const StayFoldHand& hand, std::int64_t seat)
{
    std::vector<Card> cards = hand.at(seat).hole;
    cards.insert(cards.end(), hand.board.begin(), hand.board.end());
    return cards;
}

SFChoice choose(const StayFoldHand& hand, std::int64_t seat, SeededGenerator& generator, double caution,
                double boldness)
{
    const auto n = std::max<std::int64_t>(static_cast<std::int64_t>(hand.liveSeats().size()), 2);
    SeededGenerator cardsGenerator(cardSeed(seatCards(hand, seat)));
    const double equity = estimateEquity(hand.at(seat).hole, hand.board, n - 1, 250, cardsGenerator);
    const double fair = 1.0 / static_cast<double>(n);
    std::int64_t cost = hand.stayCost(seat);
    // A seat with nothing to pay is still priced as if staying cost one star, which keeps the
    // price above zero.
    if (cost <= 0) {
        cost = 1;
    }
    // Assumes every live seat pays the same cost: cost 1, four seats and a pot of 4 give 1 / 8.
    const double price = static_cast<double>(cost) / static_cast<double>(n * cost + hand.pot());
    const double noise = generator.nextDoubleClosed(-0.05, 0.05);
    if (caution * (price * 0.8) > equity + noise) {
        return SFChoice::fold;
    }
    if (!hand.canBold(seat)) {
        return SFChoice::stay;
    }
    // Three live seats give about 0.73; four give 0.55, which the floor lifts to 0.62.
    const double bar = std::max(2.2 * fair, 0.62);
    if (!(equity > bar)) {
        return SFChoice::stay;
    }
    const double r = generator.nextDouble(0.0, 1.0);
    return boldness > r ? SFChoice::bold : SFChoice::stay;
}

} // namespace StayFoldBot

} // namespace parlorix
