/*
 * Builds the coach's advice for one seat: a simulated equity, the pot odds, the hand's name and a
 * sentence chosen from them. forSeat gathers the numbers from a hand and passes them to compute,
 * which seeds its own generator from the visible cards. The same cards against the same number of
 * opponents therefore give the same equity each time.
 */
#include "poker/coach_advice.hpp"

#include "core/localizer.hpp"
#include "poker/equity.hpp"
#include "poker/hand_value.hpp"

#include <algorithm>

namespace parlorix {

namespace {

constexpr std::int64_t kCoachIterations = 1500;

} // namespace

std::string CoachAdvice::startingHandName(std::span<const Card> hole)
{
    return HandValue::localizedStartingName(hole);
}

std::uint64_t CoachAdvice::seed(std::span<const Card> hole, std::span<const Card> board)
{
    // Each card multiplies the running value by 31 and adds its id, so order counts: ids 3 and 5
    // give (7 * 31 + 3) * 31 + 5 = 6825. Overflow simply wraps, as the type is unsigned.
    std::uint64_t h = 7;
    for (const auto* cards : {&hole, &board}) {
        for (const Card& c : *cards) h = h * 31 + static_cast<std::uint64_t>(c.id());
    }
    return h;
}

std::string CoachAdvice::suggestionText(double equity, double potOdds, std::int64_t callAmount,
                                        std::int64_t opponents)
{
    if (callAmount != 0) {
        // Calling 20 into a pot of 60 has odds of 0.25: an equity of 0.45 is a strong spot, 0.3 is
        // worth the price, 0.2 is a fold.
        if (equity >= potOdds + 0.15) return tr("Strong spot. Calling is clearly profitable, raising is reasonable.");
        if (equity >= potOdds) return tr("The price is right. Calling is profitable in the long run.");
        return tr("The price is too high for your chances. Folding is the safe play.");
    }
    // With nothing to call, equity is measured against an even share. Three opponents make that
    // 0.25, so above 0.5 is well ahead and above 0.3 slightly ahead.
    const double fairShare = 1.0 / static_cast<double>(std::max<std::int64_t>(1, opponents) + 1);
    if (equity > 0.25 + fairShare) return tr("You are well ahead. A bet builds the pot.");
    if (equity > fairShare + 0.05) return tr("Slightly ahead. A small bet or a check are both fine.");
    return tr("Behind or unsure. Checking is cheap.");
}

CoachAdvice CoachAdvice::compute(std::span<const Card> hole, std::span<const Card> board, std::int64_t opponents,
                                 std::int64_t callAmount, std::int64_t pot)
{
    const std::int64_t against = std::max<std::int64_t>(1, opponents);
    SeededGenerator generator(seed(hole, board));
    CoachAdvice a;
    a.equity = estimateEquity(hole, board, against, kCoachIterations, generator);
    // Without a call the odds are 0, which also avoids dividing zero by zero on an empty pot.
    a.potOdds = callAmount >= 1
                    ? static_cast<double>(callAmount) / static_cast<double>(callAmount + pot)
                    : 0.0;
    // Before the flop there is no made hand to score, so the two hole cards are named instead.
    if (!board.empty()) {
        std::vector<Card> cards(hole.begin(), hole.end());
        cards.insert(cards.end(), board.begin(), board.end());
        a.handName = HandValue::localizedName(HandValue::evaluate(cards).score);
    } else {
        a.handName = startingHandName(hole);
    }
    a.suggestion = suggestionText(a.equity, a.potOdds, callAmount, against);
    return a;
}

CoachAdvice CoachAdvice::forSeat(const HoldemHand& hand, std::int64_t seat)
{
    std::int64_t opponents = 0;
    for (const Seat& s : hand.seats) {
        // The seat number is compared with ids here and used as an index below, so a seat's id has
        // to be its position.
        if (s.inHand && !s.folded && s.id != seat) ++opponents;
    }
    const auto options = hand.options();
    const bool known = seat >= 0 && static_cast<std::size_t>(seat) < hand.seats.size();
    const std::vector<Card> hole = known ? hand.seats[static_cast<std::size_t>(seat)].hole : std::vector<Card>{};
    // When the hand offers no options, the advice is worded as if there were nothing to call.
    return compute(hole, hand.board, std::max<std::int64_t>(1, opponents), options ? options->callAmount : 0,
                   hand.pot());
}

Json toJson(const CoachAdvice& a)
{
    return Json{{"handName", a.handName}, {"equity", a.equity}, {"potOdds", a.potOdds}, {"suggestion", a.suggestion}};
}

CoachAdvice coachAdviceFromJson(const Json& j)
{
    // The keys must stay the same as those toJson writes. The texts come back as stored, in the
    // language they were made in.
    CoachAdvice a;
    a.handName = json::text(json::member(j, "handName"));
    a.equity = json::number(json::member(j, "equity"));
    a.potOdds = json::number(json::member(j, "potOdds"));
    a.suggestion = json::text(json::member(j, "suggestion"));
    return a;
}

} // namespace parlorix
