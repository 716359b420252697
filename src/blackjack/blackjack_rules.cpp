/*
 * Plays a round of 21 from bets to results and turns its parts into JSON and back. deal gives out
 * the cards and sets the phase; apply then takes one move at a time and passes the turn on, and
 * when no unfinished hand is left the dealer plays at once and the round settles. Only then does
 * results pay out. The round owns its shoe, so draws in the deal, the moves and the dealer's turn
 * all advance the same card order. playedOutNet runs the same steps on a copy to finish an
 * abandoned seat.
 */
#include "blackjack/blackjack_rules.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// The ace is tested first because its rank would otherwise pass the test for 10 and above. It
// starts at 11; total lowers it when needed.
int cardValue(const Card& c)
{
    if (c.rank == Card::ace) return 11;
    if (c.rank >= 10) return 10;
    return static_cast<int>(c.rank);
}

} // namespace

// Counts every ace as 11, then takes off 10 per ace while the sum is over 21. A, A, 9 starts at
// 31, drops once to 21 and is soft, since one ace still counts 11. A, K, 5 drops from 26 to 16 and
// is hard.
BJ::Total BJ::total(const std::vector<Card>& cards)
{
    int sum = 0;
    int elevens = 0;
    for (const Card& c : cards) {
        sum += cardValue(c);
        if (c.rank == Card::ace) ++elevens;
    }
    while (sum > 21 && elevens > 0) {
        sum -= 10;
        --elevens;
    }
    return {sum, elevens > 0};
}

bool BJ::isNatural(const std::vector<Card>& cards)
{
    // The size matters: 7, 7, 7 also totals 21 but is paid as an ordinary win.
    return cards.size() == 2 && total(cards).total == 21;
}

std::string_view rawValue(BJ::Action a)
{
    switch (a) {
    case BJ::Action::hit: return "hit";
    case BJ::Action::stand: return "stand";
    case BJ::Action::double_: return "double";
    }
    return "hit";
}

std::optional<BJ::Action> bjActionFromRaw(std::string_view text)
{
    // Searching with rawValue keeps reading and writing on one table of words; unknown text gives
    // nullopt.
    for (BJ::Action a : BJ::allActions) {
        if (rawValue(a) == text) return a;
    }
    return std::nullopt;
}

std::string_view rawValue(BJResult::Outcome o)
{
    switch (o) {
    case BJResult::Outcome::blackjack: return "blackjack";
    case BJResult::Outcome::win: return "win";
    case BJResult::Outcome::push: return "push";
    case BJResult::Outcome::lose: return "lose";
    case BJResult::Outcome::bust: return "bust";
    }
    return "push";
}

// A hand at 21 finishes by itself, so a natural never gets a turn. sitOut is tested before the
// total, because a seat that sits out has no cards and its total of 0 would look playable.
bool BJHand::isFinished() const
{
    if (sitOut || stood) return true;
    const int t = BJ::total(cards).total;
    return t >= 21 || (doubled && cards.size() == 3);
}

BJShoe BJShoe::make(int decks, std::uint64_t seed)
{
    BJShoe shoe;
    shoe.decks = decks;
    // The generator must be seeded before rebuild, which shuffles with it. The same decks and seed
    // give the same card order.
    shoe.rng = SeededGenerator(seed);
    shoe.rebuild();
    return shoe;
}

void BJShoe::rebuild()
{
    const auto& deck = Deck::standardCards();
    cards.clear();
    // The max keeps a negative deck count from turning into a huge unsigned size. A shoe that is
    // drawn from needs at least one deck.
    cards.reserve(deck.size() * static_cast<std::size_t>(std::max(decks, 0)));
    for (int d = 0; d < decks; ++d) {
        cards.insert(cards.end(), deck.begin(), deck.end());
    }
    // After a refill every card is held in the list, so none may be counted by number as well.
    unseen = 0;
    rng.shuffle(cards);
}

Card BJShoe::draw()
{
    if (cards.empty()) rebuild();
    Card c = cards.back();
    cards.pop_back();
    return c;
}

// Deals two passes round the table, with the dealer last in each. Bets of 1, 0, 1 give the
// dealOrder 0, 2, -1, 0, 2, -1, where -1 marks the dealer. The screen replays this list to show
// the cards one by one.
BlackjackRound BlackjackRound::deal(const std::vector<std::int64_t>& bets, BJShoe shoe)
{
    BlackjackRound r;
    r.shoe = std::move(shoe);
    for (std::int64_t bet : bets) {
        BJHand h;
        // A seat that sits out still gets a hand, with no cards and a bet of 0, so seat numbers
        // stay equal to positions in the bets.
        h.bet = bet > 0 ? bet : 0;
        h.sitOut = bet <= 0;
        r.seats.push_back(BJSeat{{h}});
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t s = 0; s < r.seats.size(); ++s) {
            if (bets[s] > 0) {
                r.seats[s].hands[0].cards.push_back(r.shoe.draw());
                r.dealOrder.push_back(static_cast<int>(s));
            }
        }
        r.dealer.push_back(r.shoe.draw());
        r.dealOrder.push_back(-1);
    }
    r.holeHidden = true;
    // A dealer natural ends the round before anyone can act, so nobody can hit or double against
    // it.
    if (r.dealerHasNatural()) {
        r.holeHidden = false;
        r.phase = Phase::settled();
    } else if (auto next = r.nextHand(0)) {
        r.phase = Phase::playing(next->first, next->second);
    } else {
        // Reached when every hand sits out or already has 21.
        r.phase = Phase::dealer();
        r.playDealer();
    }
    return r;
}

// Looks through seats in order and through each seat's hands from the first. A negative seat
// starts at 0, and nullopt means the dealer is next.
std::optional<std::pair<int, int>> BlackjackRound::nextHand(int fromSeat) const
{
    for (int s = std::max(fromSeat, 0); s < static_cast<int>(seats.size()); ++s) {
        const auto& hands = seats[static_cast<std::size_t>(s)].hands;
        for (int h = 0; h < static_cast<int>(hands.size()); ++h) {
            if (!hands[static_cast<std::size_t>(h)].isFinished()) return std::pair{s, h};
        }
    }
    return std::nullopt;
}

// Only the hand named by the phase may move, so a move for another seat, or after the round is
// settled, gets an empty list.
std::vector<BJ::Action> BlackjackRound::legalActions(int seat, int hand) const
{
    if (!phase.isPlaying(seat, hand)) return {};
    if (seat < 0 || seat >= static_cast<int>(seats.size())) return {};
    const auto& hands = seats[static_cast<std::size_t>(seat)].hands;
    if (hand < 0 || hand >= static_cast<int>(hands.size())) return {};
    const BJHand& h = hands[static_cast<std::size_t>(hand)];
    if (h.isFinished()) return {};
    std::vector<BJ::Action> out{BJ::Action::hit, BJ::Action::stand};
    // Doubling is offered on the first two cards only; after a hit it is gone.
    if (h.cards.size() == 2) out.push_back(BJ::Action::double_);
    return out;
}

std::vector<Card> BlackjackRound::apply(BJ::Action action, int seat, int hand)
{
    const auto legal = legalActions(seat, hand);
    if (std::find(legal.begin(), legal.end(), action) == legal.end()) return {};
    // The reference stays valid through the switch, since drawing changes the shoe and the hand's
    // cards but not the lists of seats and hands.
    BJHand& h = seats[static_cast<std::size_t>(seat)].hands[static_cast<std::size_t>(hand)];
    std::vector<Card> drawn;
    switch (action) {
    case BJ::Action::hit:
        drawn.push_back(shoe.draw());
        h.cards.push_back(drawn.back());
        break;
    case BJ::Action::stand:
        h.stood = true;
        break;
    case BJ::Action::double_:
        drawn.push_back(shoe.draw());
        h.cards.push_back(drawn.back());
        // results reads the bet from the hand, so doubling it here makes both the win and the loss
        // twice as large.
        h.bet *= 2;
        h.doubled = true;
        break;
    }
    // The search starts at the same seat, so a hand that hit and is still below 21 keeps the turn.
    if (auto next = nextHand(seat)) {
        phase = Phase::playing(next->first, next->second);
    } else {
        phase = Phase::dealer();
        playDealer();
    }
    return drawn;
}

// Turns the hole card up and draws only if some hand still depends on the dealer's total. Busts
// have lost and naturals are paid whatever he draws, so with nothing else on the table he keeps
// his two cards. A hand without cards that does not sit out counts as undecided.
void BlackjackRound::playDealer()
{
    holeHidden = false;
    bool needed = false;
    for (const BJSeat& seat : seats) {
        for (const BJHand& h : seat.hands) {
            if (h.sitOut) continue;
            if (h.cards.empty() || (!h.isBust() && !BJ::isNatural(h.cards))) needed = true;
        }
    }
    // The dealer draws to 16 and stands on 17, soft or hard, because only the total is compared.
    if (needed) {
        while (BJ::total(dealer).total <= 16) dealer.push_back(shoe.draw());
    }
    phase = Phase::settled();
}

bool BlackjackRound::dealerHasNatural() const
{
    return BJ::isNatural(dealer);
}

// The order of the tests is the rule. A bust comes first, so it loses even when the dealer busts
// too, and naturals are compared before totals, so a natural beats a dealer's 21 made with three
// cards. With a bet of 1 a natural nets 2, a win 1 and a loss -1.
std::vector<BJResult> BlackjackRound::results(int seat) const
{
    if (phase.kind != Phase::Kind::settled) return {};
    if (seat < 0 || seat >= static_cast<int>(seats.size())) return {};
    const int dealerTotal = BJ::total(dealer).total;
    const bool dealerNatural = dealerHasNatural();
    std::vector<BJResult> out;
    for (const BJHand& h : seats[static_cast<std::size_t>(seat)].hands) {
        using O = BJResult::Outcome;
        const int t = BJ::total(h.cards).total;
        const bool natural = BJ::isNatural(h.cards);
        if (h.sitOut) out.push_back({O::push, 0});
        else if (t > 21) out.push_back({O::bust, -h.bet});
        else if (natural && dealerNatural) out.push_back({O::push, 0});
        else if (natural) out.push_back({O::blackjack, 2 * h.bet});
        else if (dealerNatural) out.push_back({O::lose, -h.bet});
        else if (dealerTotal > 21 || dealerTotal < t) out.push_back({O::win, h.bet});
        else if (dealerTotal == t) out.push_back({O::push, 0});
        else out.push_back({O::lose, -h.bet});
    }
    return out;
}

std::int64_t playedOutNet(const BlackjackRound& round, int seat, std::uint64_t seed)
{
    if (seat < 0 || seat >= static_cast<int>(round.seats.size())) return 0;
    // Everything below changes this copy; the caller's round stays as it was.
    BlackjackRound r = round;
    if (r.phase.kind != BlackjackRound::Phase::Kind::settled) {
        // The face-down card is dropped and drawn anew, so the result cannot depend on a card the
        // player had not seen.
        if (r.holeHidden && !r.dealer.empty()) r.dealer.resize(1);
        BJShoe shoe = BJShoe::make(round.shoe.decks > 0 ? round.shoe.decks : 6, seed);
        // Erases one copy per call, because a shoe of six decks holds six equal cards and the
        // others may still come.
        const auto takeOut = [&shoe](const Card& c) {
            if (const auto it = std::find(shoe.cards.begin(), shoe.cards.end(), c); it != shoe.cards.end()) {
                shoe.cards.erase(it);
            }
        };
        for (const BJSeat& s : r.seats) {
            for (const BJHand& h : s.hands) {
                for (const Card& c : h.cards) takeOut(c);
            }
        }
        for (const Card& c : r.dealer) takeOut(c);
        r.shoe = std::move(shoe);
        if (r.holeHidden && r.dealer.size() == 1) {
            // Play went on past the deal, so the hole card did not make the dealer a natural.
            for (int tries = 0; tries < 64; ++tries) {
                const Card hole = r.shoe.draw();
                if (!BJ::isNatural({r.dealer.front(), hole})) {
                    r.dealer.push_back(hole);
                    break;
                }
                // A card that would complete a natural goes to the front of the list. Draws come
                // from the end, so it is not met again until the rest is used up.
                r.shoe.cards.insert(r.shoe.cards.begin(), hole);
            }
        }
        for (std::size_t i = 0; i < r.seats.size(); ++i) {
            for (BJHand& h : r.seats[i].hands) {
                while (!h.isFinished()) {
                    if (static_cast<int>(i) != seat) {
                        h.stood = true;
                        break;
                    }
                    // The stake stays as the player left it: the computer never doubles on
                    // his behalf, since he did not pay for it and a doubled loss would cost
                    // more than he staked.
                    const std::vector<BJ::Action> legal{BJ::Action::hit, BJ::Action::stand};
                    if (BJ::basicStrategy(h.cards, r.dealer.front().rank, legal) == BJ::Action::hit) {
                        // The loop tests the hand again after each card, so it ends at 21 or more
                        // even if no stand is chosen.
                        h.cards.push_back(r.shoe.draw());
                    } else {
                        h.stood = true;
                    }
                }
            }
        }
        r.phase = BlackjackRound::Phase::dealer();
        r.playDealer();
    }
    std::int64_t net = 0;
    for (const BJResult& res : r.results(seat)) net += res.net;
    return net;
}

// With a stake of 3, a net of 10 becomes 6 and a net of -10 becomes -3. The stake must not be
// negative, or the lower bound would pass the upper one.
std::int64_t bookedNet(std::int64_t net, std::int64_t staked)
{
    return std::clamp(net, -staked, 2 * staked);
}

// JSON ---------------------------------------------------------------------------------------

Json toJson(BJ::Action a)
{
    return std::string(rawValue(a));
}

// Unlike bjActionFromRaw, an unknown word throws here, which stops the decoding of the message
// around it.
BJ::Action bjActionFromJson(const Json& j)
{
    if (auto a = bjActionFromRaw(json::text(j))) return *a;
    throw DecodeError("unknown action");
}

Json toJson(BJResult::Outcome o)
{
    return std::string(rawValue(o));
}

BJResult::Outcome bjOutcomeFromJson(const Json& j)
{
    const std::string t = json::text(j);
    for (auto o : {BJResult::Outcome::blackjack, BJResult::Outcome::win, BJResult::Outcome::push,
                   BJResult::Outcome::lose, BJResult::Outcome::bust}) {
        if (rawValue(o) == t) return o;
    }
    throw DecodeError("unknown outcome");
}

Json toJson(const BJHand& h)
{
    Json j = Json::object();
    j["cards"] = toJson(h.cards);
    j["bet"] = h.bet;
    j["doubled"] = h.doubled;
    j["stood"] = h.stood;
    j["sitOut"] = h.sitOut;
    return j;
}

BJHand bjHandFromJson(const Json& j)
{
    BJHand h;
    h.cards = cardsFromJson(json::member(j, "cards"));
    h.bet = json::integerMember<std::int64_t>(j, "bet");
    h.doubled = json::boolean(json::member(j, "doubled"));
    h.stood = json::boolean(json::member(j, "stood"));
    h.sitOut = json::boolean(json::member(j, "sitOut"));
    return h;
}

Json toJson(const BJSeat& s)
{
    Json hands = Json::array();
    for (const BJHand& h : s.hands) hands.push_back(toJson(h));
    return Json{{"hands", hands}};
}

BJSeat bjSeatFromJson(const Json& j)
{
    const Json& hands = json::member(j, "hands");
    json::requireArray(hands);
    BJSeat s;
    for (const Json& h : hands) s.hands.push_back(bjHandFromJson(h));
    return s;
}

Json toJson(const BJResult& r)
{
    Json j = Json::object();
    j["outcome"] = toJson(r.outcome);
    j["net"] = r.net;
    return j;
}

BJResult bjResultFromJson(const Json& j)
{
    return {bjOutcomeFromJson(json::member(j, "outcome")), json::integerMember<std::int64_t>(j, "net")};
}

// Only the playing phase carries a seat and a hand; the other two are written by name alone, and
// equality ignores those numbers for them as well.
Json toJson(const BlackjackRound::Phase& p)
{
    switch (p.kind) {
    case BlackjackRound::Phase::Kind::playing:
        return json::enumCase("playing", Json{{"seat", p.seat}, {"hand", p.hand}});
    case BlackjackRound::Phase::Kind::dealer: return json::enumCase("dealer");
    case BlackjackRound::Phase::Kind::settled: return json::enumCase("settled");
    }
    return json::enumCase("settled");
}

BlackjackRound::Phase bjPhaseFromJson(const Json& j)
{
    const auto [name, payload] = json::enumCaseOf(j);
    json::requireObject(payload);
    if (name == "playing") {
        // The numbers are taken as sent. legalActions checks them against the seats and hands
        // before a move uses them.
        return BlackjackRound::Phase::playing(json::integerMember<int>(payload, "seat"),
                                              json::integerMember<int>(payload, "hand"));
    }
    if (name == "dealer") return BlackjackRound::Phase::dealer();
    if (name == "settled") return BlackjackRound::Phase::settled();
    throw DecodeError("unknown phase");
}

} // namespace parlorix
