/*
 * Converts blackjack table state and player actions to and from JSON messages. For a snapshot,
 * BJRoundView::make turns a round into what one viewer may see, toJson and encodeMessage make the
 * bytes, and decodeSnapshot reads them back; BlackjackRound::fromView then rebuilds a round from
 * the view. Actions take the same path through decodeAction. The readers check ranges and list
 * lengths as they go and throw DecodeError on a bad value, so indexes are tested before later code
 * relies on them.
 */
#include "blackjack/blackjack_messages.hpp"

namespace parlorix {

namespace {

// blackjackStageFromRaw searches this list, so a stage missing here would be written but refused
// on reading.
constexpr BlackjackStage kStages[] = {BlackjackStage::betting, BlackjackStage::dealing, BlackjackStage::playing,
                                      BlackjackStage::dealer, BlackjackStage::settled};

// Cards a deck really holds; the table never deals jokers or made-up ranks.
const std::vector<Card>& checkedRanks(const std::vector<Card>& cards)
{
    for (const Card& c : cards) {
        // Only the rank is tested here. One bad card rejects the whole message rather than being
        // dropped.
        if (c.rank < 2 || c.rank > Card::ace) throw DecodeError("card rank out of range");
    }
    return cards;
}

const Json& threeEntries(const Json& obj, std::string_view key)
{
    const Json& list = json::member(obj, key);
    json::requireArray(list);
    // The count is checked before an entry is decoded, so lists read through perSeat have exactly
    // three entries and seat indexes 0 to 2 are valid in them.
    if (list.size() != 3) throw DecodeError("a per-seat list needs three entries");
    return list;
}

template <typename T, typename F>
std::vector<T> perSeat(const Json& obj, std::string_view key, F decode)
{
    std::vector<T> out;
    for (const Json& e : threeEntries(obj, key)) out.push_back(decode(e));
    return out;
}

std::int64_t shoeCount(const Json& obj)
{
    // A negative count, or one above the largest shoe, is refused instead of being clamped.
    return json::integerInRange<std::int64_t>(json::member(obj, "shoeLeft"), 0, kMaxShoeCards);
}

Json resultsJson(const std::vector<BJResult>& results)
{
    // Starting from an explicit array makes an empty list come out as an array, which the reader
    // requires.
    Json a = Json::array();
    for (const BJResult& r : results) a.push_back(toJson(r));
    return a;
}

} // namespace

// These words are the message format: both ends must agree on them, so renaming an enumerator must
// not change its text.
std::string_view rawValue(BlackjackStage s)
{
    switch (s) {
    case BlackjackStage::betting: return "betting";
    case BlackjackStage::dealing: return "dealing";
    case BlackjackStage::playing: return "playing";
    case BlackjackStage::dealer: return "dealer";
    case BlackjackStage::settled: return "settled";
    }
    return "betting";
}

std::optional<BlackjackStage> blackjackStageFromRaw(std::string_view text)
{
    for (BlackjackStage s : kStages) {
        if (rawValue(s) == text) return s;
    }
    return std::nullopt;
}

// Seats, deal order and the playing seat are all rotated by the same viewer. Rotating only some of
// them would leave indexes pointing at the wrong player.
BJRoundView BJRoundView::make(const BlackjackRound& round, int viewer)
{
    BJRoundView v;
    if (round.holeHidden && !round.dealer.empty()) {
        // While the hole card is hidden, only the first dealer card is real. The second is always
        // the two of clubs, so the view keeps two cards without revealing the hidden one; do not
        // add it to a total while holeHidden is set.
        v.dealer = {round.dealer.front(), Card{2, Suit::clubs}};
    } else {
        v.dealer = round.dealer;
    }
    v.seats = rotatedForViewer(round.seats, viewer);
    // A negative entry is not a seat index, so it passes through unrotated.
    for (int s : round.dealOrder) v.dealOrder.push_back(s >= 0 ? rotatedSeat(s, viewer) : s);
    v.phase = round.phase;
    // The phase's seat is rotated only while someone is playing, the same condition under which
    // the reader checks it.
    if (v.phase.isPlaying()) v.phase.seat = rotatedSeat(v.phase.seat, viewer);
    v.holeHidden = round.holeHidden;
    v.shoeLeft = round.shoe.count();
    return v;
}

// Seats stay in the viewer's rotated order; nothing is turned back. A hidden hole card likewise
// remains the two of clubs in the rebuilt round.
BlackjackRound BlackjackRound::fromView(const BJRoundView& view)
{
    BlackjackRound r;
    r.seats = view.seats;
    r.dealer = view.dealer;
    r.holeHidden = view.holeHidden;
    r.phase = view.phase;
    r.dealOrder = view.dealOrder;
    // The view carries only how many cards are left, not which ones. The decks and the seed are
    // therefore fixed values, and the rebuilt shoe says nothing about the sender's next cards.
    r.shoe.decks = 6;
    r.shoe.rng = SeededGenerator(1);
    r.shoe.unseen = view.shoeLeft;
    return r;
}

Json toJson(const BJRoundView& v)
{
    Json seats = Json::array();
    for (const BJSeat& s : v.seats) seats.push_back(toJson(s));
    Json j = Json::object();
    j["seats"] = seats;
    j["dealer"] = toJson(v.dealer);
    j["holeHidden"] = v.holeHidden;
    j["phase"] = toJson(v.phase);
    j["dealOrder"] = v.dealOrder;
    j["shoeLeft"] = v.shoeLeft;
    return j;
}

BJRoundView bjRoundViewFromJson(const Json& j)
{
    BJRoundView v;
    v.seats = perSeat<BJSeat>(j, "seats", [](const Json& e) {
        BJSeat seat = bjSeatFromJson(e);
        for (const BJHand& h : seat.hands) checkedRanks(h.cards);
        return seat;
    });
    // checkedRanks returns a reference to the temporary list made here. That is valid because
    // v.dealer copies it before the statement ends; keeping the reference for later would leave it
    // dangling.
    v.dealer = checkedRanks(cardsFromJson(json::member(j, "dealer")));
    v.holeHidden = json::boolean(json::member(j, "holeHidden"));
    v.phase = bjPhaseFromJson(json::member(j, "phase"));
    // Must come after the seats are decoded, as the hand index is checked against that seat's
    // hands. The seat is tested first because it indexes the list: with two hands, only hand 0 or
    // 1 passes.
    if (v.phase.isPlaying()) {
        if (v.phase.seat < 0 || v.phase.seat > 2) throw DecodeError("seat out of range");
        const auto hands = static_cast<int>(v.seats[static_cast<std::size_t>(v.phase.seat)].hands.size());
        if (v.phase.hand < 0 || v.phase.hand >= hands) throw DecodeError("hand out of range");
    }
    const Json& order = json::member(j, "dealOrder");
    json::requireArray(order);
    // Accepts the seats 0 to 2 and -1, the negative entry that make leaves unrotated.
    for (const Json& e : order) v.dealOrder.push_back(json::integerInRange<int>(e, -1, 2));
    v.shoeLeft = shoeCount(j);
    return v;
}

Json toJson(const BlackjackSnapshot& s)
{
    Json j = Json::object();
    // Optional values are left out when absent, and the two flags below are written only when
    // true. The reader treats a missing key as normal and keeps the field's initial value.
    if (s.round) j["round"] = toJson(*s.round);
    j["stage"] = std::string(rawValue(s.stage));
    j["dealt"] = s.dealt;
    j["dealerShown"] = s.dealerShown;
    j["names"] = s.names;
    j["bets"] = s.bets;
    j["ready"] = s.ready;
    j["bots"] = s.bots;
    j["roundNumber"] = s.roundNumber;
    Json results = Json::array();
    for (const auto& r : s.results) results.push_back(resultsJson(r));
    j["results"] = results;
    j["nets"] = s.nets;
    j["shoeLeft"] = s.shoeLeft;
    if (s.secondsLeft) j["secondsLeft"] = *s.secondsLeft;
    if (s.watching) j["watching"] = true;
    if (s.queued) j["queued"] = true;
    return j;
}

BlackjackSnapshot blackjackSnapshotFromJson(const Json& j)
{
    json::requireObject(j);
    BlackjackSnapshot s;
    if (const Json* round = json::optionalMember(j, "round")) s.round = bjRoundViewFromJson(*round);
    const auto stage = blackjackStageFromRaw(json::text(json::member(j, "stage")));
    // An unknown stage rejects the snapshot; it does not fall back to betting as rawValue does for
    // an odd enumerator.
    if (!stage) throw DecodeError("unknown stage");
    s.stage = *stage;
    s.dealt = json::integerMember<std::int64_t>(j, "dealt");
    s.dealerShown = json::integerMember<std::int64_t>(j, "dealerShown");
    s.names = perSeat<std::string>(j, "names", json::text);
    s.bets = perSeat<std::int64_t>(j, "bets", json::integer<std::int64_t>);
    s.ready = perSeat<bool>(j, "ready", json::boolean);
    s.bots = perSeat<bool>(j, "bots", json::boolean);
    s.roundNumber = json::integerMember<std::int64_t>(j, "roundNumber");
    // The outer list needs three entries, but each seat's own list may have any length, including
    // none.
    s.results = perSeat<std::vector<BJResult>>(j, "results", [](const Json& e) {
        json::requireArray(e);
        std::vector<BJResult> out;
        for (const Json& r : e) out.push_back(bjResultFromJson(r));
        return out;
    });
    s.nets = perSeat<std::int64_t>(j, "nets", json::integer<std::int64_t>);
    s.shoeLeft = shoeCount(j);
    if (const Json* secs = json::optionalMember(j, "secondsLeft")) s.secondsLeft = json::integer<std::int64_t>(*secs);
    if (const Json* w = json::optionalMember(j, "watching")) s.watching = json::boolean(*w);
    if (const Json* q = json::optionalMember(j, "queued")) s.queued = json::boolean(*q);
    return s;
}

Json toJson(const BlackjackAction& a)
{
    switch (a.kind) {
    case BlackjackAction::Kind::ready: return json::enumCase("ready", Json{{"bet", a.bet}});
    // The action has no label of its own, and the reader looks for it under "_0". The bet above is
    // stored by name, so the two payloads are read differently.
    case BlackjackAction::Kind::act: return json::enumCase("act", json::unlabelled(toJson(a.action)));
    case BlackjackAction::Kind::moreTime: return json::enumCase("moreTime");
    }
    return json::enumCase("moreTime");
}

BlackjackAction blackjackActionFromJson(const Json& j)
{
    const auto [name, payload] = json::enumCaseOf(j);
    // Runs before the name is looked at, so even "moreTime", which carries no values, needs an
    // object as its payload.
    json::requireObject(payload);
    if (name == "ready") return BlackjackAction::readyWith(json::integerMember<std::int64_t>(payload, "bet"));
    if (name == "act") return BlackjackAction::act(bjActionFromJson(json::member(payload, "_0")));
    if (name == "moreTime") return BlackjackAction::moreTime();
    throw DecodeError("unknown action");
}

Bytes encodeMessage(const Json& j)
{
    const std::string text = json::dump(j);
    // The bytes are the bare JSON text, with no length prefix or terminator, so whatever carries
    // them must keep message boundaries.
    return Bytes(text.begin(), text.end());
}

std::optional<BlackjackSnapshot> decodeSnapshot(const Bytes& bytes)
{
    // The view borrows the bytes without copying and takes their size explicitly, so no
    // terminating zero is needed.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return json::decodeText(text, blackjackSnapshotFromJson);
}

std::optional<BlackjackAction> decodeAction(const Bytes& bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The result is optional, so callers must test it before using the action.
    return json::decodeText(text, blackjackActionFromJson);
}

} // namespace parlorix
