/*
 * Writes a table state as JSON text by calling the writer member by member. The TableState
 * overload of writeJson drives the work: it opens the outer object, writes the plain members
 * itself and hands cards, seats, the mode and text lists to the helpers above it. They all share
 * one JsonWriter and append to it, so the order of the statements is the order of the text. An
 * optional that holds nothing loses its key altogether; no null is written for it.
 */
#include "poker/table_state_writer.hpp"

#include <array>

namespace parlorix {

// Every object's keys go in the order the tree keeps them, by name, so the text is the same as
// the tree's; the table state tests compare the two.

namespace {

void writeCard(JsonWriter& w, const Card& c)
{
    w.beginObject();
    w.integerMember("rank", c.rank);
    w.integerMember("suit", rawValue(c.suit));
    w.endObject();
}

// The mode becomes an object with a single key that names the case, and the details sit in the
// object under it. A cash game for six has the shape {"cash": {"players": 6, "variant": ...}}. A
// sit and go uses the other key and adds "structure", which sorts between the two.
void writeMode(JsonWriter& w, const GameMode& mode)
{
    w.beginObject();
    w.key(mode.isSitAndGo() ? "sitAndGo" : "cash");
    w.beginObject();
    w.integerMember("players", mode.players());
    if (mode.isSitAndGo()) w.stringMember("structure", rawValue(mode.structure()));
    w.stringMember("variant", rawValue(mode.variant()));
    w.endObject();
    w.endObject();
}

// A new seat field has to go in at its alphabetical place, not at the end. The optional fields are
// tested right where their key would stand.
void writeSeat(JsonWriter& w, const SeatInfo& s)
{
    w.beginObject();
    w.booleanMember("allIn", s.allIn);
    w.integerMember("bet", s.bet);
    // The card list and the hasCards flag are written independently, so a seat can say it has
    // cards without showing which.
    if (s.cards) {
        w.key("cards");
        writeJson(w, *s.cards);
    }
    w.booleanMember("folded", s.folded);
    w.booleanMember("hasCards", s.hasCards);
    w.integerMember("id", s.id);
    w.booleanMember("inHand", s.inHand);
    w.booleanMember("isBot", s.isBot);
    w.booleanMember("isWinner", s.isWinner);
    if (s.lastAction) w.stringMember("lastAction", *s.lastAction);
    w.stringMember("name", s.name);
    w.booleanMember("out", s.out);
    if (s.place) w.integerMember("place", *s.place);
    w.integerMember("stack", s.stack);
    w.integerMember("won", s.won);
    w.endObject();
}

// Writes key and array together. An empty list still gives the key, with an empty array.
void writeTexts(JsonWriter& w, std::string_view name, const std::vector<std::string>& lines)
{
    w.key(name);
    w.beginArray();
    for (const std::string& line : lines) w.string(line);
    w.endArray();
}

// The test is for presence, not for the value, so a stored 0 is written.
void writeOptionalInt(JsonWriter& w, std::string_view name, const std::optional<std::int64_t>& v)
{
    if (v) w.integerMember(name, *v);
}

} // namespace

// Writes a bare array without a key, so inside an object the caller must call key() first, as the
// board and the seats do.
void writeJson(JsonWriter& w, const std::vector<Card>& cards)
{
    w.beginArray();
    for (const Card& c : cards) writeCard(w, c);
    w.endArray();
}

void writeJson(JsonWriter& w, const TableState& s)
{
    w.beginObject();
    if (const auto& a = s.action) {
        w.key("action");
        w.beginObject();
        w.booleanMember("allIn", a->allIn);
        w.integerMember("amount", a->amount);
        w.stringMember("kind", rawValue(a->kind));
        w.integerMember("seat", a->seat);
        w.integerMember("seq", a->seq);
        w.integerMember("to", a->to);
        w.endObject();
    }
    w.integerMember("ante", s.ante);
    writeTexts(w, "banner", s.banner);
    w.integerMember("bigBlind", s.bigBlind);
    w.key("board");
    writeJson(w, s.board);
    w.integerMember("button", s.button);
    // The two fractions are written with number(), and nothing is returned here, so a caller that
    // cares has to ask the writer's finite() afterwards.
    if (const auto& c = s.coach) {
        w.key("coach");
        w.beginObject();
        w.key("equity");
        w.number(c->equity);
        w.stringMember("handName", c->handName);
        w.key("potOdds");
        w.number(c->potOdds);
        w.stringMember("suggestion", c->suggestion);
        w.endObject();
    }
    if (const auto& e = s.emote) {
        w.key("emote");
        w.beginObject();
        w.integerMember("code", e->code);
        w.integerMember("seat", e->seat);
        w.integerMember("seq", e->seq);
        w.endObject();
    }
    w.integerMember("handNumber", s.handNumber);
    w.integerMember("handsUntilBlinds", s.handsUntilBlinds);
    writeTexts(w, "log", s.log);
    w.key("mode");
    writeMode(w, s.mode);
    w.booleanMember("multiplayer", s.multiplayer);
    w.stringMember("myHandName", s.myHandName);
    writeOptionalInt(w, "myPlace", s.myPlace);
    if (const auto& r = s.myResult) {
        w.key("myResult");
        w.beginObject();
        w.integerMember("handNumber", r->handNumber);
        // The score is written as an unsigned number, hence the separate key() call where the
        // neighbours use integerMember.
        if (r->handScore) {
            w.key("handScore");
            w.unsignedInteger(*r->handScore);
        }
        w.integerMember("net", r->net);
        w.integerMember("pot", r->pot);
        w.booleanMember("won", r->won);
        w.endObject();
    }
    writeOptionalInt(w, "mySeat", s.mySeat);
    w.booleanMember("needsRebuy", s.needsRebuy);
    writeOptionalInt(w, "nextHandIn", s.nextHandIn);
    if (const auto& o = s.options) {
        w.key("options");
        w.beginObject();
        w.integerMember("callAmount", o->callAmount);
        w.booleanMember("canCheck", o->canCheck);
        w.booleanMember("canRaise", o->canRaise);
        w.integerMember("currentBet", o->currentBet);
        w.integerMember("maxRaiseTo", o->maxRaiseTo);
        w.integerMember("minRaiseTo", o->minRaiseTo);
        w.integerMember("smallBlind", o->smallBlind);
        w.endObject();
    }
    w.key("phase");
    w.beginObject();
    // The phase has the same shape as the mode: one key for the case, then an object. The name is
    // looked up by the enum's value, so kCaseNames must keep the order of the cases.
    w.key(PhaseInfo::kCaseNames[static_cast<std::size_t>(s.phase.kind)]);
    w.beginObject();
    // The seat belongs to the waiting case alone: waiting on seat 3 gives {"seat": 3}, and the
    // other phases give an empty object.
    if (s.phase.kind == PhaseInfo::Case::waiting) w.integerMember("seat", s.phase.seat);
    w.endObject();
    w.endObject();
    w.integerMember("pot", s.pot);
    w.key("seats");
    w.beginArray();
    // Seats keep the order of the vector; sorting by name concerns object keys, not array
    // elements.
    for (const SeatInfo& seat : s.seats) writeSeat(w, seat);
    w.endArray();
    w.integerMember("smallBlind", s.smallBlind);
    w.integerMember("spectators", s.spectators);
    w.integerMember("timeBanksLeft", s.timeBanksLeft);
    if (const auto& t = s.tip) {
        w.key("tip");
        w.beginObject();
        w.integerMember("amount", t->amount);
        w.integerMember("seat", t->seat);
        w.integerMember("seq", t->seq);
        w.endObject();
    }
    writeOptionalInt(w, "turnSecondsLeft", s.turnSecondsLeft);
    writeOptionalInt(w, "turnTotal", s.turnTotal);
    w.endObject();
}

} // namespace parlorix
