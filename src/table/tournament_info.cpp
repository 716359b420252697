/*
 * Gathers what the information panel says about a table: players left, average stack, the viewer's
 * standing, and then either prizes and blind schedule or a text for cash play. TournamentInfo::of
 * works from one TableState and keeps nothing between calls. The steps build on each other: the
 * seats still playing give the average and the rank, and those two give the standing sentence.
 * Sit-and-go fields stay at their defaults for a cash table, and the cash text does for a
 * sit-and-go.
 */
#include "table/tournament_info.hpp"

#include "core/localizer.hpp"
#include "profile/saturating.hpp"
#include "table/end_panel.hpp"
#include "table/table_texts.hpp"

#include <algorithm>
#include <cmath>

namespace parlorix {

namespace {

// A seat's chips with those bet this round. A guest's picture holds the host's figures as sent:
// they add up without wrapping.
std::int64_t chipsOf(const SeatInfo& seat) { return saturatingAdd(seat.stack, seat.bet); }

} // namespace

TournamentInfo TournamentInfo::of(const TableState& state, const NumberStyle& numbers)
{
    TournamentInfo info;
    info.sitAndGo = state.mode.isSitAndGo();
    info.title = state.mode.title();
    info.seatCount = static_cast<std::int64_t>(state.seats.size());

    // Players left, in seat order; totals count the chips already bet this round.
    std::vector<const SeatInfo*> left;
    std::int64_t total = 0;
    // A seat with a finishing place is out and counts in neither the total nor the average. The
    // pointers in left refer to state.seats and are used only during this call.
    for (const SeatInfo& seat : state.seats) {
        if (!seat.place) {
            left.push_back(&seat);
            total = saturatingAdd(total, chipsOf(seat));
        }
    }
    info.playersLeft = static_cast<std::int64_t>(left.size());
    // The test for an empty list prevents a division by zero. The division drops the remainder:
    // 1000 chips among 3 players average 333.
    info.average = left.empty() ? 0 : total / info.playersLeft;
    info.playersLeftText = info.sitAndGo ? trf("%lld of %lld", {info.playersLeft, info.seatCount})
                                         : std::to_string(info.seatCount);

    if (state.mySeat) {
        // mySeat is an index here, while the search below compares it with the seat's id, so both
        // must mean the same seat, as stateForViewer sets them. An index out of range leaves
        // myChips at its default.
        if (*state.mySeat >= 0 && *state.mySeat < info.seatCount) {
            const SeatInfo& me = state.seats[static_cast<std::size_t>(*state.mySeat)];
            info.myChips = chipsOf(me);
        }
        std::vector<const SeatInfo*> order = left;
        // Equal stacks keep their seat order, so no two players share a rank: 500, 800 and 500
        // chips rank 2nd, 1st and 3rd. A viewer who is already out is not in the list and gets no
        // rank, hence no standing sentence.
        std::stable_sort(order.begin(), order.end(), [](const SeatInfo* a, const SeatInfo* b) {
            return chipsOf(*a) > chipsOf(*b);
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i]->id == *state.mySeat) {
                info.rank = static_cast<std::int64_t>(i) + 1;
                break;
            }
        }
    }
    if (info.rank && (info.sitAndGo || info.seatCount >= 2)) {
        const std::string place = ordinalPlace(*info.rank);
        // An average below 1 leaves nothing to compare with, so only the place is told. A stack
        // equal to the average takes the "above" text.
        if (info.average < 1) {
            info.standing = trf("You are %@ in chips.", {place});
        } else if (info.myChips >= info.average) {
            info.standing = trf("You are %@ in chips · above the average.", {place});
        } else {
            info.standing = trf("You are %@ in chips · below the average.", {place});
        }
    }

    if (info.sitAndGo) {
        const TournamentStructure structure = state.mode.structure();
        // With 6 seats and a factor of 1.5 this gives 6 * 40 * 1.5 = 360. The prizes below come
        // from payouts with the same seat count and structure, not from this figure, so a change
        // here does not carry over to them.
        info.prizePool = static_cast<std::int64_t>(
            std::llround(static_cast<double>(info.seatCount) * 40.0 * prizeFactor(structure)));
        info.prizeSubtitle = trf("Play-money prizes are XP. %lld XP in all.", {numbers.grouped(info.prizePool)});
        for (const auto& [place, points] : payouts(info.seatCount, structure)) {
            info.prizes.push_back({place, ordinalPlace(place), points});
        }

        const auto& schedule = BlindLevel::levels();
        const auto levelCount = static_cast<std::int64_t>(schedule.size());
        // A hand number below 1 counts as the first hand, and the level is kept inside the
        // schedule because it is used as an index below. The schedule must not be empty: clamp
        // needs an upper bound no lower than 0.
        info.currentLevel = std::clamp<std::int64_t>(
            state.mode.blindLevelIndex(std::max<std::int64_t>(state.handNumber, 1)), 0, levelCount - 1);
        // The namespace is spelled out because the member of the same name would hide the free
        // function here.
        info.handsPerLevel = parlorix::handsPerLevel(structure);
        const std::int64_t h = info.handsPerLevel;
        // The last level has no next one to read, so its sentence says that the blinds stay.
        if (info.currentLevel + 1 < levelCount) {
            const BlindLevel& next = schedule[static_cast<std::size_t>(info.currentLevel + 1)];
            info.scheduleSentence =
                state.handsUntilBlinds == 1
                    ? trf("They rise every %lld hands. Next hand they go to %lld / %lld.",
                          {h, numbers.grouped(next.small), numbers.grouped(next.big)})
                    : trf("They rise every %lld hands. In %lld hands they go to %lld / %lld.",
                          {h, state.handsUntilBlinds, numbers.grouped(next.small), numbers.grouped(next.big)});
        } else {
            info.scheduleSentence = trf("They rise every %lld hands. They stay as they are now.", {h});
        }
        for (std::int64_t i = 0; i < levelCount; ++i) {
            const BlindLevel& level = schedule[static_cast<std::size_t>(i)];
            Level row;
            row.label = trf("Level %lld", {i + 1});
            row.blinds = trf("%lld / %lld", {numbers.grouped(level.small), numbers.grouped(level.big)});
            // With 8 hands per level, the row for i = 2 is "Level 3" and covers hands 17–24.
            row.hands = trf("hands %lld–%lld", {i * h + 1, i * h + h});
            row.when = i < info.currentLevel    ? Level::When::past
                       : i == info.currentLevel ? Level::When::current
                                                : Level::When::later;
            info.levels.push_back(std::move(row));
        }
    } else {
        // A cash table has no schedule, so the blinds come from the picture itself. If rebuyAmount
        // gives no value, the text shows 0.
        info.cashText =
            trf("Blinds stay at %lld / %lld. Rebuy for %@ when you run out. Nothing is paid out; play as long as "
                "you like.",
                {numbers.grouped(state.smallBlind), numbers.grouped(state.bigBlind), numbers.grouped(rebuyAmount(state.mode).value_or(0))});
    }
    return info;
}

} // namespace parlorix
