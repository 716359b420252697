/*
 * Turns the state of a Stay or Fold session into a single JSON object from which the table screen
 * can be drawn. StayFoldScreenInput::of copies what is needed out of the session, and stayFoldFace
 * builds the JSON from that copy alone, so the rules can be exercised with a hand-filled input.
 * Seats, panel and controls each have their own builder, and these share small lookups that
 * tolerate lists that are still empty or too short. Each builder tests its cases in priority order
 * and returns at the first match, so reordering the tests changes what is shown. Seat 0 is treated
 * as the local player throughout, unless the table is being watched.
 */
#include "stayfold/stay_fold_screen.hpp"

#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "poker/hand_value.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parlorix {

namespace {

using Stage = StayFoldSession::Stage;

// Number of seats put into the JSON however many the hand holds, so the view gets four entries
// even before a deal. Loops over results and final stars go by the length of their own lists
// instead.
constexpr std::int64_t kSeats = 4;

bool contains(const std::vector<std::int64_t>& list, std::int64_t v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The hand's seat, or an empty one before the first deal has published any.
SFSeat seatOf(const StayFoldScreenInput& in, std::int64_t seat)
{
    if (seat >= 0 && seat < static_cast<std::int64_t>(in.hand.seats.size())) {
        return in.hand.at(seat);
    }
    SFSeat s;
    if (seat >= 0 && seat < static_cast<std::int64_t>(in.game.names.size())) {
        s.name = in.game.names[static_cast<std::size_t>(seat)];
    }
    return s;
}

// Bounds-checked read that returns a copy. A negative or too large index gives an empty optional,
// so callers can ask about a seat while a list is still unfilled.
template <typename T>
std::optional<T> entry(const std::vector<T>& list, std::int64_t i)
{
    if (i < 0 || i >= static_cast<std::int64_t>(list.size())) {
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(i)];
}

// The game's name list wins over the name stored in the hand. The hand is consulted when the game
// has no entry for the seat, and a seat unknown to both gets an empty name.
std::string nameOf(const StayFoldScreenInput& in, std::int64_t seat)
{
    if (auto n = entry(in.game.names, seat)) {
        return *n;
    }
    return seatOf(in, seat).name;
}

std::int64_t starsOf(const StayFoldScreenInput& in, std::int64_t seat)
{
    return entry(in.game.stars, seat).value_or(0);
}

// Guard for everything that reads seat 0 of the hand, such as at(0), stayCost(0) and canBold(0).
// SFHand access through at() does no range check, so calling it on an empty seat list would be
// undefined behaviour.
bool hasSeat0(const StayFoldScreenInput& in)
{
    return !in.hand.seats.empty();
}

std::string streetName(SFStreet street)
{
    switch (street) {
    case SFStreet::preflop: return tr("Before the flop");
    case SFStreet::flop: return tr("The flop");
    case SFStreet::turn: return tr("The turn");
    case SFStreet::river: return tr("The river");
    case SFStreet::showdown: return tr("Showdown");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a street is added without a text.
    return {};
}

std::string verdictColour(SFHint::Verdict v)
{
    switch (v) {
    case SFHint::Verdict::great:
    case SFHint::Verdict::good: return "green";
    case SFHint::Verdict::risky: return "gold";
    case SFHint::Verdict::poor: return "coral";
    }
    return "gold";
}

std::string verdictAdvice(SFHint::Verdict v)
{
    switch (v) {
    case SFHint::Verdict::great: return tr("Strong hand. Stay, maybe go Bold!");
    case SFHint::Verdict::good: return tr("Looks good. Stay.");
    case SFHint::Verdict::risky: return tr("It's a coin flip. Stay if you feel lucky.");
    case SFHint::Verdict::poor: return tr("Weak. Folding saves your stars.");
    }
    return {};
}

// Picks the one badge a seat wears. The change after a hand comes first, then Out, then the word
// the seat last said, then the thinking dots. A seat that is out thus still shows its delta while
// lastDeltas is set.
Json badgeOf(const StayFoldScreenInput& in, std::int64_t seat, const SFSeat& s)
{
    if (in.lastDeltas) {
        if (auto change = entry(*in.lastDeltas, seat)) {
            const auto [text, colour] = deltaText(*change);
            std::string hand;
            // The hand name stays empty unless the result lists this seat in shownNames, so a
            // folded seat or a walkover gives a bare number.
            if (in.hand.result) {
                const auto it = in.hand.result->shownNames.find(seat);
                if (it != in.hand.result->shownNames.end()) {
                    hand = HandValue::localizeStoredName(it->second);
                }
            }
            return Json{{"kind", "delta"}, {"text", text}, {"color", colour}, {"handName", hand}};
        }
    }
    if (s.out) {
        return Json{{"kind", "out"}, {"text", tr("Out")}, {"color", "white"}};
    }
    // Two optionals are nested here: the outer is empty when the list has no entry for the seat,
    // the inner when the seat has said nothing. Both must hold a value before the double
    // dereference below.
    if (auto word = entry(in.said, seat); word && *word) {
        const std::string& w = **word;
        // Words are recognised by comparing them with the translated text, not with a code. They
        // must have been stored through the same keys in the same language, otherwise they fall
        // through to the green default.
        if (w == tr("ALL IN!")) {
            return Json{{"kind", "allIn"}, {"text", w}, {"color", "plum"}};
        }
        const std::string colour = (w == tr("Fold") || w == tr("Folded")) ? "coral" : w == tr("Bold!") ? "gold" : "green";
        return Json{{"kind", "word"}, {"text", w}, {"color", colour}};
    }
    if (in.thinking == seat) {
        return Json{{"kind", "thinking"}, {"text", "\u2026"}, {"color", "white"}};
    }
    return Json{{"kind", "none"}, {"text", ""}, {"color", "white"}};
}

Json seatFace(const StayFoldScreenInput& in, std::int64_t seat)
{
    const SFSeat s = seatOf(in, seat);
    const bool local = seat == 0;
    const bool own = local && !in.watched && !in.guestWatcher;
    const bool winner = in.hand.result && contains(in.hand.result->winners, seat);
    const bool running = !in.hand.result;
    // While the hand runs, what the seat has paid is taken off its total: 15 stars with 3 paid
    // shows 12. Once there is a result the total is shown unreduced. The floor at 0 keeps a
    // negative count off the screen.
    const auto shownStars = std::max<std::int64_t>(0, starsOf(in, seat) - (running ? s.paid : 0));
    const bool faceUp = seatShowsHoleCards(in, seat);

    Json cards = Json::array();
    if (!s.out) {
        for (std::int64_t i = 0; i < 2; ++i) {
            // A peek turns over a single card, so both the seat and the card index must match.
            const bool peeked = in.peeked && in.peeked->seat == seat && in.peeked->index == i;
            // The eye marks a card that is visible through the peek alone; it goes away once the
            // whole hand is face up.
            Json c{{"card", nullptr}, {"faceDown", !(faceUp || peeked)}, {"dimmed", s.folded},
                   {"eye", peeked && !faceUp}};
            // The card is filled in even when faceDown is true, so the view has to go by faceDown
            // and not by whether a card is present. With no hole card at this index it stays null.
            if (auto card = entry(s.hole, i)) {
                c["card"] = toJson(*card);
            }
            cards.push_back(std::move(c));
        }
    }
    std::string reaction;
    if (const auto it = in.reactions.find(seat); it != in.reactions.end()) {
        reaction = it->second == StayFoldSession::Reaction::pleased ? "\U0001F604" : "\U0001F62E";
    }
    return Json{{"seat", seat},
                {"local", local},
                {"own", own},
                {"name", nameOf(in, seat)},
                {"avatarSize", local ? 40 : 34},
                {"ring", winner ? "cream" : in.thinking == seat ? "gold" : ""},
                {"stars", groupedNumber(shownStars)},
                {"boldMark", s.streetPaid > 1 && !s.folded},
                {"paid", running && s.paid >= 1 ? trf("%lld★ in", {static_cast<long long>(s.paid)}) : ""},
                {"out", s.out},
                {"cards", std::move(cards)},
                {"opacity", s.out ? 0.45 : (s.folded && running) ? 0.7 : 1.0},
                {"badge", badgeOf(in, seat, s)},
                {"reaction", reaction},
                {"burst", in.allInSeat == seat}};
}

// Chooses the panel under the table: final ranking, hand result, coach, folded notice, or none.
// The coach and folded cases do not look at the stage, so they depend on the two stage tests above
// them having returned first.
Json panelFace(const StayFoldScreenInput& in)
{
    if (in.stage == Stage::gameOver) {
        Json rows = Json::array();
        std::vector<std::int64_t> order;
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(in.game.stars.size()); ++i) {
            order.push_back(i);
        }
        // Ranking is applied when outAfter has one entry per seat; otherwise the rows stay in seat
        // order. std::sort needs ranksBefore to be a strict ordering, so it must never rank two
        // seats before each other.
        if (in.game.outAfter.size() == in.game.stars.size()) {
            std::sort(order.begin(), order.end(), [&](auto a, auto b) { return in.game.ranksBefore(a, b); });
        }
        const auto leaders = in.game.leaders();
        std::int64_t place = 1;
        for (const auto seat : order) {
            const auto stars = starsOf(in, seat);
            // Places simply count up, so tied seats get different numbers. The leader flag comes
            // from the leaders list instead and can mark several rows.
            rows.push_back(Json{{"place", place++},
                                {"name", nameOf(in, seat)},
                                {"leader", contains(leaders, seat)},
                                {"out", stars < 1 ? tr("Out") : ""},
                                {"stars", groupedNumber(stars) + "★"}});
        }
        std::string banner;
        // The win or loss banner speaks to the player in seat 0, so it is left empty when nobody
        // local is playing.
        if (!in.watched && !in.guestWatcher) {
            banner = contains(leaders, 0) ? "BannerWinner" : "BannerOut";
        }
        return Json{{"kind", "gameOver"},
                    {"outLine", in.localPlayerOut ? tr("You're out of stars") : ""},
                    {"banner", banner},
                    {"title", tr("Final stars")},
                    {"rows", std::move(rows)}};
    }
    // The result is dereferenced below, so the stage alone is not enough. A finished stage without
    // a result falls through to the later cases.
    if (in.stage == Stage::handDone && in.hand.result) {
        const auto& r = *in.hand.result;
        Json rows = Json::array();
        for (std::int64_t seat = 0; seat < static_cast<std::int64_t>(in.hand.seats.size()); ++seat) {
            const auto& s = in.hand.at(seat);
            std::string detail;
            if (const auto it = r.shownNames.find(seat); it != r.shownNames.end()) {
                detail = HandValue::localizeStoredName(it->second);
            } else {
                // Out comes before folded here too, since testing folded first would label an out
                // seat as Folded. A seat that is neither, with no shown name, is the one left
                // after the others folded.
                detail = s.out ? tr("Out") : s.folded ? tr("Folded") : tr("Last one in");
            }
            rows.push_back(Json{{"name", nameOf(in, seat)},
                                {"detail", detail},
                                {"delta", entry(r.deltas, seat).value_or(0)},
                                {"total", starsOf(in, seat)},
                                {"highlight", contains(r.winners, seat)}});
        }
        return Json{{"kind", "result"},
                    {"pot", trf("Pot %lld★", {static_cast<long long>(r.pot)})},
                    {"rows", std::move(rows)}};
    }
    const bool folded0 = hasSeat0(in) && in.hand.at(0).folded;
    // The hint is for seat 0, so it needs that seat to be dealt in and not folded. Equity is sent
    // both as rounded text and as a fraction clamped to 0 to 1.
    if (!in.watching() && in.hint && hasSeat0(in) && !folded0) {
        const auto& h = *in.hint;
        return Json{{"kind", "coach"},
                    {"handName", h.handName},
                    {"percent", percentText(equityPercent(h.equity))},
                    {"equity", std::clamp(h.equity, 0.0, 1.0)},
                    {"color", verdictColour(h.verdict)},
                    {"advice", verdictAdvice(h.verdict)},
                    {"cost", coachCostLine(in)}};
    }
    if (!in.watching() && folded0 && !in.hand.result) {
        return Json{{"kind", "folded"}, {"text", tr("You folded. Watching the rest of the hand.")}};
    }
    return Json{{"kind", "none"}};
}

// Chooses the buttons. A watcher gets none at any stage, which is why that test comes first; a
// guest gets a waiting text where others can start the next hand or game.
Json controlsFace(const StayFoldScreenInput& in)
{
    if (in.watching()) {
        return Json{{"kind", "none"}};
    }
    if (in.stage == Stage::handDone) {
        if (in.guest) {
            return Json{{"kind", "wait"}, {"text", tr("The next hand starts in a moment…")}};
        }
        return Json{{"kind", "nextHand"}, {"text", tr("Next hand")}};
    }
    if (in.stage == Stage::gameOver) {
        return Json{{"kind", "gameOver"},
                    {"guest", in.guest},
                    {"text", in.guest ? tr("Waiting for the host to start another game…") : tr("Play again")},
                    {"leave", tr("Leave")}};
    }
    std::string countdown;
    bool urgent = false;
    // The countdown needs both a running limit and the local player's turn. From 8 seconds down it
    // is also marked urgent.
    if (in.turnSecondsLeft && in.canAct) {
        countdown = trf("Your turn · %llds", {static_cast<long long>(*in.turnSecondsLeft)});
        urgent = *in.turnSecondsLeft <= 8;
    }
    // Peeking is offered only when this device is neither host nor guest. The action buttons are
    // still sent when canAct is false, but disabled.
    const bool solo = !in.host && !in.guest;
    return Json{{"kind", "actions"},
                {"enabled", in.canAct},
                {"countdown", countdown},
                {"urgent", urgent},
                {"fold", tr("Fold")},
                {"stay", stayButtonLabel(in)},
                {"bold", boldButtonLabel(in)},
                {"boldEnabled", in.canAct && hasSeat0(in) && in.hand.canBold(0)},
                {"peek", solo},
                {"peekLabel", trf("Peek at a card · %lld left", {static_cast<long long>(in.game.peeksLeft)})},
                {"peekEnabled", solo && in.canPeek}};
}

} // namespace

// Takes a snapshot by value, so the face functions never go back to the session. A new field has
// to be copied here as well, or the screen sees its default.
StayFoldScreenInput StayFoldScreenInput::of(const StayFoldSession& s)
{
    StayFoldScreenInput in;
    in.game = s.game();
    in.hand = s.hand();
    in.stage = s.stage();
    in.said = s.said();
    in.lastDeltas = s.lastDeltas();
    in.thinking = s.thinking();
    in.hint = s.hint();
    in.peeked = s.peeked();
    in.banner = s.banner();
    in.watched = s.watch() != nullptr;
    // The null test must come first, because showHands is read through the watch pointer.
    in.showHands = s.watch() != nullptr && s.watch()->showHands();
    in.host = s.net().isHost();
    in.guest = s.net().isGuest();
    // Reads guest and watched, so both must be set before this line. Excluding watched keeps the
    // two ways of watching from being true together.
    in.guestWatcher = in.guest && s.isWatching() && !in.watched;
    in.allInSeat = s.allInSeat();
    in.allInBurst = s.allInBurst();
    in.reactions = s.reactions();
    in.turnSecondsLeft = s.turnSecondsLeft();
    in.canAct = s.canAct();
    in.canPeek = s.canPeek();
    in.stayIsAllIn = s.stayIsAllIn();
    in.localPlayerOut = s.localPlayerOut();
    in.shownHandNumber = s.shownHandNumber();
    return in;
}

// Derives the card sizes from the table width, which tops out at 720 - 24 = 696. A frame of 390
// gives a table of 366, board cards of about 47.6, opponent cards of about 27.5 and local cards of
// about 45.2. At the full 696 the caps apply: 54, 32 and 51.3. Board cards never go below 34,
// while opponent cards have no lower limit.
StayFoldSizes stayFoldSizes(double frameWidth)
{
    StayFoldSizes z;
    const double w = std::min(frameWidth, 760.0);
    z.tableWidth = std::min(w, 720.0) - 24;
    z.boardCard = std::clamp(0.13 * z.tableWidth, 34.0, 54.0);
    z.opponentCard = std::min(0.075 * z.tableWidth, 32.0);
    z.localCard = 0.95 * z.boardCard;
    return z;
}

// Uses the fraction of v, so each whole step plays one shake: nine half swings whose reach shrinks
// from 9 to 0. For v = 2.5 the fraction is 0.5, the sine is 1 and the offset is 4.5. The sine is 0
// at the start and the factor 1 - f reaches 0 at the end, so there is no jump between shakes.
double allInShakeOffset(double v)
{
    const double f = v - std::floor(v);
    return std::sin(f * 9 * std::numbers::pi) * 9 * (1 - f);
}

std::vector<std::pair<std::string, std::string>> stayFoldRules()
{
    // The star, hand and peek counts are written out in these texts, so a change to kStartStars,
    // kHands or kPeeks must be made here too.
    return {
        {"star.fill", tr("Everyone starts with 15★ and plays 6 hands. Most stars at the end wins.")},
        {"rectangle.on.rectangle",
         tr("You get two cards. Five more come out on the table: three, then one, then one.")},
        {"hand.thumbsup.fill", tr("Before each new card, choose Stay or Fold. Staying puts 1★ into the pot.")},
        {"hand.raised.fill",
         tr("You can fold at any time. You lose the stars you already put in, but nothing more.")},
        {"trophy.fill", tr("If you stay to the end, the best five-card hand takes the whole pot.")},
        {"flame.fill", tr("Feeling sure? Go Bold: you put in 2★ and everyone still playing must pay 2★ or fold. "
                          "Twice per hand at most.")},
        {"star.slash", tr("Short on stars? Go all in with what you have left. You can only win from each player "
                          "as much as you put in.")},
        {"flag.checkered", tr("With 0★ you are out of the game. It ends when you are out, when only one player has "
                              "stars, or after 6 hands.")},
        {"eye.fill", tr("Peek shows you one card of a computer player. You get two peeks per game. Peek is off at a "
                        "table with friends.")},
        {"person.3.fill", tr("Set up a table in the Poker room to play with friends nearby. Empty seats are played "
                             "by the computer.")},
        {"lightbulb.fill", tr("The hint always shows your hand and your chance to win. It is only a guide.")},
    };
}

bool seatShowsHoleCards(const StayFoldScreenInput& in, std::int64_t seat)
{
    const SFSeat s = seatOf(in, seat);
    // The local player keeps seeing their own cards after folding. A watcher does not get this for
    // seat 0, which then follows the rules below like the other seats.
    if (seat == 0 && !in.watched && !in.guestWatcher) {
        return true;
    }
    if (in.watched && in.showHands && !s.folded) {
        return true;
    }
    // Without the show-hands setting, cards turn up at a real showdown only. A walkover keeps them
    // hidden, and folded seats stay hidden as well.
    return in.hand.result && !in.hand.result->walkover && !s.folded;
}

std::string stayButtonLabel(const StayFoldScreenInput& in)
{
    const auto cost = static_cast<long long>(hasSeat0(in) ? in.hand.stayCost(0) : 0);
    // All in is tested before the street level, so it replaces both Stay and Match. Before any
    // deal the cost reads 0.
    if (in.stayIsAllIn) {
        return trf("All in · %lld★", {cost});
    }
    if (in.hand.streetLevel < 2) {
        return trf("Stay · %lld★", {cost});
    }
    return trf("Match · %lld★", {cost});
}

std::string boldButtonLabel(const StayFoldScreenInput& in)
{
    const auto cost = hasSeat0(in) ? in.hand.boldCost(0) : 0;
    // The cost shown never drops below 2: results of 0, 1 and 2 all read as 2, and 3 reads as 3.
    // The label therefore stays sensible while Bold is disabled or no hand is dealt.
    return trf("Bold ×2 · %lld★", {static_cast<long long>(cost >= 3 ? cost : 2)});
}

std::string coachCostLine(const StayFoldScreenInput& in)
{
    if (!in.hint) {
        return {};
    }
    const auto& h = *in.hint;
    // Facing a Bold, the line ends here without a Bold price. Both prices come from the hint,
    // whereas the button labels ask the hand.
    if (h.facingBold) {
        return trf("Match the Bold: %lld★ more", {static_cast<long long>(h.stayCost)});
    }
    std::string line = trf("Staying costs %lld★", {static_cast<long long>(h.stayCost)});
    // The Bold price is added just when the Bold button would be enabled, using the same three
    // conditions.
    if (in.canAct && hasSeat0(in) && in.hand.canBold(0)) {
        line += " · " + trf("Bold costs %lld★ and everyone pays %lld★", {static_cast<long long>(h.boldCost), 2LL});
    }
    return line;
}

std::pair<std::string, std::string> deltaText(std::int64_t change)
{
    if (change >= 1) {
        // The plus sign is added by hand; a negative number brings its own minus sign.
        return {"+" + groupedNumber(change) + "★", "green"};
    }
    if (change < 0) {
        return {groupedNumber(change) + "★", "coral"};
    }
    return {"0★", "muted"};
}

std::int64_t equityPercent(double equity)
{
    // Clamping comes before rounding, so the result stays within 0 to 100. An equity of 0.625
    // gives 62.5 and rounds to 63.
    return static_cast<std::int64_t>(std::round(std::clamp(equity, 0.0, 1.0) * 100));
}

Json stayFoldFace(const StayFoldScreenInput& in)
{
    Json seats = Json::array();
    for (std::int64_t s = 0; s < kSeats; ++s) {
        seats.push_back(seatFace(in, s));
    }
    // The pot is added up from what the seats have paid so far, because the result with its own
    // pot does not exist until the hand is settled.
    std::int64_t pot = 0;
    for (const auto& s : in.hand.seats) {
        pot += s.paid;
    }
    Json board = Json::array();
    for (const auto& c : in.hand.board) {
        board.push_back(toJson(c));
    }
    // Stays JSON null when there is no banner, so the key is present either way.
    Json banner = nullptr;
    if (in.banner) {
        banner = Json{{"id", in.banner->id},
                      {"text", in.banner->text},
                      {"icon", in.banner->icon},
                      {"tint", Json::array({in.banner->tint.red, in.banner->tint.green, in.banner->tint.blue})}};
    }
    // What leaving costs depends on the role: a guest is replaced, a host ends the table for all,
    // and a solo player loses the game. The text is filled in even when no question is asked; the
    // asks flag below is false for watchers and after the game is over.
    std::string message;
    if (in.guest) {
        message = tr("A computer player takes your seat.");
    } else if (in.host) {
        message = tr("The table closes for everyone.");
    } else {
        message = tr("Your stars from this game are lost.");
    }
    return Json{{"title", tr("Stay or Fold")},
                {"subtitle", trf("Hand %lld of %lld · %lld★ each",
                                 {static_cast<long long>(in.shownHandNumber), static_cast<long long>(StayFoldGame::kHands),
                                  static_cast<long long>(StayFoldGame::kStartStars)})},
                {"stage", std::string(StayFoldSession::rawValue(in.stage))},
                {"watching", in.watching()},
                {"watched", in.watched},
                {"street", streetName(in.hand.street)},
                {"pot", trf("Pot %lld★", {static_cast<long long>(pot)})},
                {"board", std::move(board)},
                {"seats", std::move(seats)},
                {"allInBurst", in.allInBurst},
                {"banner", std::move(banner)},
                {"panel", panelFace(in)},
                {"controls", controlsFace(in)},
                {"leave", Json{{"asks", !(in.watching() || in.stage == Stage::gameOver)},
                               {"title", tr("Leave the game?")},
                               {"message", message},
                               {"confirm", tr("Leave Game")},
                               {"cancel", tr("Keep Playing")}}}};
}

} // namespace parlorix
