/*
 * Compares a writer that appends JSON straight to a string with the text produced by dumping an
 * equivalent tree. Strings, numbers and nested containers have to match byte for byte, and most
 * outputs are also parsed back to show that they hold the original value. Malformed UTF-8 and
 * non-finite numbers follow the tree too, and the writer additionally remembers having met the
 * latter.
 */
#include "core/json_writer.hpp"

#include "core/json_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace parlorix;

namespace {

// Each call gets a fresh string and writer, so no pending comma or non-finite mark carries over.
// The writer appends as it goes and needs no closing call before the text is read.
std::string written(const std::function<void(JsonWriter&)>& write)
{
    std::string out;
    JsonWriter w(out);
    write(w);
    return out;
}

} // namespace

// The tree's writer is the oracle: the direct writer must give the same bytes, and whatever
// it writes must read back through the usual parser as the text it was given.
TEST(JsonWriter, StringsAreEscapedAsTheTreeWritesThem)
{
    using namespace std::string_literals;
    // The "s" suffix on the NUL row keeps its full length; as a plain C string it would end at the
    // NUL.
    const std::string cases[] = {
        "",
        "plain text, 100% ASCII: {}[],:",
        "quote \" and backslash \\ and slash /",
        "\b\f\n\r\t",
        "\x01\x02\x1b\x1f and \x7f",
        "nul \0 inside"s,
        "Zoë Søren Ærø — “curly” ‘quotes’",
        "李雷 韩梅梅",
        "cards 🂡🂮 and emoji 😀", // four-byte sequences
        "\\u0041 stays as written",
        "\xEF\xBF\xBF at the top of the plane and U+10FFFF \xF4\x8F\xBF\xBF",
    };
    for (const std::string& text : cases) {
        const std::string out = written([&](JsonWriter& w) { w.string(text); });
        EXPECT_EQ(out, json::dump(Json(text))) << text;
        const auto back = json::parse(out);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->get<std::string>(), text);
    }
    // Every control character, one by one.
    for (int c = 0; c < 0x20; ++c) {
        // The brace list builds exactly three characters, which also works when the middle one is
        // NUL.
        const std::string text{'a', static_cast<char>(c), 'b'};
        EXPECT_EQ(written([&](JsonWriter& w) { w.string(text); }), json::dump(Json(text))) << c;
    }
}

TEST(JsonWriter, TextThatIsNotUtf8GetsTheTreesReplacements)
{
    const std::string cases[] = {
        "stray continuation \x80 byte",
        "cut short \xE2\x82",
        "cut at the end \xF0\x9F\x82",
        "overlong \xC0\xAF slash",
        "surrogate \xED\xA0\x80 half",
        "beyond U+10FFFF \xF4\x90\x80\x80",
        "\xFF\xFE bytes that never start a character",
        "good é then bad \xC3 then \"quote\"",
    };
    // Neighbours on both sides show that replacing a truncated sequence does not swallow the
    // closing quote or the element after it.
    for (const std::string& text : cases) {
        const std::string out = written([&](JsonWriter& w) {
            w.beginArray();
            w.string("before");
            w.string(text);
            w.string("after");
            w.endArray();
        });
        EXPECT_EQ(out, json::dump(Json::array({"before", text, "after"}))) << text;
        EXPECT_TRUE(json::parse(out).has_value()) << text;
    }
}

TEST(JsonWriter, NumbersAreFormattedAsTheTreeFormatsThem)
{
    const std::int64_t integers[] = {0, -1, 42, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()};
    for (std::int64_t v : integers) {
        EXPECT_EQ(written([&](JsonWriter& w) { w.integer(v); }), json::dump(Json(v)));
        EXPECT_EQ(json::integer<std::int64_t>(*json::parse(written([&](JsonWriter& w) { w.integer(v); }))), v);
    }
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(written([&](JsonWriter& w) { w.unsignedInteger(max); }), "18446744073709551615");

    // The sum needs 17 significant digits, and 5e-324 is the smallest positive double. The two
    // zeros compare equal as numbers, so only the text comparison checks the sign of -0.0.
    const double doubles[] = {0.0, -0.0, 0.1 + 0.2, 1e-7, 1e21, 1e300, 5e-324, 123456789.123456,
                              812345678.123456, -1.5, 3.0, std::numeric_limits<double>::max()};
    for (double v : doubles) {
        const std::string out = written([&](JsonWriter& w) { w.number(v); });
        EXPECT_EQ(out, json::dump(Json(v))) << v;
        EXPECT_EQ(json::number(*json::parse(out)), v) << out;
    }

    // What JSON cannot express is written as the tree writes it, and remembered.
    std::string out;
    JsonWriter w(out);
    w.number(1.5);
    EXPECT_TRUE(w.finite());
    w.number(std::nan(""));
    EXPECT_FALSE(w.finite());
    EXPECT_EQ(out, "1.5,null");
    // Three is the length of "1.5", so this drops ",null" and clears the non-finite mark. The next
    // value must put the comma back, and another infinity must set the mark again.
    w.rewind(3, true);
    EXPECT_TRUE(w.finite());
    w.number(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(out, "1.5,null");
    EXPECT_FALSE(w.finite());
}

TEST(JsonWriter, NestedObjectsAndArraysMatchTheTree)
{
    // Commas are the hard part: none after an opening bracket or a key, but one after a nested
    // container closes, even an empty one. Members appear in the order of the calls, which
    // therefore follows the tree's order.
    const std::string out = written([](JsonWriter& w) {
        w.beginObject();
        w.key("a");
        w.beginArray();
        w.endArray();
        w.key("b");
        w.beginObject();
        w.endObject();
        w.key("c");
        w.beginArray();
        w.beginObject();
        w.booleanMember("t", true);
        w.integerMember("x", -3);
        w.endObject();
        w.beginArray();
        w.boolean(false);
        w.string("s");
        w.endArray();
        w.integer(7);
        w.endArray();
        w.stringMember("d", "e");
        w.endObject();
    });
    // A braced list of pairs that start with text becomes an object and any other list an array,
    // so {false, "s"} is an array. The empty containers are spelled out because bare braces would
    // not say which kind is meant.
    const Json tree = {{"a", Json::array()},
                       {"b", Json::object()},
                       {"c", {{{"t", true}, {"x", -3}}, {false, "s"}, 7}},
                       {"d", "e"}};
    EXPECT_EQ(out, json::dump(tree));
}
