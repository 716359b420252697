/*
 * Pins down how values are stored as JSON: enumerations with payloads, whole numbers, maps with
 * integer keys, dates, bytes and lists, along with the limits on parsed input. A small sample type
 * is encoded and decoded with the same helpers to exercise them together. Decoders report bad
 * input by throwing DecodeError, which the tests turn into message text to compare, while the
 * text-level calls return an empty optional instead. Many tests are tables whose rows name the
 * rule they check.
 */
#include "core/json_support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

using namespace parlorix;

namespace {

// A small enumeration with payloads, written the way every stored type writes them.
struct Shape {
    // The kind decides which fields carry meaning: radius for circle, w and h for rect, none of
    // them otherwise.
    enum class Kind { none, circle, rect } kind = Kind::none;
    int radius = 0;
    int w = 0, h = 0;
};

// Each case becomes an object with one member named after it. A payload without a label is stored
// under "_0", so a circle of radius 4 is {"circle":{"_0":4}}, while labelled values keep their
// labels.
Json encodeShape(const Shape& s)
{
    switch (s.kind) {
    case Shape::Kind::none: return json::enumCase("none");
    case Shape::Kind::circle: return json::enumCase("circle", json::unlabelled(s.radius));
    case Shape::Kind::rect: return json::enumCase("rect", Json{{"w", s.w}, {"h", s.h}});
    }
    // Reached only if kind holds a value outside its enumerators.
    return {};
}

// enumCaseOf first insists on an object naming exactly one case, so the branches only choose by
// name. Missing or ill-typed payload members throw from integerMember, and an unknown name throws
// here instead of falling back to a default shape.
Shape decodeShape(const Json& j)
{
    const auto [name, payload] = json::enumCaseOf(j);
    Shape s;
    if (name == "none") return s;
    if (name == "circle") {
        s.kind = Shape::Kind::circle;
        s.radius = json::integerMember<int>(payload, "_0");
        return s;
    }
    if (name == "rect") {
        s.kind = Shape::Kind::rect;
        s.w = json::integerMember<int>(payload, "w");
        s.h = json::integerMember<int>(payload, "h");
        return s;
    }
    throw DecodeError("unknown case " + name);
}

// Returns the DecodeError's message, or empty text if nothing was thrown, so comparing with a
// non-empty message also proves the throw. Any other exception escapes and fails the test.
std::string failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DecodeError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(JsonConventions, EnumerationsWithPayloadsRoundTrip)
{
    Shape circle;
    circle.kind = Shape::Kind::circle;
    circle.radius = 4;
    Shape rect;
    rect.kind = Shape::Kind::rect;
    rect.w = 2;
    rect.h = 3;
    EXPECT_EQ(json::dump(encodeShape(Shape{})), R"({"none":{}})");
    EXPECT_EQ(json::dump(encodeShape(circle)), R"({"circle":{"_0":4}})");
    EXPECT_EQ(decodeShape(encodeShape(rect)).h, 3);
    EXPECT_EQ(decodeShape(encodeShape(circle)).radius, 4);
}

TEST(JsonConventions, DecodingFailuresTable)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Both large numbers are whole but do not fit an int: 3000000000 exceeds 2147483647, and 1e300
    // arrives as a double, so its range must be checked before it is converted.
    const std::vector<Case> cases = {
        {R"({})", json::kInvalidCaseCount},
        {R"({"none":{}, "circle":{"_0":1}})", json::kInvalidCaseCount},
        {R"({"circle":{}})", "missing member _0"},
        {R"({"circle":{"_0":1.5}})", "number is not whole"},
        {R"({"circle":{"_0":"1"}})", "expected a number"},
        {R"({"circle":{"_0":3000000000}})", "number out of range"},
        {R"({"circle":{"_0":1e300}})", "number out of range"},
        {R"({"hexagon":{}})", "unknown case hexagon"},
        {R"([])", "expected an object"},
    };
    for (const auto& c : cases) {
        const Json j = Json::parse(c.text);
        EXPECT_EQ(failure([&] { decodeShape(j); }), c.error) << c.text;
    }
    // A whole number written with a zero fraction is still a whole number.
    EXPECT_EQ(decodeShape(Json::parse(R"({"circle":{"_0":2.0}})")).radius, 2);
}

TEST(JsonConventions, IntegersKeepEverySixtyFourBitValue)
{
    // The largest unsigned 64-bit value, 18446744073709551615. A detour through a double would
    // round it up to 2^64, and it is too large for the signed read below.
    const std::uint64_t seed = 0xFFFF'FFFF'FFFF'FFFFull;
    const Json j = Json::parse(json::dump(Json{{"seed", seed}}));
    EXPECT_EQ(json::integerMember<std::uint64_t>(j, "seed"), seed);
    EXPECT_EQ(failure([&] { json::integerMember<std::int64_t>(j, "seed"); }), "number out of range");
    // A plain cast would wrap -1 to 255.
    EXPECT_EQ(failure([&] { json::integer<std::uint8_t>(Json(-1)); }), "number out of range");
    // Both bounds are inclusive: 8 passes and 9 does not.
    EXPECT_EQ(json::integerInRange<int>(Json(8), 0, 8), 8);
    EXPECT_EQ(failure([&] { json::integerInRange<int>(Json(9), 0, 8); }), "number out of range");
}

TEST(JsonConventions, IntegerKeyedMapsDatesAndBytes)
{
    const std::map<int, int> banks{{0, 30}, {5, 12}, {-1, 3}};
    // JSON member names are text, so the integer keys are written in decimal and parsed again on
    // the way back.
    const Json m = json::intKeyedMap(banks, [](int v) { return Json(v); });
    EXPECT_EQ(json::dump(m), R"({"-1":3,"0":30,"5":12})");
    const auto back = json::decodeIntKeyedMap<int, int>(m, [](const Json& v) { return json::integer<int>(v); });
    EXPECT_EQ(back, banks);
    // A key must be the plain decimal form. Accepting "+1" or " 1" would let two different members
    // stand for the same integer.
    for (const char* bad : {R"({"x":1})", R"({"1.5":1})", R"({"":1})", R"({"+1":1})", R"({" 1":1})"}) {
        EXPECT_FALSE(json::tryDecode([&] {
            return json::decodeIntKeyedMap<int, int>(Json::parse(bad), [](const Json& v) { return json::integer<int>(v); });
        })) << bad;
    }

    using std::chrono::system_clock;
    // Reference seconds start 978307200 seconds after the clock's epoch. One day and half a second
    // later gives 86400.5, so fractions are kept.
    EXPECT_EQ(json::toReferenceSeconds(system_clock::time_point(std::chrono::seconds(978307200))), 0.0);
    EXPECT_EQ(json::toReferenceSeconds(system_clock::time_point(std::chrono::seconds(978307200 + 86400)) +
                                       std::chrono::milliseconds(500)),
              86400.5);
    // A quarter is exact in binary, which makes strict equality fair after the round trip.
    const auto t = json::fromReferenceSeconds(123456.25);
    EXPECT_EQ(json::toReferenceSeconds(t), 123456.25);
    (void)json::fromReferenceSeconds(1e300); // clamped, not undefined

    // Covers each remainder: one leftover byte pads with "==", two with "=", three need none. The
    // last row is not valid UTF-8 and reaches the "/" of the alphabet.
    const std::vector<std::pair<std::string, std::string>> b64 = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, coded] : b64) {
        EXPECT_EQ(json::base64Encode(plain), coded);
        const auto decoded = json::base64Decode(coded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // In turn: a length that is no multiple of four, a lone digit whose six bits cannot fill a
    // byte, padding in the middle, a character outside the alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) {
        EXPECT_FALSE(json::base64Decode(bad)) << bad;
    }
}

TEST(JsonConventions, ParseRejectsOversizeDeepAndMalformedInput)
{
    std::string error;
    EXPECT_TRUE(json::parse(R"({"a":[1,2,{"b":null}]})"));
    EXPECT_FALSE(json::parse(std::string(200, '[') + std::string(200, ']'), 64, 1 << 20, &error));
    EXPECT_EQ(error, "nested too deep");
    EXPECT_TRUE(json::parse(std::string(10, '[') + std::string(10, ']'), 64));
    // The text is valid JSON of 101 bytes against a limit of 50, so size alone is what refuses it.
    EXPECT_FALSE(json::parse(std::string(100, ' ') + "1", 64, 50, &error));
    EXPECT_EQ(error, "too large");
    EXPECT_FALSE(json::parse("{\"a\":"));
    EXPECT_FALSE(json::parse("{} trailing"));

    // Unknown members are ignored, absent optional ones are nothing.
    const Json j = Json::parse(R"({"known": 1, "extra": {"deep": true}, "gone": null})");
    EXPECT_EQ(json::integerMember<int>(j, "known"), 1);
    // A member holding null and a missing member give the same answer, so callers need one check.
    EXPECT_EQ(json::optionalMember(j, "gone"), nullptr);
    EXPECT_EQ(json::optionalMember(j, "absent"), nullptr);
    auto decoded = json::decodeText(R"({"circle":{"_0":9}})", decodeShape);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->radius, 9);
    // The decoder's exception becomes an empty result here, so callers of decodeText need no try
    // block.
    EXPECT_FALSE(json::decodeText(R"({"circle":{"_0":"x"}})", decodeShape));
}

TEST(JsonConventions, DepthIsCountedOutsideStringsOnly)
{
    const std::string brackets(200, '[');
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    // The cap is 4 in every row. With closing brackets in a string, real depth goes 3, back to 2,
    // then 5; counting the five quoted closers would bring it down to 0 at the same point and let
    // the text through. In the escaped-backslash row the string ends early, so the brackets after
    // it are real and reach depth 6.
    const Case cases[] = {
        {"exactly the cap", std::string(4, '[') + std::string(4, ']'), true},
        {"one past the cap", std::string(5, '[') + std::string(5, ']'), false},
        {"objects count like arrays", R"({"a":{"b":{"c":{"d":{}}}}})", false},
        {"brackets inside a string", "[\"" + brackets + "\"]", true},
        {"an escaped quote does not end the string", "[\"\\\"" + brackets + "\"]", true},
        {"an escaped backslash does end it", "[\"\\\\\", [[[[[]]]]]]", false},
        {"closing brackets in a string", R"([[["]]]]]"],[[[]]]]])", false},
        {"unterminated string full of brackets", "[\"" + brackets, false},
        {"stray closers then deep", "]]]]]]" + std::string(6, '[') + std::string(6, ']'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::parse(c.text, 4).has_value(), c.accepted) << c.what;
    }
    // A string past the cap's worth of brackets is still its own value.
    const auto parsed = json::parse("[\"" + brackets + "\"]", 4);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)[0], brackets);
}

TEST(JsonConventions, ArrayElementsSplitTopLevelOnly)
{
    using List = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string text;
        std::optional<List> elements;
    };
    // Elements are returned as their source text with outer blanks trimmed. Only commas at the top
    // level and outside strings split. An empty array is an empty list, while malformed text is no
    // list at all.
    const Case cases[] = {
        {"empty", " [ ] ", List{}},
        {"flat, trimmed", "[1, \"a\" ,{}]\n", List{"1", "\"a\"", "{}"}},
        {"nested commas stay inside", R"([{"a":[1,2]},[3,{"b":4}]])", List{R"({"a":[1,2]})", "[3,{\"b\":4}]"}},
        {"commas and brackets in strings", R"(["x,]","\"],["])", List{R"("x,]")", R"("\"],[")"}},
        {"escaped backslash ends the string", R"(["\\",2])", List{R"("\\")", "2"}},
        {"not an array", R"({"a":1})", std::nullopt},
        {"never closes", R"([{"a":1},)", std::nullopt},
        {"trailing comma", "[1,]", std::nullopt},
        {"empty element", "[1,,2]", std::nullopt},
        {"text after the array", "[1] x", std::nullopt},
        {"unterminated string", "[\"abc]", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = json::arrayElements(c.text);
        // Has to stop the test on a mismatch, because the comparison below dereferences both
        // optionals.
        ASSERT_EQ(got.has_value(), c.elements.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(List(got->begin(), got->end()), *c.elements) << c.what;
        }
    }
}

TEST(JsonConventions, DumpFiniteRefusesWhatJsonCannotExpress)
{
    EXPECT_EQ(json::dumpFinite(Json{{"a", 0.25}, {"b", {1, 2}}}), R"({"a":0.25,"b":[1,2]})");
    // The plain dump writes these as null, losing the value without notice. The bad number sits
    // inside nested objects and an array, so checking only the top level would miss it.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_FALSE(json::dumpFinite(Json{{"deep", {{"x", Json::array({1, bad})}}}}));
    }
}

TEST(JsonConventions, CasesByNameAndLists)
{
    constexpr std::array<std::string_view, 3> names = {"fold", "check", "raise"};
    EXPECT_EQ(json::indexOfName(names, "raise"), 2u);
    EXPECT_FALSE(json::indexOfName(names, "Raise"));

    // Only members whose names are in the list count, so "note" is ignored. None or two known
    // names are refused with the same message.
    EXPECT_EQ(json::caseIndex(Json::parse(R"({"check":{},"note":1})"), names), 1u);
    for (const char* bad : {R"({})", R"({"note":1})", R"({"fold":{},"raise":{}})"}) {
        try {
            json::caseIndex(Json::parse(bad), names);
            ADD_FAILURE() << bad;
        } catch (const DecodeError& e) {
            EXPECT_STREQ(e.what(), json::kInvalidCaseCount);
        }
    }
    EXPECT_THROW(json::caseIndex(Json::array(), names), DecodeError);

    EXPECT_EQ(json::list(Json::parse(R"(["a","b"])"), json::text),
              (std::vector<std::string>{"a", "b"}));
    // One unsuitable element fails the whole list; it is not skipped.
    EXPECT_THROW(json::list(Json::parse(R"(["a",2])"), json::text), DecodeError);
    EXPECT_THROW(json::list(Json::object(), json::text), DecodeError);
}
