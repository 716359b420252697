/*
 * Turns the difference between two successive table snapshots into a list of events, and turns an
 * event into what the dealer says and how the dealer looks. The diff keeps nothing between calls,
 * so the caller must pass the snapshot it handled last, or events repeat or go missing. Seat
 * numbers go through the bounds-checked lookups at the top, which the deal code shares along with
 * the street names. The milestone and pre-action helpers translate those enums to raw strings,
 * display text and poker actions.
 */
#include "table/table_fx_events.hpp"

#include "core/localizer.hpp"
#include "core/text_cut.hpp"
#include "profile/saturating.hpp"

#include <algorithm>

namespace parlorix {

// The sign is tested before the cast to an unsigned index, since -1 would otherwise become a huge
// number. With 6 seats, 0 to 5 pass; -1, 6 and an absent seat give nullopt.
std::optional<std::size_t> seatIndex(const TableState& state, std::optional<std::int64_t> seat)
{
    if (!seat || *seat < 0 || *seat >= static_cast<std::int64_t>(state.seats.size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*seat);
}

// The pointer refers into the given state, so it lasts only while that state lives and its seats
// are not reallocated. It is null for a watcher without a seat.
const SeatInfo* seatAt(const TableState& state, std::optional<std::int64_t> seat)
{
    const auto i = seatIndex(state, seat);
    return i ? &state.seats[*i] : nullptr;
}

std::int64_t wrapIndex(std::int64_t value, std::int64_t n)
{
    if (n <= 0) {
        return 0;
    }
    // The remainder takes the sign of the dividend: -1 % 6 is -1, which the next line lifts to 5.
    // Going up, seat 6 of 6 wraps to 0.
    const std::int64_t r = value % n;
    return r < 0 ? r + n : r;
}

// ---- Milestones and pre-actions ----

std::string_view rawValue(Milestone m)
{
    switch (m) {
    case Milestone::bubble: return "bubble";
    case Milestone::inTheMoney: return "inTheMoney";
    case Milestone::headsUp: return "headsUp";
    }
    return "bubble";
}

// Searches through rawValue, so the spellings live in one place; a new milestone must also join
// this list or it will not read back.
std::optional<Milestone> milestoneFromRaw(std::string_view raw)
{
    for (Milestone m : {Milestone::bubble, Milestone::inTheMoney, Milestone::headsUp}) {
        if (rawValue(m) == raw) {
            return m;
        }
    }
    return std::nullopt;
}

std::string title(Milestone m)
{
    switch (m) {
    case Milestone::bubble: return tr("BUBBLE");
    case Milestone::inTheMoney: return tr("IN THE MONEY");
    case Milestone::headsUp: return tr("HEADS-UP");
    }
    return {};
}

std::string subtitle(Milestone m)
{
    switch (m) {
    case Milestone::bubble: return tr("The next player out finishes without a prize.");
    case Milestone::inTheMoney: return tr("Everyone left has won something.");
    case Milestone::headsUp: return tr("Two players left.");
    }
    return {};
}

std::string_view icon(Milestone m)
{
    switch (m) {
    case Milestone::bubble: return "exclamationmark.circle.fill";
    case Milestone::inTheMoney: return "checkmark.seal.fill";
    case Milestone::headsUp: return "person.2.fill";
    }
    return {};
}

std::string dealerLine(Milestone m)
{
    switch (m) {
    case Milestone::bubble: return tr("The bubble!");
    case Milestone::inTheMoney: return tr("In the money");
    case Milestone::headsUp: return tr("Heads-up!");
    }
    return {};
}

std::string_view rawValue(PreAction p)
{
    return p == PreAction::checkFold ? "checkFold" : "callAny";
}

std::optional<PreAction> preActionFromRaw(std::string_view raw)
{
    if (raw == "checkFold") return PreAction::checkFold;
    if (raw == "callAny") return PreAction::callAny;
    return std::nullopt;
}

std::string label(PreAction p)
{
    return p == PreAction::checkFold ? tr("Check / Fold") : tr("Call any");
}

// Checking costs nothing, so both choices check when they can; they differ only when there is a
// bet to answer.
PokerAction resolve(PreAction p, bool canCheck)
{
    if (canCheck) {
        return PokerAction::check();
    }
    return p == PreAction::checkFold ? PokerAction::fold() : PokerAction::call();
}

bool canPreAct(const TableState& state)
{
    const SeatInfo* me = seatAt(state, state.mySeat);
    if (!me || !me->inHand || me->folded || me->allIn || !me->hasCards || me->stack <= 0) {
        return false;
    }
    if (state.myPlace || state.needsRebuy) {
        return false;
    }
    // The viewer's own turn is left out: by then the real action buttons apply, not a choice made
    // in advance.
    return state.phase.kind == PhaseInfo::Case::waiting || state.phase.kind == PhaseInfo::Case::dealing;
}

bool isAnotherHand(const TableState& old, const TableState& now)
{
    // A restarted game can carry the same hand number as the one that ended, say 1 and 1 again, so
    // leaving gameOver counts as another hand too.
    const bool newGame = old.phase.kind == PhaseInfo::Case::gameOver && now.phase.kind != PhaseInfo::Case::gameOver;
    return now.handNumber != old.handNumber || newGame;
}

// ---- The diff ----

namespace {

std::int64_t seatsWithoutPlace(const TableState& s)
{
    return std::count_if(s.seats.begin(), s.seats.end(), [](const SeatInfo& seat) { return !seat.place; });
}

// Matches the exact number of players left. With 9 seats, 4 left is the bubble and 3 is in the
// money; with 6 seats the bubble comes at 3, and 2 left is announced as heads-up alone.
std::optional<Milestone> milestoneAt(std::int64_t left, std::int64_t seats)
{
    if (seats >= 7) {
        if (left == 4) return Milestone::bubble;
        if (left == 3) return Milestone::inTheMoney;
        if (left == 2) return Milestone::headsUp;
    } else if (seats >= 4) {
        if (left == 3) return Milestone::bubble;
        if (left == 2) return Milestone::headsUp;
    } else if (left == 2) {
        return Milestone::headsUp;
    }
    return std::nullopt;
}

// For a first snapshot with nothing to compare against: joining in the middle of a hand must not
// announce a new one.
bool opensAtHandStart(const TableState& s)
{
    const bool noActions =
        std::none_of(s.seats.begin(), s.seats.end(), [](const SeatInfo& seat) { return seat.lastAction.has_value(); });
    const auto k = s.phase.kind;
    const bool phaseOk = k == PhaseInfo::Case::waiting || k == PhaseInfo::Case::dealing ||
                         k == PhaseInfo::Case::myTurn || k == PhaseInfo::Case::runout;
    return s.board.empty() && noActions && s.handNumber >= 1 && phaseOk;
}

} // namespace

std::vector<FXEvent> FXEvent::diff(const std::optional<TableState>& old, const TableState& now)
{
    std::vector<FXEvent> out;
    if (!old || old->seats.empty()) {
        if (opensAtHandStart(now)) {
            out.push_back({fx::NewHand{}});
        }
        return out;
    }
    const TableState& o = *old;
    if (isAnotherHand(o, now) && now.handNumber >= 1) {
        out.push_back({fx::NewHand{}});
    }
    // The sequence number tells a repeated identical action from a snapshot merely sent again. If
    // several actions fall between two snapshots, only the latest is reported.
    if (now.action && (!o.action || o.action->seq != now.action->seq)) {
        out.push_back({fx::Action{*now.action}});
    }
    if (now.phase.kind == PhaseInfo::Case::myTurn && o.phase.kind != PhaseInfo::Case::myTurn) {
        out.push_back({fx::MyTurn{}});
    }
    // The banner going from empty to filled marks the hand as settled, so later snapshots with the
    // banner still up do not report the win again.
    if (o.banner.empty() && !now.banner.empty()) {
        // A pot is big from 25 big blinds: with a big blind of 20, winnings of 500 or more. The
        // blind counts as at least 1, so a zero blind does not make every pot big.
        fx::HandWon won;
        for (std::size_t i = 0; i < now.seats.size(); ++i) {
            if (now.seats[i].isWinner) {
                won.seats.push_back(static_cast<std::int64_t>(i));
            }
            won.total = saturatingAdd(won.total, now.seats[i].won);
        }
        const SeatInfo* me = seatAt(now, now.mySeat);
        won.meWon = me && me->isWinner;
        // Both figures come from the host as sent: they saturate rather than wrap, which would
        // make a small pot "big" or a big one small.
        won.big = won.total >= saturatingMul(25, std::max<std::int64_t>(1, now.bigBlind));
        out.push_back({std::move(won)});
    }
    if (!o.myPlace && now.myPlace && *now.myPlace != 1) {
        out.push_back({fx::Busted{}});
    }
    if (now.emote && (!o.emote || o.emote->seq != now.emote->seq)) {
        out.push_back({fx::Emote{*now.emote}});
    }
    if (now.tip && (!o.tip || o.tip->seq != now.tip->seq)) {
        out.push_back({fx::Tip{*now.tip}});
    }
    const bool sitAndGo = now.mode.isSitAndGo();
    // Once the viewer has a finishing place, the field's thresholds and blinds are no longer
    // theirs: nobody else goes out in their game.
    if (sitAndGo && !now.myPlace) {
        const std::int64_t before = seatsWithoutPlace(o);
        const std::int64_t left = seatsWithoutPlace(now);
        // Two players out at once skip a threshold: from 5 to 3 left of 8, only in the money is
        // reported, not the bubble.
        if (left < before && left >= 2) {
            if (auto m = milestoneAt(left, static_cast<std::int64_t>(now.seats.size()))) {
                out.push_back({fx::MilestoneReached{*m}});
            }
        }
        // A previous small blind of 0 means no level was set yet, so the first blinds are not
        // announced as a raise.
        if (o.smallBlind > 0 && now.smallBlind > o.smallBlind) {
            out.push_back({fx::BlindsUp{now.smallBlind, now.bigBlind}});
        }
    }
    // Kept outside the block above because the winner already has a place, 1, which that block
    // excludes.
    if (sitAndGo && now.phase.kind == PhaseInfo::Case::gameOver && o.phase.kind != PhaseInfo::Case::gameOver &&
        now.myPlace == std::optional<std::int64_t>(1)) {
        out.push_back({fx::TournamentWon{}});
    }
    return out;
}

// Events without a branch here, and branches whose condition fails, return the default reaction.
// The hand number matters only for a new hand.
DealerReaction FXEvent::dealerReaction(std::int64_t handNumber) const
{
    DealerReaction r;
    if (const auto* a = get<fx::Action>()) {
        if (a->info.allIn) {
            r = {tr("All in!"), 0.15, DealerMood::surprised};
        }
    } else if (const auto* w = get<fx::HandWon>()) {
        // Size is tested before the winner, so a big pot the viewer wins still gets the surprised
        // line.
        if (w->big) {
            r = {tr("What a pot!"), 0.6, DealerMood::surprised};
        } else if (w->meWon) {
            r.mood = DealerMood::happy;
        }
    } else if (is<fx::Tip>()) {
        r.mood = DealerMood::happy;
    } else if (const auto* m = get<fx::MilestoneReached>()) {
        r = {parlorix::dealerLine(m->milestone), 0.15, std::nullopt};
    } else if (is<fx::BlindsUp>()) {
        r = {tr("Blinds going up!"), 0.15, std::nullopt};
    } else if (is<fx::NewHand>()) {
        if (handNumber == 1) {
            r = {tr("Shuffle up and deal!"), 0.1, std::nullopt};
        } else if (handNumber % 10 == 0) {
            // Heard on hands 10, 20, 30 and so on.
            r = {tr("Good luck!"), 0.1, std::nullopt};
        }
    } else if (is<fx::TournamentWon>()) {
        r = {tr("Champion!"), 0.15, DealerMood::happy};
    }
    return r;
}

// The reveal asks after every card, so counts 1 and 2 give nothing and the flop is named once,
// with its third card.
std::optional<std::string> streetName(std::size_t boardCount)
{
    switch (boardCount) {
    case 3: return tr("Flop");
    case 4: return tr("Turn");
    case 5: return tr("River");
    default: return std::nullopt;
    }
}

std::string thanksLine(std::string_view name, bool isMe)
{
    if (isMe) {
        return tr("Thank you!");
    }
    std::string_view first = name;
    std::size_t start = 0;
    while (start < name.size() && name[start] == ' ') {
        ++start;
    }
    // A name of nothing but spaces skips this and is used whole; otherwise "  Anna Maria" becomes
    // "Anna", as the search for the closing space begins past the leading ones.
    if (start < name.size()) {
        const std::size_t end = name.find(' ', start);
        first = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    }
    return trf("Thanks, %@!", {cutToCharacters(first, 7)});
}

} // namespace parlorix
