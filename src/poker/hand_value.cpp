/*
 * Packs hands into scores, chooses how to score a set of cards, and finds the five cards behind
 * the best score. evaluate() uses the lookup tables where it can and the rules otherwise, and
 * bestFive() runs it over the five-card picks. All of it relies on the layout that makeScore()
 * writes, with the category above the ranks, so comparing two numbers compares two hands.
 */
#include "poker/hand_value.hpp"

#include "core/localizer.hpp"
#include "poker/hand_evaluator.hpp"
#include "poker/hand_rules.hpp"

namespace parlorix {

std::optional<HandCategory> handCategoryFromRaw(std::int64_t raw)
{
    if (raw < 0 || raw > 8) return std::nullopt;
    return static_cast<HandCategory>(raw);
}

std::string title(HandCategory c)
{
    switch (c) {
    case HandCategory::highCard: return tr("High Card");
    case HandCategory::onePair: return tr("One Pair");
    case HandCategory::twoPair: return tr("Two Pair");
    case HandCategory::threeOfAKind: return tr("Three of a Kind");
    case HandCategory::straight: return tr("Straight");
    case HandCategory::flush: return tr("Flush");
    case HandCategory::fullHouse: return tr("Full House");
    case HandCategory::fourOfAKind: return tr("Four of a Kind");
    case HandCategory::straightFlush: return tr("Straight Flush");
    }
    return {};
}

std::uint32_t makeScore(HandCategory category, std::span<const int> ranks)
{
    // Category 6 with ranks 13 and 9 becomes 0x6D9000: 6 in bits 20-23, 13 in 16-19, 9 in 12-15.
    // The cap of five keeps shift from being used below 0.
    std::uint32_t score = static_cast<std::uint32_t>(rawValue(category)) << 20;
    int shift = 16;
    for (std::size_t i = 0; i < ranks.size() && i < 5; ++i, shift -= 4) {
        score |= static_cast<std::uint32_t>(ranks[i] & 0xF) << shift;
    }
    return score;
}

HandValue HandValue::evaluate(std::span<const Card> cards)
{
    // Five to seven different standard cards take the table path; anything else (which no deal
    // produces) is scored by the rules directly, so every input gets the rules' answer.
    if (cards.size() >= 5 && cards.size() <= 7) {
        const auto& t = evaluator::tables();
        evaluator::CardSet set;
        std::uint64_t seen = 0;
        bool standard = true;
        for (const Card& c : cards) {
            if (c.rank < 2 || c.rank > 14) {
                standard = false;
                break;
            }
            // Numbers the cards thirteen to a suit: rank 14 in the suit with raw value 1 is 13 +
            // 14 - 2 = 25. The same number picks a bit of seen, which reveals a repeated card.
            const int index = rawValue(c.suit) * 13 + static_cast<int>(c.rank) - 2;
            const std::uint64_t bit = std::uint64_t{1} << index;
            if (seen & bit) {
                standard = false;
                break;
            }
            seen |= bit;
            set += t.card(static_cast<std::size_t>(index));
        }
        if (standard) return HandValue{evaluator::score(t, set)};
    }
    return HandValue{hand_rules::score(cards)};
}

void HandValue::searchBestFive(std::size_t start, std::vector<std::size_t>& pick,
                               std::optional<HandPick>& best, std::span<const Card> cards)
{
    if (pick.size() == 5) {
        std::vector<Card> five;
        five.reserve(5);
        for (std::size_t p : pick) five.push_back(cards[p]);
        const HandValue value = evaluate(five);
        // The positions are copied, since pick goes on changing as the search unwinds.
        if (!best || value > best->value) best = HandPick{value, pick};
        return;
    }
    for (std::size_t i = start; i < cards.size(); ++i) {
        // Stops once too few cards are left to reach five: with seven cards, the first pick never
        // lies beyond position 2.
        if (pick.size() + (cards.size() - i) < 5) return;
        pick.push_back(i);
        searchBestFive(i + 1, pick, best, cards);
        pick.pop_back();
    }
}

std::vector<Card> HandValue::bestFive(std::span<const Card> cards)
{
    if (cards.size() < 6) return {cards.begin(), cards.end()};
    std::vector<std::size_t> pick;
    std::optional<HandPick> best;
    searchBestFive(0, pick, best, cards);
    std::vector<Card> out;
    if (best) {
        for (std::size_t p : best->positions) out.push_back(cards[p]);
    }
    return out;
}

Json toJson(HandValue v)
{
    return Json{{"score", v.score}};
}

HandValue handValueFromJson(const Json& j)
{
    return HandValue{json::integerMember<std::uint32_t>(j, "score")};
}

} // namespace parlorix
