#include "table/table_texts.hpp"

#include "core/localizer.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// A language whose every text differs from English, so a missed lookup shows.
class TableTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        Localizer::shared().setLanguage("xx", {{"Fold", "Passe"},
                                               {"Check", "Parole"},
                                               {"All-in %lld", "Tapis %lld"},
                                               {"Call %lld", "Suivre %lld"},
                                               {"Raise to %lld", "Relance à %lld"},
                                               {"Raise %lld", "Relance %lld"},
                                               {"Bet %lld", "Mise %lld"},
                                               {"Hurry up!", "Vite !"},
                                               {"1st", "1er"},
                                               {"2nd", "2e"},
                                               {"3rd", "3e"},
                                               {"%lldth", "%llde"}});
    }
    void TearDown() override { Localizer::shared().setLanguage("en", {}); }
};

} // namespace

TEST_F(TableTexts, EmoteTableAndTexts)
{
    const auto& all = Emote::all();
    ASSERT_EQ(all.size(), 14u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].code, static_cast<std::int64_t>(i));
        EXPECT_EQ(all[i].isPhrase, i >= 8);
    }
    EXPECT_EQ(Emote::text(0), "\U0001F44D");
    EXPECT_EQ(Emote::text(7), "\u23F0"); // the alarm clock
    EXPECT_EQ(Emote::text(12), "Vite !");
    EXPECT_EQ(Emote::text(13), "Thanks!"); // no translation: English
    EXPECT_EQ(Emote::text(14), "");
    EXPECT_EQ(Emote::text(-1), "");
}

TEST_F(TableTexts, ActionTextsTranslateOnlyExactForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Fold", "Passe"},
        {"Check", "Parole"},
        {"Raise to 120", "Relance à 120"},
        {"Call -5", "Suivre \u22125"},
        {"Call +7", "Suivre 7"},
        {"All-in 9223372036854775807", "Tapis 9,223,372,036,854,775,807"},
        {"All-in -9223372036854775808", "Tapis \u22129,223,372,036,854,775,808"},
        // Amounts are grouped as on the chips; a street's first bet is a bet.
        {"Raise to 12000", "Relance à 12,000"},
        {"Bet 1500", "Mise 1,500"},
        {"Bet", "Bet"},
        {"All-in 9223372036854775808", "All-in 9223372036854775808"}, // beyond 64 bits
        {"Raise to", "Raise to"},
        {"Raise to ", "Raise to "},
        {"Raise to abc", "Raise to abc"},
        {"Raise to 1 2", "Raise to 1 2"},
        {"Raise to -", "Raise to -"},
        {"call 5", "call 5"},
        {"Call  5", "Call  5"},
        {"fold", "fold"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(localizedActionText(in), out) << in;
    }
    EXPECT_EQ(shortActionLabel("Raise to 250"), "Relance 250");
    EXPECT_EQ(shortActionLabel("Raise to 2500"), "Relance 2,500");
    EXPECT_EQ(shortActionLabel("Bet 30"), "Mise 30");
    EXPECT_EQ(shortActionLabel("Check"), "Parole");
    EXPECT_EQ(shortActionLabel("Call 40"), "Suivre 40");
    EXPECT_EQ(shortActionLabel("Raise to x"), "Raise to x");
}

TEST_F(TableTexts, OrdinalPlaces)
{
    EXPECT_EQ(ordinalPlace(1), "1er");
    EXPECT_EQ(ordinalPlace(2), "2e");
    EXPECT_EQ(ordinalPlace(3), "3e");
    EXPECT_EQ(ordinalPlace(4), "4e");
    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(ordinalPlace(4), "4th");
    EXPECT_EQ(ordinalPlace(11), "11th");
    EXPECT_EQ(ordinalPlace(0), "0th");
}
