/*
 * Checks how a table picture is written as JSON and read back, and which documents the decoder
 * refuses. The tests take a fully filled picture or a blank one from the fixtures, pass it through
 * the JSON conversion or the text encoding, and compare the outcome with the start. The failure
 * and equality tests change a fresh copy of the full picture in one respect per case, so a failing
 * case names the rule that no longer holds.
 */
#include "poker/table_state.hpp"

#include "wire_fixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace parlorix;
using parlorix::testing::cashTable;
using parlorix::testing::fullTableState;
using parlorix::testing::turboSitAndGo;

namespace {

// Turns a decoding error into an empty optional, so a test can compare the picture or check for a
// refusal in one expression.
std::optional<TableState> read(const Json& j)
{
    return json::tryDecode([&] { return tableStateFromJson(j); });
}

// Members that are left out of the JSON when they have no value, rather than written as null. The
// size of this list also enters the member count of the blank picture below, so a new optional
// member must be added here and to that total.
const char* const kOptionalKeys[] = {"mySeat", "options", "coach",  "myPlace",
                                     "turnSecondsLeft", "myResult", "action", "turnTotal",
                                     "emote", "tip", "nextHandIn"};

} // namespace

TEST(TableState, FullAndBlankPicturesRoundTrip)
{
    const TableState full = fullTableState();
    const Json fullJson = toJson(full);
    // The full fixture has to fill each optional member; otherwise the round trip below would pass
    // without trying the one that is absent.
    for (const char* key : kOptionalKeys) {
        EXPECT_TRUE(fullJson.contains(key)) << key;
    }
    EXPECT_EQ(read(fullJson), full);
    // The same trip through the encoded text, which adds the writer and the parser to the
    // conversion tested above.
    EXPECT_EQ(decodeTableState(*encodeTableState(full)), full);

    const TableState blank = TableState::initial(cashTable());
    const Json blankJson = toJson(blank);
    for (const char* key : kOptionalKeys) {
        EXPECT_FALSE(blankJson.contains(key)) << key;
    }
    // 29 members in all less the 11 optional ones leaves 18. A new member that is written but not
    // counted here makes this fail, even if it survives the round trip.
    EXPECT_EQ(blankJson.size(), 29u - std::size(kOptionalKeys));
    EXPECT_EQ(read(blankJson), blank);
}

TEST(TableState, PartsWriteTheirDocumentedForms)
{
    const TableState full = fullTableState();
    const Json j = toJson(full);
    // These comparisons fix the member names and value forms themselves. A round trip alone would
    // not notice a rename made in both the writer and the reader.
    EXPECT_EQ(j["phase"], Json::parse(R"({"waiting":{"seat":1}})"));
    EXPECT_EQ(j["action"],
              Json::parse(R"({"seq":41,"seat":1,"kind":"raise","allIn":true,"amount":880,"to":900})"));
    EXPECT_EQ(j["tip"], Json::parse(R"({"seq":3,"seat":1,"amount":5})"));
    EXPECT_EQ(j["emote"], Json::parse(R"({"seq":7,"seat":2,"code":12})"));
    // The score packs its category from bit 20 upwards: 0x8E0000 is category 8, with 14 in the
    // four bits below it. It is written as a plain number.
    EXPECT_EQ(j["myResult"]["handScore"], 0x8E0000);
    EXPECT_EQ(j["seats"][1]["lastAction"], "All-in 900");
    // Seat 1 has neither shown cards nor a place, and a seat leaves out such members just as the
    // table does.
    EXPECT_FALSE(j["seats"][1].contains("cards"));
    EXPECT_FALSE(j["seats"][1].contains("place"));
    EXPECT_EQ(j["seats"][0]["cards"][0], Json::parse(R"({"rank":14,"suit":3})"));

    // Only waiting carries a seat; the other cases write an empty object under their name. Each
    // form is checked in both directions.
    const std::pair<PhaseInfo, const char*> phases[] = {
        {PhaseInfo::dealing(), R"({"dealing":{}})"},   {PhaseInfo::myTurn(), R"({"myTurn":{}})"},
        {PhaseInfo::handOver(), R"({"handOver":{}})"}, {PhaseInfo::runout(), R"({"runout":{}})"},
        {PhaseInfo::gameOver(), R"({"gameOver":{}})"}, {PhaseInfo::waiting(2), R"({"waiting":{"seat":2}})"}};
    for (const auto& [phase, text] : phases) {
        EXPECT_EQ(toJson(phase), Json::parse(text));
        EXPECT_EQ(phaseInfoFromJson(Json::parse(text)), phase);
    }
}

TEST(TableState, LenientReadersFillDefaults)
{
    const Json modeJson = toJson(turboSitAndGo());
    // The mode and an empty seat list are enough for a picture; each member left out must take the
    // value that initial() gives it.
    EXPECT_EQ(read(Json{{"mode", modeJson}, {"seats", Json::array()}}),
              TableState::initial(turboSitAndGo()));

    // Null counts as missing, unknown members are ignored.
    // (A picture has one seat per player of its mode.)
    const auto nulls = read(Json{{"mode", toJson(GameMode::sitAndGo(2, TournamentStructure::turbo))},
                                 {"seats", Json::array({Json{{"id", 0}, {"name", nullptr}}, Json{{"id", 1}}})},
                                 {"pot", nullptr},
                                 {"mySeat", nullptr},
                                 {"future", {1, 2, 3}}});
    // Stops the test here if decoding failed, since the next lines look inside the optional.
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->pot, 0);
    EXPECT_FALSE(nulls->mySeat);

    const SeatInfo seat = seatInfoFromJson(Json{{"id", 4}});
    SeatInfo expected;
    expected.id = 4;
    EXPECT_EQ(seat, expected);
    EXPECT_FALSE(seat.cards);
    EXPECT_FALSE(seat.lastAction);

    // The phase counts only its case keys.
    EXPECT_EQ(phaseInfoFromJson(Json::parse(R"({"myTurn":{},"extra":1})")), PhaseInfo::myTurn());
    // The content of a case without payload is not examined, so even a seat of the wrong type
    // passes here, while waiting refuses one below.
    EXPECT_EQ(phaseInfoFromJson(Json::parse(R"({"handOver":{"seat":"x"}})")), PhaseInfo::handOver());
    // Exactly one known case key must be present. These hold two, none, and one unknown key that
    // counts as none, and all three must give the same error text.
    for (const char* bad : {R"({"myTurn":{},"runout":{}})", R"({})", R"({"other":{}})"}) {
        try {
            phaseInfoFromJson(Json::parse(bad));
            ADD_FAILURE() << bad;
        } catch (const DecodeError& e) {
            EXPECT_STREQ(e.what(), json::kInvalidCaseCount) << bad;
        }
    }
    // Here the number of cases is not the only thing that can fail: waiting needs a numeric seat,
    // a case needs an object as its value, and the phase itself must be an object.
    for (const char* bad : {R"({"waiting":{}})", R"({"waiting":{"seat":"2"}})", R"({"myTurn":1})",
                            R"([])"}) {
        EXPECT_FALSE(json::tryDecode([&] { return phaseInfoFromJson(Json::parse(bad)); })) << bad;
    }
    // A missing handScore is no score; the required members of a result are required.
    EXPECT_EQ(myResultFromJson(Json::parse(R"({"handNumber":3,"won":false,"net":-40,"pot":80})")),
              (MyResult{3, false, -40, 80, std::nullopt}));
}

TEST(TableState, DecodingFailures)
{
    const Json good = toJson(fullTableState());
    // If the untouched document did not decode, each case below would pass without showing
    // anything about its own change.
    ASSERT_TRUE(read(good));
    // Several values sit just past a limit: 9 << 20 is one category above 8, 1ll << 32 is the
    // first number that needs 33 bits, and 18446744073709551616 is 2 to the 64th. Seat 3 is the
    // first beyond a table whose ids run from 0 to 2.
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"no mode", [](Json& j) { j.erase("mode"); }},
        {"no seats", [](Json& j) { j.erase("seats"); }},
        {"seats not an array", [](Json& j) { j["seats"] = Json::object(); }},
        {"seat without id", [](Json& j) { j["seats"][0].erase("id"); }},
        {"seat name a number", [](Json& j) { j["seats"][0]["name"] = 5; }},
        {"lenient member of the wrong type", [](Json& j) { j["pot"] = "100"; }},
        {"boolean as a number", [](Json& j) { j["needsRebuy"] = 1; }},
        {"log line not a text", [](Json& j) { j["log"][1] = Json::object(); }},
        {"fractional chips", [](Json& j) { j["seats"][1]["stack"] = 10.5; }},
        {"chips beyond 64 bits", [](Json& j) { j["pot"] = Json::parse("18446744073709551616"); }},
        {"options missing a member", [](Json& j) { j["options"].erase("smallBlind"); }},
        {"action kind unknown", [](Json& j) { j["action"]["kind"] = "bet"; }},
        {"action kind in capitals", [](Json& j) { j["action"]["kind"] = "Raise"; }},
        {"action missing to", [](Json& j) { j["action"].erase("to"); }},
        {"tip missing amount", [](Json& j) { j["tip"].erase("amount"); }},
        {"emote missing code", [](Json& j) { j["emote"].erase("code"); }},
        {"result missing pot", [](Json& j) { j["myResult"].erase("pot"); }},
        {"hand score category 9", [](Json& j) { j["myResult"]["handScore"] = 9 << 20; }},
        {"hand score above 32 bits", [](Json& j) { j["myResult"]["handScore"] = 1ll << 32; }},
        {"hand score negative", [](Json& j) { j["myResult"]["handScore"] = -1; }},
        {"suit 4", [](Json& j) { j["board"][0]["suit"] = 4; }},
        {"coach missing a member", [](Json& j) { j["coach"].erase("suggestion"); }},
        {"seat id beyond the table", [](Json& j) { j["seats"][2]["id"] = 3; }},
        {"negative seat id", [](Json& j) { j["seats"][0]["id"] = -1; }},
        {"my seat beyond the table", [](Json& j) { j["mySeat"] = 3; }},
        {"button beyond the table", [](Json& j) { j["button"] = 7; }},
        {"waiting for a seat beyond the table", [](Json& j) { j["phase"]["waiting"]["seat"] = 3; }},
        {"action by a seat beyond the table", [](Json& j) { j["action"]["seat"] = -2; }},
        {"emote by a seat beyond the table", [](Json& j) { j["emote"]["seat"] = 99; }},
        {"tip by a seat beyond the table", [](Json& j) { j["tip"]["seat"] = 3; }},
        {"button without seats", [](Json& j) { j["seats"] = Json::array(); j.erase("mySeat");
                                              // The other members that name a seat go too, and the
                                              // phase becomes one without a seat, so that the
                                              // button is the only reference left to refuse.
                                              j.erase("action"); j.erase("emote"); j.erase("tip");
                                              j["phase"] = {{"dealing", Json::object()}}; }},
    };
    for (const auto& [what, breakIt] : cases) {
        // A fresh copy for each case keeps one change from hiding the effect of the next.
        Json j = good;
        breakIt(j);
        EXPECT_FALSE(read(j)) << what;
    }
}

TEST(TableState, EqualityComparesEveryField)
{
    const TableState base = fullTableState();
    // The changes reach into a seat, the coach, the phase and the result as well as the top level.
    // nextafter gives the closest double above 0.625, so the comparison has to be exact, without a
    // tolerance.
    const std::pair<const char*, std::function<void(TableState&)>> changes[] = {
        {"log", [](TableState& s) { s.log.push_back("Seat 0: Check"); }},
        {"lastAction", [](TableState& s) { s.seats[1].lastAction = "Call 900"; }},
        {"turnSecondsLeft", [](TableState& s) { s.turnSecondsLeft = 1; }},
        {"coach equity", [](TableState& s) { s.coach->equity = std::nextafter(0.625, 1.0); }},
        {"waiting seat", [](TableState& s) { s.phase = PhaseInfo::waiting(0); }},
        {"hand score", [](TableState& s) { s.myResult->handScore.reset(); }},
        {"ante", [](TableState& s) { s.ante = 5; }},
    };
    for (const auto& [what, change] : changes) {
        TableState s = base;
        change(s);
        EXPECT_NE(s, base) << what;
    }
    // Cases without payload ignore the unused seat number.
    EXPECT_EQ((PhaseInfo{PhaseInfo::Case::myTurn, 3}), PhaseInfo::myTurn());
}

// JSON has no number for infinity or NaN, so encoding returns nothing instead of a document that
// the other side could not read.
TEST(TableState, CoachFractionsThatAreNotFiniteCannotBeWritten)
{
    TableState s = fullTableState();
    s.coach->potOdds = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(encodeTableState(s));
    // Back to a finite value, so that the second refusal can only come from equity.
    s.coach->potOdds = 0.25;
    s.coach->equity = std::nan("");
    EXPECT_FALSE(encodeTableState(s));
}

TEST(TableState, OversizeAndDeeplyNestedDocumentsAreRefused)
{
    // 2u << 20 is 2097152 spaces, so the text is over two mebibytes before its object begins.
    EXPECT_FALSE(decodeTableState(std::string(2u << 20, ' ') + "{}"));
    // The nesting sits under an unknown member, which the decoder would otherwise ignore; what
    // remains is a small picture with a mode and no seats. The 100 open arrays must be refused by
    // their depth.
    std::string deep = R"({"mode":{"cash":{"players":2}},"seats":[],"x":)";
    deep += std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_FALSE(decodeTableState(deep));
    EXPECT_FALSE(decodeTableState("not json"));
    // Well-formed JSON, but a picture has to be an object.
    EXPECT_FALSE(decodeTableState("[]"));
}
