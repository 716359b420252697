/*
 * Turns the state of a blackjack session into what the screen shows: texts, buttons, badges and
 * card places, gathered as JSON. screenFace is the widest entry point and calls tableFace, which
 * builds the dealer and the three seats; the smaller functions work out single parts. Everything
 * is read from the session anew on each call and nothing is stored or changed here. The player's
 * own seat is number 1, and the dealer goes by -1 when dealt cards are counted.
 */
#include "blackjack/blackjack_screen.hpp"

#include "core/counted_text.hpp"
#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "core/tr_noop.hpp"

#include <algorithm>
#include <numeric>

namespace parlorix::blackjack_screen {

namespace {

using Stage = BlackjackStage;

bool betweenRounds(Stage s)
{
    return s == Stage::betting || s == Stage::settled;
}

bool contains(const std::vector<BJ::Action>& actions, BJ::Action a)
{
    return std::find(actions.begin(), actions.end(), a) != actions.end();
}

// The seat the round's playing phase names, when a round is being played.
std::optional<int> phaseSeat(const BlackjackSession& session)
{
    const auto& round = session.state().round;
    if (!round || !round->phase.isPlaying()) return std::nullopt;
    return round->phase.seat;
}

// A seat number outside the list gives an empty name, so callers need not check it first.
std::string nameOf(const BlackjackSession& session, int seat)
{
    const auto& names = session.state().names;
    return seat >= 0 && static_cast<std::size_t>(seat) < names.size() ? names[static_cast<std::size_t>(seat)] : std::string();
}

std::string decidingLine(const BlackjackSession& session)
{
    const auto seat = phaseSeat(session);
    return seat ? trf("%@ is deciding…", {nameOf(session, *seat)}) : std::string();
}

// The dealer's up card as the status line says it: an ace is 11, a court card 10.
long long upCardValue(const Card& card)
{
    if (card.rank == 14) return 11;
    return std::min<long long>(card.rank, 10);
}

// The status line for a table of computers. Betting reads as dealing, since there is no player to
// ask for a bet, and a settled round leaves the line empty.
std::string watchStatus(const BlackjackSession& session)
{
    switch (session.state().stage) {
    case Stage::betting:
    case Stage::dealing: return tr("Dealing…");
    case Stage::playing: return decidingLine(session);
    case Stage::dealer: return tr("The dealer plays");
    case Stage::settled: return {};
    }
    return {};
}

Json cardJson(const Card& c)
{
    return Json{{"rank", c.rank}, {"suit", static_cast<int>(c.suit)}};
}

// 22 is the first total that is bust.
std::string badgeFill(int total)
{
    return total >= 22 ? "coral" : "dark";
}

// The net already carries its sign. A win of 1 needs the plus in its text to read +1, while a loss
// arrives as -1 and gets no extra minus.
Json resultBadge(const BJResult& r)
{
    const auto net = static_cast<long long>(r.net);
    switch (r.outcome) {
    case BJResult::Outcome::blackjack: return {{"text", trf("21! +%lld ★", {net})}, {"fill", "gold"}};
    case BJResult::Outcome::win: return {{"text", trf("WIN +%lld ★", {net})}, {"fill", "green"}};
    case BJResult::Outcome::push: return {{"text", tr("PUSH")}, {"fill", "white"}};
    case BJResult::Outcome::lose: return {{"text", trf("LOSE %lld ★", {net})}, {"fill", "coral"}};
    case BJResult::Outcome::bust: return {{"text", trf("BUST %lld ★", {net})}, {"fill", "coral"}};
    }
    return {};
}

Json buttonJson(const Button& b)
{
    return {{"action", b.action}, {"label", b.label}, {"symbol", b.symbol}, {"kind", b.kind},
            {"enabled", b.enabled}, {"opacity", b.opacity}};
}

// Builds the dealer's card places and total. While cards are being dealt, the count comes from the
// deal order; afterwards it comes from dealerShown, which uncovers his cards step by step. Without
// a round the face stays empty, with shown false.
Json dealerFace(const BlackjackSession& session)
{
    const auto& st = session.state();
    Json out{{"shown", false}, {"slots", Json::array()}, {"badge", nullptr}};
    if (!st.round) return out;
    const auto& dealer = st.round->dealer;
    const int cards = static_cast<int>(dealer.size());
    const int l = visibleCards(session, -1);
    int b = st.stage == Stage::dealing ? l : static_cast<int>(st.dealerShown);
    b = std::min(b, cards);
    // The round plays the dealer out in one go and clears holeHidden at once, so dealerShown must
    // also reach 2 before the hole card is turned up on screen.
    const bool hidden = st.round->holeHidden || st.dealerShown < 2;
    // Keeps room for two cards once they are dealt. During play dealerShown is 1, so one card is
    // open, but there are two slots and the second is drawn face down.
    const int slots = std::max(std::min(l, 2), b);
    out["shown"] = true;
    for (int i = 0; i < slots; ++i) {
        if (i == 1 && hidden) {
            out["slots"].push_back({{"faceDown", true}, {"card", nullptr}});
        } else if (i < cards) {
            out["slots"].push_back({{"faceDown", false}, {"card", cardJson(dealer[static_cast<std::size_t>(i)])}});
        } else {
            // A slot past the end of the dealer's list is kept as an empty place, and the list is
            // not read there.
            out["slots"].push_back({{"faceDown", false}, {"card", nullptr}, {"empty", true}});
        }
    }
    if (l >= 1 && cards >= 1) {
        // While the hole card is hidden the badge counts the up card alone, so the total does not
        // give it away. The max keeps at least one card in the sum when dealerShown is 0.
        const std::vector<Card> counted = hidden ? std::vector<Card>{dealer.front()}
                                                 : std::vector<Card>(dealer.begin(), dealer.begin() + std::max(b, 1));
        const int total = BJ::total(counted).total;
        out["badge"] = {{"text", totalText(counted)}, {"fill", badgeFill(total)}, {"opacity", hidden ? 0.7 : 1.0}};
    }
    return out;
}

Json handFace(const BlackjackSession& session, int seat, int index, const BJHand& hand, bool acting)
{
    const auto& st = session.state();
    // visibleCards answers with a very large number outside the deal, so it is cut to the size of
    // the hand before it is used as a range.
    const int visible = std::min(visibleCards(session, seat), static_cast<int>(hand.cards.size()));
    // acting is true only while a round is in its playing phase, so the round can be read here
    // without a test.
    const bool active = acting && st.round->phase.hand == index;
    Json out{{"cards", Json::array()}, {"doubled", hand.doubled}, {"active", active},
             {"total", nullptr}, {"result", nullptr}};
    const std::vector<Card> shown(hand.cards.begin(), hand.cards.begin() + visible);
    for (const Card& c : shown) out["cards"].push_back(cardJson(c));
    if (visible >= 1) {
        const int total = BJ::total(shown).total;
        // Gold is for a natural. A hand that reaches 21 with more cards gets the plain badge.
        if (hand.cards.size() == 2 && visible == 2 && total == 21) {
            out["total"] = {{"text", tr("21!")}, {"fill", "gold"}};
        } else {
            out["total"] = {{"text", totalText(shown)}, {"fill", badgeFill(total)}};
        }
    }
    const auto& results = st.resultsBySeat;
    // A seat that sat out has a bet of 0 and gets no result badge, although its result is a push.
    // The size tests cover results that have fewer entries than there are hands.
    if (st.stage == Stage::settled && hand.bet > 0 && static_cast<std::size_t>(seat) < results.size() &&
        static_cast<std::size_t>(index) < results[static_cast<std::size_t>(seat)].size()) {
        out["result"] = resultBadge(results[static_cast<std::size_t>(seat)][static_cast<std::size_t>(index)]);
    }
    return out;
}

Json seatFace(const BlackjackSession& session, int seat)
{
    const auto& st = session.state();
    const auto i = static_cast<std::size_t>(seat);
    const bool mine = playerSeat(session) == seat;
    const bool acting = isActing(session, seat);
    const std::int64_t stars = stake(session, seat);
    // The number of stars drawn is held between 1 and 4, so a stake of 6 shows four. A stake of 0
    // also gives 1 here, and starsVisible is what hides it.
    Json out{{"seat", seat},
             {"name", nameOf(session, seat)},
             {"isMe", mine},
             {"avatarSize", mine ? 34 : 30},
             {"acting", acting},
             {"showStake", !(mine && st.stage == Stage::settled)},
             {"stars", std::clamp<std::int64_t>(stars, 1, 4)},
             {"starsVisible", stars > 0},
             {"starSize", mine ? 13 : 10},
             {"hands", Json::array()}};
    // Marks another person at the table who has not yet agreed to the next round. Computers, empty
    // names and the player's own seat are left out.
    out["gettingReady"] = betweenRounds(st.stage) && !mine && i < st.seatIsBot.size() && !st.seatIsBot[i] &&
                          !st.ready[i] && !st.names[i].empty();
    if (st.round && i < st.round->seats.size()) {
        const auto& hands = st.round->seats[i].hands;
        for (std::size_t h = 0; h < hands.size(); ++h) {
            out["hands"].push_back(handFace(session, seat, static_cast<int>(h), hands[h], acting));
        }
    }
    return out;
}

} // namespace

// The first match wins, so the order matters. Somebody who only watches is a spectator even if the
// session is also a guest's, and a table of computers comes before everything else.
Role role(const BlackjackSession& session)
{
    if (session.watch()) return Role::watchingComputers;
    if (session.state().isWatching) return Role::spectator;
    if (session.isGuest()) return Role::guest;
    if (session.isHost()) return Role::host;
    return Role::solo;
}

std::string_view rawValue(Role r)
{
    switch (r) {
    case Role::solo: return "solo";
    case Role::host: return "host";
    case Role::guest: return "guest";
    case Role::spectator: return "spectator";
    case Role::watchingComputers: return "watchingComputers";
    }
    return "solo";
}

// A table of computers shows only the shoe, as no wallet is at stake. Otherwise the caller's
// number grouping is used if it gave one, with groupedNumber as the fallback. The card count picks
// the singular or plural text.
std::string subtitle(const BlackjackSession& session, const NumberStyle& numbers)
{
    const auto cards = static_cast<long long>(session.cardsLeft());
    if (session.watch()) return trn(cards, "%lld card in the shoe", "%lld cards in the shoe", {cards});
    const std::string stars = numbers.grouped ? numbers.grouped(session.chips().stars())
                                              : groupedNumber(session.chips().stars());
    return trn(cards, "%@ ★ · %lld card in the shoe", "%@ ★ · %lld cards in the shoe", {stars, cards});
}

std::string tipText(BJ::Action action)
{
    switch (action) {
    case BJ::Action::hit: return tr("Tip: hit.");
    case BJ::Action::stand: return tr("Tip: stand.");
    case BJ::Action::double_: return tr("Tip: go big!");
    }
    return {};
}

// True exactly when statusText returns the notice, so the warning look and the text go together.
bool statusWarning(const BlackjackSession& session)
{
    return session.state().notice.has_value();
}

// Picks one line by priority: a notice hides everything else, then come waiting for a seat and
// watching, and only then the stage of the round. The tips flag affects just the player's own
// turn.
std::string statusText(const BlackjackSession& session, bool tips)
{
    const auto& st = session.state();
    if (st.notice) return *st.notice;
    if (st.seatQueued) return tr("You sit down at the next round.");
    if (st.isWatching) return tr("You are watching");
    if (session.watch()) return watchStatus(session);
    switch (st.stage) {
    case Stage::betting:
        return session.needsStars() ? tr("Out of stars. Take a few fresh ones.")
                                    : tr("One star a round. Deal when you are ready.");
    case Stage::dealing: return tr("Dealing…");
    case Stage::playing: {
        if (!session.canAct()) return decidingLine(session);
        const auto& r = *st.round;
        // Seat 1 is the player's, because snapshots are rotated to put the viewer there.
        const auto& hands = r.seats.at(1).hands;
        // The phase's hand number is held within the list, which must have at least one hand for
        // the upper bound to be valid.
        const auto h = static_cast<std::size_t>(std::clamp(r.phase.hand, 0, static_cast<int>(hands.size()) - 1));
        const long long mine = BJ::total(hands[h].cards).total;
        const long long up = r.dealer.empty() ? 0 : upCardValue(r.dealer.front());
        // The dealer's ace is named as the card ("an A"); English takes "an" before 8 and A.
        const std::string upText = up == 11 ? "A" : std::to_string(up);
        // Two whole sentences are kept instead of joining in the article, so each can be
        // translated by itself. An up card of 8 gives "an 8", a king gives "a 10".
        std::string line = up == 8 || up == 11 ? trf("You have %lld against an %@", {mine, upText})
                                               : trf("You have %lld against a %@", {mine, upText});
        if (tips) {
            if (const auto move = session.suggestion()) line += " · " + tipText(*move);
        }
        return line;
    }
    case Stage::dealer: return tr("The dealer plays");
    case Stage::settled: {
        // Adds up all hands of the seat. The 64-bit start value sets the type of the sum; a plain
        // 0 would make it an int.
        const auto n = std::accumulate(st.results.begin(), st.results.end(), std::int64_t{0},
                                       [](std::int64_t sum, const BJResult& r) { return sum + r.net; });
        if (n > 0) return trf("You won %lld ★. Deal again?", {static_cast<long long>(n)});
        // The text already says lost, so the sign is turned round: a net of -2 reads as 2.
        if (n < 0) return trf("You lost %lld ★. Deal again?", {static_cast<long long>(-n)});
        return tr("Push. Deal again?");
    }
    }
    return {};
}

// Chooses which controls stand below the table. Between rounds a spectator gets an empty strip, a
// player who is ready waits for the others, and anyone else can deal. During a round the play
// buttons are chosen for spectators too, where playButtons decides what is enabled.
ActionArea actionArea(const BlackjackSession& session)
{
    const auto& st = session.state();
    if (session.watch()) return ActionArea::none;
    if (betweenRounds(st.stage)) {
        if (st.isWatching) return ActionArea::emptyStrip;
        if (session.isWaitingForOthers()) return ActionArea::waiting;
        return ActionArea::deal;
    }
    return ActionArea::play;
}

std::string_view rawValue(ActionArea a)
{
    switch (a) {
    case ActionArea::none: return "none";
    case ActionArea::emptyStrip: return "emptyStrip";
    case ActionArea::waiting: return "waiting";
    case ActionArea::deal: return "deal";
    case ActionArea::play: return "play";
    }
    return "none";
}

std::string waitingText(const BlackjackSession& session)
{
    const auto& left = session.state().secondsLeft;
    if (!left) return tr("Waiting for the others…");
    return trf("Waiting for the others · %llds", {static_cast<long long>(*left)});
}

// Shown only to a player who can still bet; the waiting text carries the same seconds for one who
// is already in.
std::optional<std::string> countdownText(const BlackjackSession& session)
{
    const auto& left = session.state().secondsLeft;
    if (!left || !session.canBet()) return std::nullopt;
    return trf("The round starts in %llds", {static_cast<long long>(*left)});
}

// With no stars to bet, the button changes its action as well as its label, so the same place on
// the screen offers new stars.
Button dealButton(const BlackjackSession& session)
{
    if (session.needsStars()) {
        return {"freshStars", trf("Get %lld fresh stars", {5LL}), "star.circle.fill", "gold", true, 1};
    }
    const bool can = session.canBet();
    return {"deal", tr("Deal me in · 1 ★"), "star.fill", "gold", can, can ? 1.0 : 0.5};
}

std::vector<Button> playButtons(const BlackjackSession& session)
{
    const auto legal = session.localActions();
    const bool can = session.canAct();
    std::vector<Button> out;
    // A button is on only if it is the player's turn and the move is legal. It is added either
    // way, dimmed when off, so the row keeps its three buttons and their order.
    const auto make = [&](BJ::Action a, const char* action, const char* label, const char* kind) {
        const bool on = can && contains(legal, a);
        out.push_back({action, tr(label), {}, kind, on, on ? 1.0 : 0.4});
    };
    // trNoop wraps the literal label here, and make passes it to tr when the button is built.
    make(BJ::Action::hit, "hit", trNoop("Hit"), "call");
    make(BJ::Action::stand, "stand", trNoop("Stand"), "gold");
    make(BJ::Action::double_, "double", trNoop("Go big"), "raise");
    return out;
}

// Stays enabled in both states, since it is the switch that turns tips back on; only the label and
// opacity change.
Button tipsButton(bool tips)
{
    return {"tips", tips ? tr("Tips on") : tr("Tips off"), "lightbulb.fill", "quiet", true, tips ? 1.0 : 0.6};
}

// Leaving needs a question only when the player has a part in a running round.
bool leaveAsks(const BlackjackSession& session)
{
    const auto& st = session.state();
    return !(st.isWatching || session.watch() || betweenRounds(st.stage));
}

// The host is tested first because his leaving affects the whole table; the last text is for a
// player alone with the computers.
std::string leaveMessage(const BlackjackSession& session)
{
    if (session.isHost()) return tr("The table closes for everyone.");
    if (session.isGuest()) return tr("A computer player takes your seat.");
    return tr("The star on the table is lost.");
}

// The table area -----------------------------------------------------------------------------

TableLayout TableLayout::make(double width, double height)
{
    TableLayout t;
    // The two sizes follow the width within limits, and the other measures build on them. A width
    // of 400 gives p = 80 and q = 34, which puts the speech at x = 90 and the dealer's cards at y
    // = 92.7. At a width of 1000 both are capped, at 120 and 40.
    const double p = std::clamp(0.2 * width, 80.0, 120.0);
    const double q = std::clamp(0.085 * width, 24.0, 40.0);
    t.dealerWidth = p;
    t.cardUnit = q;
    t.rules = {0.5 * width, 0.48 * height};
    t.dealer = {0.5 * width, 0.42 * p};
    t.speech = {0.5 * width - 0.5 * p - 70, 0.35 * p};
    t.speechUnit = 0.55 * p;
    t.dealerCards = {0.5 * width, 0.84 * p + 0.75 * q};
    // The middle seat is the player's: it sits lower than the others and has larger cards, 39.1
    // wide against 30.6 when q is 34.
    t.seats = {Point{0.18 * width, 0.71 * height}, Point{0.5 * width, 0.76 * height}, Point{0.82 * width, 0.71 * height}};
    t.seatCardWidth = {0.9 * q, 1.15 * q, 0.9 * q};
    return t;
}

// Anyone who only watches has no seat, so no seat is drawn as his own.
std::optional<int> playerSeat(const BlackjackSession& session)
{
    if (session.state().isWatching || session.watch()) return std::nullopt;
    return 1;
}

bool isActing(const BlackjackSession& session, int seat)
{
    // An empty optional never equals a seat number, so this is false when no hand is being played.
    return session.state().stage == Stage::playing && phaseSeat(session) == seat;
}

// Counts how often the seat occurs among the first dealt entries of the deal order. With the order
// 0, 1, 2, -1, 0, 1, 2, -1 and 5 cards dealt, seat 0 shows two cards, and seats 1, 2 and the
// dealer one each.
int visibleCards(const BlackjackSession& session, int seat)
{
    const auto& st = session.state();
    if (!st.round) return 0;
    // Stands for all cards: larger than a hand can be, so callers cut it to the real size.
    if (st.stage != Stage::dealing) return 1 << 20;
    const auto& order = st.round->dealOrder;
    // The count is held within the order's length, so the end of the range below cannot pass the
    // end of the list.
    const auto n = static_cast<std::size_t>(std::clamp<std::int64_t>(st.dealt, 0, static_cast<std::int64_t>(order.size())));
    return static_cast<int>(std::count(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), seat));
}

// Between rounds the stake is the seat's bet, counted only once it is ready. During a round it is
// the sum over the seat's hands, so a bet of 1 that was doubled shows 2. The settled stage uses
// the bets even though the old round may still be there.
std::int64_t stake(const BlackjackSession& session, int seat)
{
    const auto& st = session.state();
    if (seat < 0 || seat > 2) return 0;
    const auto i = static_cast<std::size_t>(seat);
    if (betweenRounds(st.stage)) return st.ready[i] ? st.bets[i] : 0;
    if (!st.round || i >= st.round->seats.size()) return 0;
    std::int64_t sum = 0;
    for (const BJHand& h : st.round->seats[i].hands) sum += h.bet;
    return sum;
}

std::string totalText(const std::vector<Card>& cards)
{
    const auto t = BJ::total(cards);
    // A soft hand shows both readings, so A, 6 is "7/17". At 21 the lower one is of no use, and A,
    // K is just "21".
    if (t.soft && t.total < 21) return std::to_string(t.total - 10) + "/" + std::to_string(t.total);
    return std::to_string(t.total);
}

Json tableFace(const BlackjackSession& session)
{
    const auto& st = session.state();
    Json out;
    out["dealer"] = dealerFace(session);
    // A missing line is written as null, so the key is there in either case.
    out["dealerLine"] = st.dealerLine ? Json(*st.dealerLine) : Json(nullptr);
    out["dealerMood"] = static_cast<int>(st.dealerMood);
    out["seats"] = Json::array();
    for (int s = 0; s < 3; ++s) out["seats"].push_back(seatFace(session, s));
    out["roundNumber"] = st.roundNumber;
    return out;
}

// Fills in the texts and buttons for every stage, also those not in use at the moment. actionArea
// says which group of controls applies, so a reader must go by it and not by which keys are
// present.
Json screenFace(const BlackjackSession& session, bool tips, const NumberStyle& numbers)
{
    const auto& st = session.state();
    Json out;
    out["table"] = tableFace(session);
    out["role"] = rawValue(role(session));
    out["stage"] = std::string(rawValue(st.stage));
    // True only for a table of computers. A spectator at a real table is told apart by role.
    out["watching"] = session.watch() != nullptr;
    out["subtitle"] = subtitle(session, numbers);
    out["status"] = statusText(session, tips);
    out["statusWarning"] = statusWarning(session);
    out["actionArea"] = rawValue(actionArea(session));
    out["waitingText"] = waitingText(session);
    const auto countdown = countdownText(session);
    // No countdown is an empty string here, while a missing banner is null.
    out["countdown"] = countdown ? Json(*countdown) : Json("");
    out["dealButton"] = buttonJson(dealButton(session));
    out["playButtons"] = Json::array();
    for (const Button& b : playButtons(session)) out["playButtons"].push_back(buttonJson(b));
    out["tipsButton"] = buttonJson(tipsButton(tips));
    out["leaveAsks"] = leaveAsks(session);
    out["leaveMessage"] = leaveMessage(session);
    if (st.banner) {
        const auto& b = *st.banner;
        out["banner"] = {{"id", b.id},
                         {"text", b.text},
                         {"icon", b.icon},
                         {"tint", {b.tint.red, b.tint.green, b.tint.blue}}};
    } else {
        out["banner"] = nullptr;
    }
    return out;
}

} // namespace parlorix::blackjack_screen
