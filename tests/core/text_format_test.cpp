/*
 * Covers filling placeholders and looking texts up by their English wording. formatText puts
 * arguments into a pattern, tr looks up a plain text, and trf does both. The Localizer is shared
 * by the whole process, so its test returns to English at the end.
 */
#include "core/localizer.hpp"
#include "core/text_format.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(FormatText, FillsPlaceholdersInOnePass)
{
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    // Inserted text is not scanned again, so a name "%@" stays as it is. A placeholder without an
    // argument becomes empty, and a percent sign that starts no placeholder is kept.
    const std::vector<Case> cases = {
        {"%@ wins %lld chips", {std::string("Ann"), 120LL}, "Ann wins 120 chips"},
        {"Level %lld", {7LL}, "Level 7"},
        {"%@ says %@", {std::string("%@"), std::string("hi")}, "%@ says hi"},
        {"%2$@ before %1$@", {std::string("a"), std::string("b")}, "b before a"},
        {"%1$lld of %2$lld", {3LL, 5LL}, "3 of 5"},
        {"100%%", {}, "100%"},
        {"50% off", {}, "50% off"},
        {"trailing %", {}, "trailing %"},
        {"missing %@!", {}, "missing !"},
        {"%d and %ld", {1LL, 2LL}, "1 and 2"},
        {"neg %lld", {-42LL}, "neg -42"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatText(c.format, c.args), c.expected) << c.format;
    }
}

TEST(Localizer, LooksUpByEnglishAndFallsBack)
{
    auto table = Localizer::parseTable(R"({"Fold": "Passer", "%@ wins": "%@ gagne", "n": 3})");
    ASSERT_TRUE(table);
    // A value that is not text is left out without failing the whole table.
    EXPECT_EQ(table->count("n"), 0u);
    Localizer& l = Localizer::shared();
    int changes = 0;
    ScopedConnection c = l.changed.connect([&] { ++changes; });
    l.setLanguage("fr", *table);
    EXPECT_EQ(tr("Fold"), "Passer");
    EXPECT_EQ(tr("Call"), "Call");
    EXPECT_EQ(trf("%@ wins", {std::string("Bo")}), "Bo gagne");
    l.setLanguage("en", {});
    EXPECT_EQ(tr("Fold"), "Fold");
    // One notification for each of the two setLanguage calls.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(Localizer::parseTable("[1]"));
}
