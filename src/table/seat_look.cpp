/*
 * Works out what one seat displays from the table state, as plain values without drawing. The
 * flags for the viewer, the acting seat, revealed cards and all-in are settled first, because the
 * sizes, texts, ring and card count that follow depend on them. The countdown is separate:
 * ringFraction can be called again as time passes, without rebuilding the look.
 */
#include "table/seat_look.hpp"

#include "core/localizer.hpp"
#include "core/utf8.hpp"
#include "poker/hand_value.hpp"
#include "table/table_fx_events.hpp"
#include "table/table_texts.hpp"

#include <algorithm>

namespace parlorix {

namespace {

bool betting(PhaseInfo::Case k)
{
    return k == PhaseInfo::Case::waiting || k == PhaseInfo::Case::dealing || k == PhaseInfo::Case::myTurn;
}

bool ended(PhaseInfo::Case k)
{
    return k == PhaseInfo::Case::handOver || k == PhaseInfo::Case::gameOver;
}

// Badges are capitals in every language: "COUCHÉ", not "COUCHé".
std::string upper(std::string_view text)
{
    std::u32string out;
    for (const char32_t c : utf8::decode(text)) out += utf8::upper(c);
    return utf8::encode(out);
}

} // namespace

SeatLook SeatLook::of(const TableState& state, std::size_t index, double unit, double turnLimit)
{
    SeatLook look;
    // A position beyond the seats gives the default look, with all sizes 0.
    if (index >= state.seats.size()) {
        return look;
    }
    const SeatInfo& seat = state.seats[index];
    const auto k = state.phase.kind;
    const auto i = static_cast<std::int64_t>(index);
    look.isMe = seatIndex(state, state.mySeat) && *state.mySeat == i;
    look.isActing = (k == PhaseInfo::Case::waiting && state.phase.seat == i) || (k == PhaseInfo::Case::myTurn && look.isMe);
    look.showsCards = ended(k) && seat.cards && !seat.folded;
    look.allInShown = seat.allIn && seat.inHand && !seat.folded && betting(k);
    // Two hole cards and three board cards are the fewest that make five.
    if (look.showsCards && seat.cards->size() >= 2 && state.board.size() >= 3) {
        std::vector<Card> all = *seat.cards;
        all.insert(all.end(), state.board.begin(), state.board.end());
        look.bestFive = HandValue::bestFive(all);
    }
    // The viewer's size wins over the revealed one. At unit 100 the viewer's cards are 76 wide,
    // revealed ones 56 and others 44.
    look.cardWidth = unit * (look.isMe ? 0.76 : look.showsCards ? 0.56 : 0.44);
    look.avatarSize = unit * (look.isMe ? 0.62 : 0.66);
    look.cardOverlap = unit * (look.isMe ? 0.06 : look.showsCards ? 0.04 : 0.16);
    // Being out dims the seat in every phase; a fold dims it only while betting runs, so a folded
    // seat is back at full opacity when the hand ends.
    look.opacity = seat.out ? 0.42 : (seat.folded && betting(k)) ? 0.55 : 1.0;

    if (seat.out) {
        look.stackLine = seat.place ? StackLine::place : StackLine::out;
        look.stackText = seat.place ? ordinalPlace(*seat.place) : tr("Out");
    } else if (look.allInShown) {
        look.stackLine = StackLine::allIn;
        look.stackText = tr("ALL IN");
    }

    if (seat.isWinner) {
        look.badge = Badge::winner;
        // Once betting is over only "Fold" stays as a badge: "Check" disappears with the end of
        // the hand. An out seat shows no action.
        look.badgeText = tr("WINNER");
    } else if (seat.lastAction && !seat.out && !(!betting(k) && *seat.lastAction != "Fold")) {
        const std::string& a = *seat.lastAction;
        // Compared before shortActionLabel makes the displayed text. All-in is matched by its
        // start, so an amount after it does no harm.
        look.badge = a == "Fold" ? Badge::fold : a.starts_with("All-in") ? Badge::allIn
                                                : a == "Check"           ? Badge::check
                                                                          : Badge::other;
        look.badgeText = upper(shortActionLabel(a));
    }
    look.dealerButton = seatIndex(state, state.button) && state.button == i && !seat.out;

    // An acting seat's ring comes before a winner's. Without seconds left, or with a total of 0 or
    // less, it pulses instead of counting down.
    if (look.isActing) {
        const double total = state.turnTotal ? static_cast<double>(*state.turnTotal) : turnLimit;
        if (state.turnSecondsLeft && total > 0) {
            look.ring = Ring::countdown;
            look.ringTotal = total;
        } else {
            look.ring = Ring::pulse;
        }
    } else if (seat.isWinner) {
        look.ring = Ring::winner;
    }

    if (look.isMe) {
        const int n = seat.cards ? static_cast<int>(seat.cards->size()) : 0;
        // A single known card counts as none for the viewer; the hand name needs two as well.
        look.cardCount = n >= 2 ? n : 0;
        look.showsHandName = !state.myHandName.empty() && n >= 2;
    } else if (seat.hasCards && !seat.out) {
        look.cardCount = seat.cards ? static_cast<int>(seat.cards->size()) : 2;
    }
    return look;
}

double SeatLook::ringFraction(const TableState& state, double total, double secondsSinceReceived)
{
    if (!state.turnSecondsLeft || total <= 0) return 0;
    // With 20 seconds left of 30 and 5 passed since, 15 / 30 gives 0.5. Late pictures stop at 0,
    // and more time left than the total stops at a full circle.
    const double left = std::max(static_cast<double>(*state.turnSecondsLeft) - secondsSinceReceived, 0.0);
    return std::min(left / total, 1.0);
}

} // namespace parlorix
