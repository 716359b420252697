/*
 * Takes finished English sentences apart again and rebuilds them in another language. valuesIn
 * matches a text against one pattern and returns the values that filled it; localizeStored tries
 * known patterns and fixed words, then fills the translated pattern. The second test sets the
 * shared Localizer, so it puts English back before it ends.
 */
#include "core/localizer.hpp"
#include "core/stored_text.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(StoredText, ReadsTheValuesBackOutOfAFilledPattern)
{
    using Values = std::vector<FormatArg>;
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<Values> values;
    };
    // No result means the text does not fit, while an empty list means it fits a pattern without
    // placeholders. An empty name is no fit, nor is a number such as 12345678901234567890, which
    // exceeds the 64-bit limit of 9223372036854775807.
    const Case cases[] = {
        {"Ann calls 20", "%@ calls %lld", Values{std::string("Ann"), 20LL}},
        {"Ann calls all-in for 20", "%@ calls %lld", std::nullopt},
        {"Ann calls all-in for 20", "%@ calls all-in for %lld", Values{std::string("Ann"), 20LL}},
        // A name may hold the pattern's own words; the shortest name that lets the rest fit wins.
        {"Bo calls Al calls 5", "%@ calls %lld", Values{std::string("Bo calls Al"), 5LL}},
        {"Mr calls 7 calls 8", "%@ calls %lld", Values{std::string("Mr calls 7"), 8LL}},
        {"Hand 3 · blinds 5/10", "Hand %lld · blinds %lld/%lld", Values{3LL, 5LL, 10LL}},
        {"-40★ this hand", "%lld★ this hand", Values{-40LL}},
        {"Hand x", "Hand %lld", std::nullopt},
        {"Hand 12345678901234567890", "Hand %lld", std::nullopt},
        {" calls 20", "%@ calls %lld", std::nullopt},
        {"100% sure", "100%% sure", Values{}},
        {"Fold", "Fold", Values{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valuesIn(c.text, c.pattern), c.values) << c.text << " / " << c.pattern;
    }
}

TEST(StoredText, ShowsAStoredEnglishTextInTheLanguageOfTheMoment)
{
    constexpr std::string_view patterns[] = {"%@ calls %lld", "%@ folds", "Hand %lld"};
    constexpr std::string_view words[] = {"Someone", "You fold"};
    const StoredTextPatterns known{patterns, words};
    // "Hand %lld" has no entry here, which gives the fallback below something to show.
    Localizer::shared().setLanguage("de", {{"%@ calls %lld", "%@ geht mit %lld"},
                                           {"%@ folds", "%@ passt"},
                                           {"Someone", "Jemand"},
                                           {"You fold", "Du passt"}});
    EXPECT_EQ(localizeStored("Ann calls 20", known), "Ann geht mit 20");
    // The name taken out of the text is itself a known word, so it is translated too; Ann is not
    // and stays.
    EXPECT_EQ(localizeStored("Someone folds", known), "Jemand passt");
    EXPECT_EQ(localizeStored("You fold", known), "Du passt");
    EXPECT_EQ(localizeStored("Hand 4", known), "Hand 4"); // no translation: English
    // Stored by an older version in another language: shown as stored.
    EXPECT_EQ(localizeStored("Du hast gepasst", known), "Du hast gepasst");
    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(localizeStored("Someone folds", known), "Someone folds");
}
