/*
 * Checks how action words such as "Raise to 120" become log lines and seat badges in the current
 * language, and how emotes and finishing places are worded. The functions read the language from
 * the shared Localizer at the time of the call, so one test can switch it halfway and get new
 * texts for the same input. Tests on the fixture get a small invented table before they run and
 * English afterwards. The German test loads a full language table and puts English back itself.
 */
#include "table/table_texts.hpp"

#include "core/localizer.hpp"
#include "support/language_tables.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// A language whose every text differs from English, so a missed lookup shows.
class TableTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keys are whole English templates, placeholders included. The "You: ..." lines have keys
        // of their own because the verb changes with the person, so they cannot be made by putting
        // "Toi" into the "%@: ..." ones. "Thanks!" and "You: Bet %lld" have no entry, and the
        // checks of the fallback to English depend on that.
        Localizer::shared().setLanguage("xx", {{"Folded", "Couché"},
                                               {"Checked", "Parole"},
                                               {"Called %lld", "Suivi %lld"},
                                               {"Bet %lld", "Mise %lld"},
                                               {"Raised %lld", "Relance %lld"},
                                               {"All-in %lld", "Tapis %lld"},
                                               {"You", "Toi"},
                                               {"%@: %@", "%@ — %@"},
                                               {"%@: Fold", "%@ se couche"},
                                               {"%@: Check", "%@ parle"},
                                               {"%@: Call %lld", "%@ suit %lld"},
                                               {"%@: Bet %lld", "%@ mise %lld"},
                                               {"%@: Raise to %lld", "%@ relance à %lld"},
                                               {"%@: All-in %lld", "%@ fait tapis à %lld"},
                                               {"You: Fold", "Tu te couches"},
                                               {"You: Check", "Tu parles"},
                                               {"You: Call %lld", "Tu suis %lld"},
                                               {"You: Raise to %lld", "Tu relances à %lld"},
                                               {"Hurry up!", "Vite !"},
                                               {"1st", "1er"},
                                               {"2nd", "2e"},
                                               {"3rd", "3e"},
                                               {"%lldth", "%llde"}});
    }
    // GoogleTest runs this even when a failed ASSERT ends the test early, so the invented language
    // does not leak into other tests.
    void TearDown() override { Localizer::shared().setLanguage("en", {}); }
};

} // namespace

// An emote's code is its position in the list: 0 to 7 are symbols and 8 to 13 are phrases.
// Inserting one in the middle would shift the codes of all that follow.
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
    // Phrases go through the language table.
    EXPECT_EQ(Emote::text(12), "Vite !");
    EXPECT_EQ(Emote::text(13), "Thanks!"); // no translation: English
    // Codes just past either end of the list give an empty text instead of an invalid access.
    EXPECT_EQ(Emote::text(14), "");
    EXPECT_EQ(Emote::text(-1), "");
}

// An action gets its own sentence only when the word matches exactly, case included, and one space
// and a whole signed 64-bit number follow where an amount is due. Everything else goes unchanged
// into the "%@: %@" template, so nothing is lost from the log. A leading plus is dropped, and a
// minus is written as U+2212.
TEST_F(TableTexts, LogLinesWordEachActionAndTheOwnSeatApart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Fold", "Ana se couche"},
        {"Check", "Ana parle"},
        {"Bet 1500", "Ana mise 1,500"}, // amounts grouped as on the chips
        {"Raise to 120", "Ana relance à 120"},
        {"Call -5", "Ana suit \u22125"},
        {"Call +7", "Ana suit 7"},
        {"All-in 9223372036854775807", "Ana fait tapis à 9,223,372,036,854,775,807"},
        {"All-in -9223372036854775808", "Ana fait tapis à \u22129,223,372,036,854,775,808"},
        // Anything else follows the name as it is.
        {"Bet", "Ana — Bet"},
        {"All-in 9223372036854775808", "Ana — All-in 9223372036854775808"}, // beyond 64 bits
        {"Raise to", "Ana — Raise to"},
        {"Raise to ", "Ana — Raise to "},
        {"Raise to abc", "Ana — Raise to abc"},
        {"Raise to 1 2", "Ana — Raise to 1 2"},
        {"Raise to -", "Ana — Raise to -"},
        {"call 5", "Ana — call 5"},
        {"Call  5", "Ana — Call  5"},
        {"fold", "Ana — fold"},
        {"", "Ana — "},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(actionLogLine("Ana", in), out) << in;
    }
    // The seat without a name of its own is "You" in the language of the moment.
    EXPECT_EQ(actionLogLine("Toi", "Check"), "Tu parles");
    // The own seat is recognised by comparing the name with the current translation of "You",
    // which is "Toi" here.
    EXPECT_EQ(actionLogLine("Toi", "Call 40"), "Tu suis 40");
    // The table does have "%@: Bet %lld", but a missing own-seat text falls back to its own
    // English template and not to the translated third-person one.
    EXPECT_EQ(actionLogLine("Toi", "Bet 40"), "You: Bet 40"); // untranslated: English
    EXPECT_EQ(actionLogLine("You", "Check"), "You parle");    // "You" is a name like any other here

    // With an empty table each key serves as its own text, so the English wording comes straight
    // from the templates.
    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(actionLogLine("Sam", "Call 2500"), "Sam: Call 2,500");
    EXPECT_EQ(actionLogLine("You", "Raise to 60"), "You: Raise to 60");
}

// Badges use the same parsing as the log lines but templates of their own, which tell what was
// done: "Call 40" becomes "Called 40" before it is translated. "Raise to" loses its "to" there.
TEST_F(TableTexts, BadgesSayWhatTheSeatDid)
{
    EXPECT_EQ(shortActionLabel("Fold"), "Couché");
    EXPECT_EQ(shortActionLabel("Check"), "Parole");
    EXPECT_EQ(shortActionLabel("Call 40"), "Suivi 40");
    EXPECT_EQ(shortActionLabel("Bet 30"), "Mise 30");
    EXPECT_EQ(shortActionLabel("Raise to 250"), "Relance 250");
    EXPECT_EQ(shortActionLabel("Raise to 2500"), "Relance 2,500");
    EXPECT_EQ(shortActionLabel("All-in 900"), "Tapis 900");
    // The amount is not a number, so the label comes back exactly as it went in.
    EXPECT_EQ(shortActionLabel("Raise to x"), "Raise to x");

    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(shortActionLabel("Check"), "Checked");
    EXPECT_EQ(shortActionLabel("Call 20"), "Called 20");
    // In English "Bet" is the same word in both forms, so this label looks untouched although it
    // went through a template.
    EXPECT_EQ(shortActionLabel("Bet 40"), "Bet 40");
    EXPECT_EQ(shortActionLabel("Raise to 60"), "Raised 60");
}

// The places 1, 2 and 3 have keys of their own, while 4, 11 and even 0 go through the shared
// "%lldth" template.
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

// German: a seat's badge says what the seat did in the participle ("GECHECKT"), never the
// button's verb ("CHECKEN"), and the log words an action as a sentence, the player's own seat
// in the second person ("Sam checkt", "Du checkst").
TEST(GermanTableTexts, BadgesAndLogLinesSayWhatTheSeatDid)
{
    // This has to come before the rows below are built, because their button texts are looked up
    // at that moment.
    Localizer::shared().setLanguage("de", parlorix::testing::languageTable("de"));
    struct Case {
        const char* action;
        std::string button;
        const char* badge;
        const char* line;
        const char* ownLine;
    };
    // The button texts receive an amount that is already written out, such as "4.000". The badge
    // and the log line start from the plain 4000 and must put in the German point themselves.
    const Case cases[] = {
        {"Fold", tr("Fold"), "Gepasst", "Sam passt", "Du passt"},
        {"Check", tr("Check"), "Gecheckt", "Sam checkt", "Du checkst"},
        {"Call 20", trf("Call %@", {std::string("20")}), "Mitgegangen 20", "Sam geht mit 20 mit", "Du gehst mit 20 mit"},
        {"Bet 4000", trf("Bet %@", {std::string("4.000")}), "Gesetzt 4.000", "Sam setzt 4.000", "Du setzt 4.000"},
        {"Raise to 60", trf("Raise %@", {std::string("60")}), "Erhöht 60", "Sam erhöht auf 60", "Du erhöhst auf 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Guards against a badge that merely repeats the button's words.
        EXPECT_NE(shortActionLabel(c.action), c.button);
        EXPECT_EQ(shortActionLabel(c.action), c.badge);
        EXPECT_EQ(actionLogLine("Sam", c.action), c.line);
        // The translated "You" is what selects the second-person sentence; any other name gets the
        // third person.
        EXPECT_EQ(actionLogLine(tr("You"), c.action), c.ownLine);
    }
    // Stay or Fold's seat says it the same way.
    EXPECT_EQ(tr("Stayed"), "Geblieben");
    EXPECT_NE(tr("Stayed"), tr("Stay"));
    // This test has no fixture to restore the language, so it does so itself.
    Localizer::shared().setLanguage("en", {});
}
