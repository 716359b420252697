/*
 * Plays single hands of Stay or Fold, keeps the running game between them, and converts seats and
 * results to and from JSON. A hand starts in deal; apply takes the answer of the seat in turn and
 * moves the turn on until no seat has to answer, and then nextStreet must be called to open the
 * next street or reach the showdown. Both end in settle, which stores the result and so closes the
 * hand to further moves. The result's winners and deltas are in the form recordHand takes to
 * update the stars and move the button.
 */
#include "stayfold/stay_fold_rules.hpp"

#include "poker/hand_value.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

namespace parlorix {

namespace {
// Both tables are indexed by the enum's numeric value, so their order must follow the enumerators.
constexpr std::array<std::string_view, 3> kChoiceNames{"stay", "fold", "bold"};
constexpr std::array<std::size_t, 5> kBoardSizes{0, 3, 4, 5, 5};
} // namespace

std::string_view rawValue(SFChoice choice)
{
    return kChoiceNames[static_cast<std::size_t>(choice)];
}

std::optional<SFChoice> sfChoiceFromRaw(std::string_view raw)
{
    for (std::size_t i = 0; i < kChoiceNames.size(); ++i) {
        if (kChoiceNames[i] == raw) {
            return static_cast<SFChoice>(i);
        }
    }
    return std::nullopt;
}

std::size_t boardSize(SFStreet street)
{
    return kBoardSizes[static_cast<std::size_t>(street)];
}

// The range is checked before the cast because boardSize uses the street as an array index without
// a check of its own.
std::optional<SFStreet> sfStreetFromRaw(std::int64_t raw)
{
    if (raw < 0 || raw > 4) {
        return std::nullopt;
    }
    return static_cast<SFStreet>(raw);
}

// ---- JSON ----

namespace {

SFStreet streetFromJson(const Json& j)
{
    const auto street = sfStreetFromRaw(json::integer<std::int64_t>(j));
    if (!street) {
        throw DecodeError("unknown street");
    }
    return *street;
}

} // namespace

Json toJson(const SFSeat& seat)
{
    Json j{{"name", seat.name},   {"hole", toJson(seat.hole)},       {"folded", seat.folded},
           {"out", seat.out},     {"budget", seat.budget},           {"paid", seat.paid},
           {"streetPaid", seat.streetPaid}, {"bolds", seat.bolds}};
    // The street is written as its number, and only for a seat that has answered; sfSeatFromJson
    // reads a missing or null member as not yet answered.
    if (seat.answered) {
        j["answered"] = static_cast<int>(*seat.answered);
    }
    return j;
}

SFSeat sfSeatFromJson(const Json& j)
{
    json::requireObject(j);
    SFSeat s;
    s.name = json::text(json::member(j, "name"));
    s.hole = cardsFromJson(json::member(j, "hole"));
    s.folded = json::boolean(json::member(j, "folded"));
    s.out = json::boolean(json::member(j, "out"));
    s.budget = json::integerMember<std::int64_t>(j, "budget");
    s.paid = json::integerMember<std::int64_t>(j, "paid");
    s.streetPaid = json::integerMember<std::int64_t>(j, "streetPaid");
    s.bolds = json::integerMember<std::int64_t>(j, "bolds");
    if (const Json* answered = json::optionalMember(j, "answered"); answered && !answered->is_null()) {
        s.answered = streetFromJson(*answered);
    }
    return s;
}

Json toJson(const SFResult& result)
{
    return Json{{"winners", result.winners},
                {"deltas", result.deltas},
                {"shownNames", json::intKeyedMap(result.shownNames, [](const std::string& s) { return Json(s); })},
                {"walkover", result.walkover},
                {"pot", result.pot}};
}

SFResult sfResultFromJson(const Json& j)
{
    json::requireObject(j);
    SFResult r;
    r.winners = json::integers<std::int64_t>(json::member(j, "winners"));
    r.deltas = json::integers<std::int64_t>(json::member(j, "deltas"));
    r.shownNames = json::decodeIntKeyedMap<std::int64_t, std::string>(json::member(j, "shownNames"),
                                                                       [](const Json& v) { return json::text(v); });
    r.walkover = json::boolean(json::member(j, "walkover"));
    r.pot = json::integerMember<std::int64_t>(j, "pot");
    return r;
}

// Renumbers the seats so that `offset` becomes seat 0. With offset 2 and count 4, seat 3 becomes 1
// and seat 0 becomes 2. The count must not be zero when there are winners or shown names.
SFResult SFResult::rotated(std::int64_t offset, std::int64_t count) const
{
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: (0 - 2) % 4 is -2, which becomes 2.
    const auto move = [&](std::int64_t s) { return ((s - offset) % count + count) % count; };
    SFResult r;
    for (const auto w : winners) {
        r.winners.push_back(move(w));
    }
    // Renumbering can break the ascending order: winners 0 and 3 with offset 2 turn into 2 and 1.
    std::sort(r.winners.begin(), r.winners.end());
    const auto n = static_cast<std::int64_t>(deltas.size());
    for (std::int64_t k = 0; k < n; ++k) {
        // The deltas go by position, so entry k is read from seat offset + k, wrapped by the
        // list's own length.
        r.deltas.push_back(deltas[static_cast<std::size_t>(((offset + k) % n + n) % n)]);
    }
    for (const auto& [seat, name] : shownNames) {
        r.shownNames[move(seat)] = name;
    }
    r.walkover = walkover;
    r.pot = pot;
    return r;
}

// ---- The hand ----

StayFoldHand StayFoldHand::deal(const std::vector<std::string>& names, std::int64_t button,
                                const std::vector<std::int64_t>& stars, SeededGenerator& generator)
{
    StayFoldHand hand;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SFSeat seat;
        seat.name = names[i];
        seat.budget = i < stars.size() ? stars[i] : 0;
        // A seat without stars starts out folded too, so liveSeats and needsToAct pass over it
        // without looking at `out`. A seat missing from `stars` counts as having none.
        seat.out = seat.folded = seat.budget <= 0;
        hand.seats.push_back(std::move(seat));
    }
    hand.deck.cards = Deck::standardCards();
    // This is the hand's only use of the generator; the hole cards and later the board come off
    // the back of the same deck, so the order of drawing decides who gets what.
    generator.shuffle(hand.deck.cards);
    for (auto& seat : hand.seats) {
        if (seat.out) {
            continue;
        }
        for (int c = 0; c < 2; ++c) {
            seat.hole.push_back(hand.deck.cards.back());
            hand.deck.cards.pop_back();
        }
    }
    const auto n = static_cast<std::int64_t>(hand.seats.size());
    hand.button = n > 0 ? ((button % n) + n) % n : 0;
    // The first to answer is the seat after the button. This has to follow the dealing and
    // budgets, since nextSeat reads the seats' state.
    hand.turn = n > 0 ? hand.nextSeat(hand.button) : std::nullopt;
    return hand;
}

std::vector<std::int64_t> StayFoldHand::liveSeats() const
{
    std::vector<std::int64_t> out;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (!seats[i].folded) {
            out.push_back(static_cast<std::int64_t>(i));
        }
    }
    return out;
}

// What is missing to the street's level, held to what the seat has left. At level 2 with 1 paid on
// this street the cost is 1; a seat with 1 left and nothing paid goes all in for 1.
std::int64_t StayFoldHand::stayCost(std::int64_t seat) const
{
    const auto& s = at(seat);
    const auto left = s.left();
    return left < 0 ? 0 : std::min(left, std::max<std::int64_t>(0, streetLevel - s.streetPaid));
}

std::int64_t StayFoldHand::boldCost(std::int64_t seat) const
{
    const auto& s = at(seat);
    const auto left = s.left();
    return left < 0 ? 0 : std::min(left, std::max<std::int64_t>(0, 2 - s.streetPaid));
}

// Bold needs the street still at level 1, so it happens once a street, and the count in `bolds`
// limits a seat to two in a hand. Unlike staying, it must be paid in full: a seat with 1 left and
// nothing paid on the street cannot do it.
bool StayFoldHand::canBold(std::int64_t seat) const
{
    const auto& s = at(seat);
    return !result && !s.folded && s.bolds <= 1 && streetLevel == 1 &&
           std::max<std::int64_t>(0, s.left()) >= 2 - s.streetPaid;
}

bool StayFoldHand::needsToAct(std::int64_t seat) const
{
    const auto& s = at(seat);
    if (s.folded || s.left() <= 0) {
        return false;
    }
    bool anyOther = false;
    bool othersAllIn = true;
    std::int64_t mostPaid = 0;
    for (const auto other : liveSeats()) {
        if (other == seat) {
            continue;
        }
        anyOther = true;
        const auto& o = at(other);
        othersAllIn = othersAllIn && o.left() <= 0;
        mostPaid = std::max(mostPaid, o.paid);
    }
    // When the other live seats are all in and this one has matched the largest of them, further
    // stars could not be contested, so it is not asked. If they paid 3 and it paid 2, it still has
    // to answer.
    if (anyOther && othersAllIn && s.paid >= mostPaid) {
        return false;
    }
    // Answers carry their street, so one from an earlier street lapses by itself and nextStreet
    // need not clear it.
    if (!s.answered || *s.answered != street) {
        return true;
    }
    // A seat that stayed at level 1 is asked again once another seat's Bold has raised the level
    // to 2.
    return s.streetPaid < streetLevel;
}

// The search ends with `after` itself, at k = n. An empty answer means the street is complete;
// with no seats the loop does not run, so nothing is divided by zero.
std::optional<std::int64_t> StayFoldHand::nextSeat(std::int64_t after) const
{
    const auto n = static_cast<std::int64_t>(seats.size());
    for (std::int64_t k = 1; k <= n; ++k) {
        const auto s = ((after + k) % n + n) % n;
        if (needsToAct(s)) {
            return s;
        }
    }
    return std::nullopt;
}

// `paid` runs through the whole hand and decides the layers in settle, while `streetPaid` is
// compared with the street's level and restarts on each street. The amount is not limited here;
// the cost functions do that.
void StayFoldHand::pay(std::int64_t seat, std::int64_t amount)
{
    auto& s = at(seat);
    s.paid += amount;
    s.streetPaid += amount;
}

// Returns false and changes nothing when the hand is over or another seat is in turn.
bool StayFoldHand::apply(std::int64_t seat, SFChoice choice)
{
    if (result || !turn || *turn != seat) {
        return false;
    }
    switch (choice) {
    case SFChoice::stay: pay(seat, stayCost(seat)); break;
    case SFChoice::fold: at(seat).folded = true; break;
    case SFChoice::bold:
        if (canBold(seat)) {
            const auto cost = boldCost(seat);
            at(seat).bolds += 1;
            streetLevel = 2;
            pay(seat, cost);
        } else {
            // A Bold that is not allowed counts as Stay, and the call still returns true.
            pay(seat, stayCost(seat));
        }
        break;
    }
    // Must come before nextSeat, which would otherwise find this seat still unanswered.
    at(seat).answered = street;
    if (liveSeats().size() <= 1) {
        settle();
    } else {
        turn = nextSeat(seat);
    }
    return true;
}

// Does nothing while a seat still has to answer or once there is a result, so calling it too early
// is harmless.
void StayFoldHand::nextStreet()
{
    if (result || turn) {
        return;
    }
    if (street == SFStreet::river) {
        street = SFStreet::showdown;
        settle();
        return;
    }
    street = static_cast<SFStreet>(static_cast<int>(street) + 1);
    streetLevel = 1;
    for (auto& s : seats) {
        s.streetPaid = 0;
    }
    // Draws only what the street lacks: three cards from an empty board, then one at a time.
    while (board.size() < boardSize(street) && !deck.cards.empty()) {
        board.push_back(deck.cards.back());
        deck.cards.pop_back();
    }
    // This may be empty straight away, for instance when all live seats are all in; the next call
    // then moves on another street.
    turn = nextSeat(button);
}

std::int64_t StayFoldHand::pot() const
{
    std::int64_t sum = 0;
    for (const auto& s : seats) {
        sum += s.paid;
    }
    return sum;
}

void StayFoldHand::settle()
{
    turn.reset();
    const auto n = seats.size();
    std::vector<std::int64_t> paid(n);
    for (std::size_t i = 0; i < n; ++i) {
        paid[i] = seats[i].paid;
    }
    SFResult r;
    r.pot = pot();
    const auto live = liveSeats();
    // With a single seat left no hands are compared, so the board stays as it is and no hand names
    // are shown.
    r.walkover = live.size() == 1;

    std::vector<std::uint32_t> score(n, 0);
    if (!r.walkover) {
        while (board.size() < 5 && !deck.cards.empty()) {
            board.push_back(deck.cards.back());
            deck.cards.pop_back();
        }
        street = SFStreet::showdown;
        for (const auto seat : live) {
            auto& s = seats[static_cast<std::size_t>(seat)];
            std::vector<Card> cards = s.hole;
            cards.insert(cards.end(), board.begin(), board.end());
            if (cards.size() >= 5) {
                score[static_cast<std::size_t>(seat)] = HandValue::evaluate(cards).score;
                r.shownNames[seat] = HandValue::englishName(score[static_cast<std::size_t>(seat)]);
            }
        }
    }

    // The pot is split into layers at each distinct amount paid, so a seat can win only from
    // layers it paid into. Payments of 5, 3 and 5 give a layer of 3 × 3 = 9 open to all three and
    // one of 2 × 2 = 4 between the two larger.
    std::vector<std::int64_t> won(n, 0);
    std::set<std::int64_t> levels;
    for (const auto p : paid) {
        if (p > 0) {
            levels.insert(p);
        }
    }
    std::set<std::int64_t> winners;
    std::int64_t prev = 0;
    for (const auto level : levels) {
        std::vector<std::size_t> contributors;
        for (std::size_t i = 0; i < n; ++i) {
            if (paid[i] >= level) {
                contributors.push_back(i);
            }
        }
        const std::int64_t layer = (level - prev) * static_cast<std::int64_t>(contributors.size());
        std::vector<std::size_t> eligible;
        for (const auto i : contributors) {
            if (!seats[i].folded) {
                eligible.push_back(i);
            }
        }
        // Only folded seats paid this far, so each gets its part of the layer back and does not
        // count as a winner. If a folded seat paid 4 and the live ones 2, the top 2 return to it.
        if (eligible.empty()) {
            for (const auto i : contributors) {
                won[i] += level - prev;
            }
        } else {
            std::vector<std::size_t> layerWinners;
            if (r.walkover) {
                layerWinners = eligible;
            } else {
                std::uint32_t best = 0;
                for (const auto i : eligible) {
                    best = std::max(best, score[i]);
                }
                for (const auto i : eligible) {
                    if (score[i] == best) {
                        layerWinners.push_back(i);
                    }
                }
            }
            const auto k = static_cast<std::int64_t>(layerWinners.size());
            const std::int64_t share = layer / k;
            // Stars that do not divide evenly go one each to the lowest-numbered winners: 7
            // between two seats gives 4 and 3.
            const std::int64_t rest = layer % k;
            for (std::int64_t m = 0; m < k; ++m) {
                const auto i = layerWinners[static_cast<std::size_t>(m)];
                won[i] += share + (m < rest ? 1 : 0);
                // A seat may win several layers; the set keeps it once and in ascending order.
                winners.insert(static_cast<std::int64_t>(i));
            }
        }
        prev = level;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Each layer is paid out in full, so the changes add up to zero.
        r.deltas.push_back(won[i] - paid[i]);
    }
    r.winners.assign(winners.begin(), winners.end());
    result = std::move(r);
}

// ---- The game ----

StayFoldGame::StayFoldGame(std::vector<std::string> seatNames)
    : names(std::move(seatNames)), stars(names.size(), kStartStars), wins(names.size(), 0),
      outAfter(names.size())
{
}

// Call once per finished hand, as each call adds the changes again. Stars stop at zero, and
// changes or winners beyond the table are ignored.
void StayFoldGame::recordHand(const std::vector<std::int64_t>& winners, const std::vector<std::int64_t>& deltas)
{
    for (std::size_t i = 0; i < stars.size() && i < deltas.size(); ++i) {
        stars[i] = std::max<std::int64_t>(0, stars[i] + deltas[i]);
    }
    for (const auto w : winners) {
        if (w >= 0 && w < static_cast<std::int64_t>(wins.size())) {
            wins[static_cast<std::size_t>(w)] += 1;
        }
    }
    handNumber += 1;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Only the first time a seat runs out is recorded, with the number of the hand just
        // counted, so the increment has to come first.
        if (stars[i] <= 0 && !outAfter[i]) {
            outAfter[i] = handNumber;
        }
    }
    const auto n = static_cast<std::int64_t>(names.size());
    // Moves the button to the next seat with stars, which may be the same seat after a full round;
    // if nobody has any, it stays put.
    for (std::int64_t k = 1; k <= n; ++k) {
        const auto s = (button + k) % n;
        if (stars[static_cast<std::size_t>(s)] > 0) {
            button = s;
            break;
        }
    }
}

std::int64_t StayFoldGame::playersWithStars() const
{
    return std::count_if(stars.begin(), stars.end(), [](std::int64_t s) { return s > 0; });
}

std::vector<std::int64_t> StayFoldGame::leaders() const
{
    std::vector<std::int64_t> out;
    // Without this return, the maximum of an empty list would be dereferenced.
    if (stars.empty()) {
        return out;
    }
    const auto most = *std::max_element(stars.begin(), stars.end());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] == most) {
            out.push_back(static_cast<std::int64_t>(i));
        }
    }
    return out;
}

// More stars rank first, then going out later, then the lower seat number, so two different seats
// do not tie. With no stars on either side, out after hand 7 ranks before out after hand 4. Both
// seats must be valid indices.
bool StayFoldGame::ranksBefore(std::int64_t a, std::int64_t b) const
{
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    if (stars[ia] != stars[ib]) {
        return stars[ia] > stars[ib];
    }
    // A seat that has not gone out counts as later than any hand number.
    constexpr auto never = std::numeric_limits<std::int64_t>::max();
    const auto oa = outAfter[ia].value_or(never);
    const auto ob = outAfter[ib].value_or(never);
    if (oa != ob) {
        return oa > ob;
    }
    return a < b;
}

} // namespace parlorix
