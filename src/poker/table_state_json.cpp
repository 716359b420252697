/*
 * Turns a table picture and its parts into JSON and back, and shortens the texts of a received
 * picture. Each part has its own reader, built on small member helpers that are either lenient or
 * strict. tableStateFromJson runs those readers first and then checks the numbers against each
 * other, because a seat number or a finishing place can only be judged once the mode and the seats
 * are known. A failed check throws DecodeError, so no half-checked picture is returned. Decoding
 * leaves the texts at full length; cutToTableLimits is a separate call for pictures that come from
 * a peer.
 */
#include "poker/table_state.hpp"

#include "core/text_cut.hpp"

#include <array>

namespace parlorix {

namespace {

// Pictures are small (a few kilobytes); the caps keep a hostile document from costing more.
constexpr std::size_t kMaxStateBytes = 1u << 20;
constexpr int kMaxStateDepth = 32;
// Tables seat two to nine players.
constexpr std::int64_t kMinPlayers = 2;
constexpr std::int64_t kMaxPlayers = 9;

// Indexed by ActedInfo::Kind in both directions, so the order must stay that of the enum.
constexpr std::array<std::string_view, 4> kActedKinds = {"fold", "check", "call", "raise"};

// The texts a picture keeps, as long as a table writes them: a seat's last action ("Raise to"
// and an amount), the viewer's hand name and the result lines (one per winner of each pot, the
// winner's name, the amount and the hand's name). A peer's longer text is cut, not refused:
// every picture is kept again in the replay of a hand, and hundreds make one hand.
constexpr std::size_t kMaxActionCharacters = 40;
constexpr std::size_t kMaxHandNameCharacters = 80;
constexpr std::size_t kMaxBannerLineCharacters = 160;
// 9 * 9 = 81 lines, room for nine pots with nine winners each.
constexpr std::size_t kMaxBannerLines = static_cast<std::size_t>(kMaxPlayers * kMaxPlayers);
// UTF-8 spends at most four bytes on one code point.
constexpr std::size_t kTextBytesPerCharacter = 4;

// Sets a byte limit next to the character limit, since one visible character can be built from
// several code points: 40 characters allow 160 bytes.
std::string cutText(std::string_view text, std::size_t characters)
{
    return cutToCharacters(text, characters, characters * kTextBytesPerCharacter);
}

// Lenient members: missing or null gives the default, a present member must have the type.
std::int64_t intOr(const Json& j, std::string_view key, std::int64_t fallback)
{
    const Json* m = json::optionalMember(j, key);
    return m ? json::integer<std::int64_t>(*m) : fallback;
}

// Keeps an absent number apart from zero, which intOr cannot do: a mySeat of 0 is the first seat,
// while no mySeat means a watcher.
std::optional<std::int64_t> optionalInt(const Json& j, std::string_view key)
{
    const Json* m = json::optionalMember(j, key);
    if (!m) {
        return std::nullopt;
    }
    return json::integer<std::int64_t>(*m);
}

bool boolOr(const Json& j, std::string_view key)
{
    const Json* m = json::optionalMember(j, key);
    return m ? json::boolean(*m) : false;
}

std::string textOr(const Json& j, std::string_view key)
{
    const Json* m = json::optionalMember(j, key);
    return m ? json::text(*m) : std::string();
}

std::vector<std::string> textsOr(const Json& j, std::string_view key)
{
    const Json* m = json::optionalMember(j, key);
    return m ? json::list(*m, json::text) : std::vector<std::string>();
}

// T appears only in the return type, so callers must name it, while Decode is deduced from the
// argument.
template <typename T, typename Decode>
std::optional<T> optionalPart(const Json& j, std::string_view key, Decode decode)
{
    const Json* m = json::optionalMember(j, key);
    if (!m) {
        return std::nullopt;
    }
    return decode(*m);
}

// An empty value writes no key at all instead of a null, and the reader turns the missing key back
// into an empty optional.
template <typename T>
void putOptional(Json& obj, const char* key, const std::optional<T>& value)
{
    if (value) {
        obj[key] = toJson(*value);
    }
}

// Same rule as putOptional, but a plain number goes in directly and needs no toJson overload.
void putOptionalInt(Json& obj, const char* key, const std::optional<std::int64_t>& value)
{
    if (value) {
        obj[key] = *value;
    }
}

// Started as an explicit array so that no lines give an empty array and not a null.
Json texts(const std::vector<std::string>& lines)
{
    Json a = Json::array();
    for (const auto& l : lines) {
        a.push_back(l);
    }
    return a;
}

// Finishing places count from 1 (the winner) to the number of players.
void requirePlace(std::int64_t place, std::int64_t players)
{
    if (place < 1 || place > players) {
        throw DecodeError("finishing place outside the table");
    }
}

// Valid numbers run from 0 to count - 1. With a count of 0 every number is refused, so a picture
// without seats cannot carry a mySeat, a waiting phase, an action, an emote or a tip. The sign is
// tested before the cast to unsigned.
void requireSeat(std::int64_t seat, std::size_t count)
{
    if (seat < 0 || static_cast<std::uint64_t>(seat) >= count) {
        throw DecodeError("seat number outside the table");
    }
}

} // namespace

// The view points into the static name table, so it stays valid after the call.
std::string_view rawValue(ActedInfo::Kind kind)
{
    return kActedKinds[static_cast<std::size_t>(kind)];
}

// An unknown name gives nullopt and leaves the refusal to the caller, as actedInfoFromJson does.
std::optional<ActedInfo::Kind> actedKindFromRaw(std::string_view raw)
{
    const auto i = json::indexOfName(kActedKinds, raw);
    return i ? std::optional(static_cast<ActedInfo::Kind>(*i)) : std::nullopt;
}

// Everything but the mode keeps its default: no seats, button 0, phase dealing. The seat checks in
// tableStateFromJson make room for exactly this shape.
TableState TableState::initial(const GameMode& mode)
{
    return TableState(mode);
}

Json toJson(const SeatInfo& seat)
{
    Json j{{"id", seat.id},         {"name", seat.name},         {"stack", seat.stack},
           {"bet", seat.bet},       {"inHand", seat.inHand},     {"folded", seat.folded},
           {"allIn", seat.allIn},   {"isBot", seat.isBot},       {"out", seat.out},
           {"hasCards", seat.hasCards}, {"isWinner", seat.isWinner}, {"won", seat.won}};
    putOptionalInt(j, "place", seat.place);
    // Tests the optional and not the list, so cards that are visible but empty still write the
    // key; a missing key means this viewer may not see them.
    if (seat.cards) {
        j["cards"] = toJson(*seat.cards);
    }
    if (seat.lastAction) {
        j["lastAction"] = *seat.lastAction;
    }
    return j;
}

// Only the id is required, since a fallback of 0 would be wrong for every seat but the first.
// Whether it matches the seat's position is checked in tableStateFromJson, because a single seat
// does not know its index.
SeatInfo seatInfoFromJson(const Json& j)
{
    SeatInfo s;
    s.id = json::integerMember<std::int64_t>(j, "id");
    s.name = textOr(j, "name");
    s.stack = intOr(j, "stack", 0);
    s.bet = intOr(j, "bet", 0);
    s.inHand = boolOr(j, "inHand");
    s.folded = boolOr(j, "folded");
    s.allIn = boolOr(j, "allIn");
    s.isBot = boolOr(j, "isBot");
    s.place = optionalInt(j, "place");
    s.out = boolOr(j, "out");
    s.cards = optionalPart<std::vector<Card>>(j, "cards", cardsFromJson);
    s.hasCards = boolOr(j, "hasCards");
    if (const Json* m = json::optionalMember(j, "lastAction")) {
        s.lastAction = json::text(*m);
    }
    s.isWinner = boolOr(j, "isWinner");
    s.won = intOr(j, "won", 0);
    return s;
}

Json toJson(const OptionsInfo& o)
{
    return Json{{"canCheck", o.canCheck},     {"callAmount", o.callAmount},
                {"canRaise", o.canRaise},     {"minRaiseTo", o.minRaiseTo},
                {"maxRaiseTo", o.maxRaiseTo}, {"currentBet", o.currentBet},
                {"smallBlind", o.smallBlind}};
}

// Strict where the seat reader is lenient: once options are present, all seven members must be
// there. Otherwise a missing callAmount would pass as a call that costs nothing.
OptionsInfo optionsInfoFromJson(const Json& j)
{
    OptionsInfo o;
    o.canCheck = json::boolean(json::member(j, "canCheck"));
    o.callAmount = json::integerMember<std::int64_t>(j, "callAmount");
    o.canRaise = json::boolean(json::member(j, "canRaise"));
    o.minRaiseTo = json::integerMember<std::int64_t>(j, "minRaiseTo");
    o.maxRaiseTo = json::integerMember<std::int64_t>(j, "maxRaiseTo");
    o.currentBet = json::integerMember<std::int64_t>(j, "currentBet");
    o.smallBlind = json::integerMember<std::int64_t>(j, "smallBlind");
    return o;
}

// The case name is the key and its payload the value: {"myTurn":{}} or {"waiting":{"seat":3}}.
Json toJson(const PhaseInfo& phase)
{
    Json payload = Json::object();
    if (phase.kind == PhaseInfo::Case::waiting) {
        payload["seat"] = phase.seat;
    }
    return json::enumCase(PhaseInfo::kCaseNames[static_cast<std::size_t>(phase.kind)], std::move(payload));
}

PhaseInfo phaseInfoFromJson(const Json& j)
{
    // Only keys that name a case count; anything else beside them is ignored.
    const std::size_t found = json::caseIndex(j, PhaseInfo::kCaseNames);
    const Json& payload = j.at(PhaseInfo::kCaseNames[found]);
    json::requireObject(payload);
    PhaseInfo p;
    // The index is also the enum value, because kCaseNames lists the names in the order of Case.
    p.kind = static_cast<PhaseInfo::Case>(found);
    // Other phases leave the seat at 0. The range of a waiting seat is checked later, once the
    // number of seats is known.
    if (p.kind == PhaseInfo::Case::waiting) {
        p.seat = json::integerMember<std::int64_t>(payload, "seat");
    }
    return p;
}

Json toJson(const MyResult& r)
{
    Json j{{"handNumber", r.handNumber}, {"won", r.won}, {"net", r.net}, {"pot", r.pot}};
    if (r.handScore) {
        j["handScore"] = *r.handScore;
    }
    return j;
}

MyResult myResultFromJson(const Json& j)
{
    MyResult r;
    r.handNumber = json::integerMember<std::int64_t>(j, "handNumber");
    r.won = json::boolean(json::member(j, "won"));
    r.net = json::integerMember<std::int64_t>(j, "net");
    r.pot = json::integerMember<std::int64_t>(j, "pot");
    if (const Json* m = json::optionalMember(j, "handScore")) {
        // With the category limit below, the highest accepted score is (9 << 20) - 1 = 9437183.
        const auto score = json::integer<std::uint32_t>(*m);
        // The category sits in the bits from 20 up and runs from 0 to 8; a score beyond
        // that names no hand, and hand-name tables indexed by category would overrun.
        if ((score >> 20) > 8) {
            throw DecodeError("hand score category out of range");
        }
        r.handScore = score;
    }
    return r;
}

// The kind travels by name, not by number, and `to` is written for every kind, unlike in the JSON
// of PokerAction, where only a raise has it.
Json toJson(const ActedInfo& a)
{
    return Json{{"seq", a.seq},     {"seat", a.seat},     {"kind", rawValue(a.kind)},
                {"allIn", a.allIn}, {"amount", a.amount}, {"to", a.to}};
}

ActedInfo actedInfoFromJson(const Json& j)
{
    ActedInfo a;
    a.seq = json::integerMember<std::int64_t>(j, "seq");
    a.seat = json::integerMember<std::int64_t>(j, "seat");
    const auto kind = actedKindFromRaw(json::text(json::member(j, "kind")));
    // Falling back to the default kind would report a fold that nobody made.
    if (!kind) {
        throw DecodeError("unknown action kind");
    }
    a.kind = *kind;
    a.allIn = json::boolean(json::member(j, "allIn"));
    a.amount = json::integerMember<std::int64_t>(j, "amount");
    a.to = json::integerMember<std::int64_t>(j, "to");
    return a;
}

Json toJson(const TipInfo& t)
{
    return Json{{"seq", t.seq}, {"seat", t.seat}, {"amount", t.amount}};
}

// The three reads must follow the member order of TipInfo: all are 64-bit integers, so a swapped
// pair would still compile.
TipInfo tipInfoFromJson(const Json& j)
{
    return TipInfo{json::integerMember<std::int64_t>(j, "seq"),
                   json::integerMember<std::int64_t>(j, "seat"),
                   json::integerMember<std::int64_t>(j, "amount")};
}

Json toJson(const EmoteInfo& e)
{
    return Json{{"seq", e.seq}, {"seat", e.seat}, {"code", e.code}};
}

// The order of the reads matters here for the same reason as in tipInfoFromJson.
EmoteInfo emoteInfoFromJson(const Json& j)
{
    return EmoteInfo{json::integerMember<std::int64_t>(j, "seq"),
                     json::integerMember<std::int64_t>(j, "seat"),
                     json::integerMember<std::int64_t>(j, "code")};
}

Json toJson(const TableState& s)
{
    // Begun as an array so that a picture without seats still writes "seats" as [], a member the
    // reader requires.
    Json seats = Json::array();
    for (const auto& seat : s.seats) {
        seats.push_back(toJson(seat));
    }
    // The seats go in by move: a brace list would copy every seat's tree once more.
    Json j{{"mode", toJson(s.mode)},
           {"board", toJson(s.board)},
           {"pot", s.pot},
           {"button", s.button},
           {"handNumber", s.handNumber},
           {"smallBlind", s.smallBlind},
           {"bigBlind", s.bigBlind},
           {"handsUntilBlinds", s.handsUntilBlinds},
           {"phase", toJson(s.phase)},
           {"banner", texts(s.banner)},
           {"myHandName", s.myHandName},
           {"needsRebuy", s.needsRebuy},
           {"multiplayer", s.multiplayer},
           {"log", texts(s.log)},
           {"timeBanksLeft", s.timeBanksLeft},
           {"spectators", s.spectators},
           {"ante", s.ante}};
    j["seats"] = std::move(seats);
    // From here on a key appears only when its value is set, apart from the plain members written
    // above.
    putOptionalInt(j, "mySeat", s.mySeat);
    putOptional(j, "options", s.options);
    putOptional(j, "coach", s.coach);
    putOptionalInt(j, "myPlace", s.myPlace);
    putOptionalInt(j, "turnSecondsLeft", s.turnSecondsLeft);
    putOptional(j, "myResult", s.myResult);
    putOptional(j, "action", s.action);
    putOptionalInt(j, "turnTotal", s.turnTotal);
    putOptional(j, "emote", s.emote);
    putOptional(j, "tip", s.tip);
    putOptionalInt(j, "nextHandIn", s.nextHandIn);
    return j;
}

TableState tableStateFromJson(const Json& j)
{
    // Read first because a TableState cannot be built without a mode, and its player count is the
    // measure for the seat and place checks below.
    TableState s(gameModeFromJson(json::member(j, "mode")));
    s.seats = json::list(json::member(j, "seats"), seatInfoFromJson);
    s.mySeat = optionalInt(j, "mySeat");
    if (const Json* m = json::optionalMember(j, "board")) {
        s.board = cardsFromJson(*m);
    }
    s.pot = intOr(j, "pot", 0);
    s.button = intOr(j, "button", 0);
    s.handNumber = intOr(j, "handNumber", 0);
    s.smallBlind = intOr(j, "smallBlind", 0);
    s.bigBlind = intOr(j, "bigBlind", 0);
    s.handsUntilBlinds = intOr(j, "handsUntilBlinds", 0);
    // Without this member the phase stays at its default, dealing.
    if (const Json* m = json::optionalMember(j, "phase")) {
        s.phase = phaseInfoFromJson(*m);
    }
    s.banner = textsOr(j, "banner");
    s.options = optionalPart<OptionsInfo>(j, "options", optionsInfoFromJson);
    s.coach = optionalPart<CoachAdvice>(j, "coach", [](const Json& c) {
        return coachAdviceFromJson(c);
    });
    s.myHandName = textOr(j, "myHandName");
    s.myPlace = optionalInt(j, "myPlace");
    s.needsRebuy = boolOr(j, "needsRebuy");
    s.turnSecondsLeft = optionalInt(j, "turnSecondsLeft");
    s.multiplayer = boolOr(j, "multiplayer");
    s.myResult = optionalPart<MyResult>(j, "myResult", myResultFromJson);
    s.log = textsOr(j, "log");
    s.action = optionalPart<ActedInfo>(j, "action", actedInfoFromJson);
    s.turnTotal = optionalInt(j, "turnTotal");
    s.timeBanksLeft = intOr(j, "timeBanksLeft", 0);
    s.emote = optionalPart<EmoteInfo>(j, "emote", emoteInfoFromJson);
    s.tip = optionalPart<TipInfo>(j, "tip", tipInfoFromJson);
    s.spectators = intOr(j, "spectators", 0);
    s.nextHandIn = optionalInt(j, "nextHandIn");
    s.ante = intOr(j, "ante", 0);

    // A picture comes from a peer: its numbers must be ones a table can have, since screens,
    // the clock and the progress rewards compute with them.
    if (s.mode.players() < kMinPlayers || s.mode.players() > kMaxPlayers) {
        throw DecodeError("player count outside the table sizes");
    }
    // Screens index the seats with every seat number of the picture, and seat i is drawn at
    // place i: a picture either has no seats yet (the blank one) or one per seat of its mode.
    const std::size_t count = s.seats.size();
    // The player count was limited to 2 to 9 above, so the cast cannot wrap a negative number into
    // a huge one. A mode for six players accepts 0 or 6 seats, and 5 are refused.
    if (count != 0 && count != static_cast<std::size_t>(s.mode.players())) {
        throw DecodeError("seat count differs from the mode's");
    }
    for (std::size_t i = 0; i < count; ++i) {
        // This also rules out duplicates: ids 0, 1, 1 fail at the third seat.
        if (s.seats[i].id != static_cast<std::int64_t>(i)) {
            throw DecodeError("seat number differs from its position");
        }
        if (s.seats[i].place) {
            requirePlace(*s.seats[i].place, s.mode.players());
        }
    }
    // The viewer's own place is held separately from the one in its seat, so it needs its own
    // check; a place of 0 is refused, as places start at 1.
    if (s.myPlace) {
        requirePlace(*s.myPlace, s.mode.players());
    }
    // An absent time passes and so does 0; only a negative one is refused.
    for (const auto& seconds : {s.turnSecondsLeft, s.turnTotal, s.nextHandIn}) {
        if (seconds && *seconds < 0) {
            throw DecodeError("negative seconds");
        }
    }
    // Without seats a button of 0 skips the check, while any other button enters it and fails
    // against the count of 0.
    if (count > 0 || s.button != 0) {
        requireSeat(s.button, count);
    }
    if (s.mySeat) {
        requireSeat(*s.mySeat, count);
    }
    // Only a waiting phase names a seat; the others leave the field unused, and checking it would
    // refuse a blank picture.
    if (s.phase.kind == PhaseInfo::Case::waiting) {
        requireSeat(s.phase.seat, count);
    }
    if (s.action) {
        requireSeat(s.action->seat, count);
    }
    if (s.emote) {
        requireSeat(s.emote->seat, count);
    }
    if (s.tip) {
        requireSeat(s.tip->seat, count);
    }
    return s;
}

void cutToTableLimits(TableState& s)
{
    for (SeatInfo& seat : s.seats) {
        // Does not go through cutText, whose four bytes per character would allow only 24 * 4 = 96
        // bytes. A name of 20 characters at 8 bytes each, plus its number, may take 164.
        seat.name = cutToCharacters(seat.name, kSeatNameCharacters, kSeatNameBytes);
        if (seat.lastAction) {
            // cutText returns a new string, so replacing the text it was reading from is fine.
            seat.lastAction = cutText(*seat.lastAction, kMaxActionCharacters);
        }
    }
    // Surplus lines go first, so the loop below does not cut lines that are then dropped. The size
    // test matters: resize alone would pad a short banner with empty lines.
    if (s.banner.size() > kMaxBannerLines) {
        s.banner.resize(kMaxBannerLines);
    }
    for (std::string& line : s.banner) {
        line = cutText(line, kMaxBannerLineCharacters);
    }
    s.myHandName = cutText(s.myHandName, kMaxHandNameCharacters);
}

// A picture that dumpFinite refuses, such as one whose coach fraction is not finite, gives an
// empty result.
std::optional<std::string> encodeTableState(const TableState& state)
{
    return json::dumpFinite(toJson(state));
}

// Uses the same reader as a picture inside a message, so the same checks apply, and adds the depth
// and size caps for a whole document. Texts are not cut here, which keeps stored pictures as they
// were written.
std::optional<TableState> decodeTableState(std::string_view bytes)
{
    return json::decodeText(bytes, tableStateFromJson, kMaxStateDepth, kMaxStateBytes);
}

} // namespace parlorix
