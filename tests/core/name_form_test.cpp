#include "core/name_form.hpp"

#include <gtest/gtest.h>

namespace parlorix {
namespace {

TEST(NameForm, CleaningDropsWhatShowsNothingAndKeepsWhatShapesACharacter)
{
    struct Case {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        // Invisible, format and direction characters go.
        {"Ana\u200B", "Ana"},
        {"\u2066Ana\u2069", "Ana"},
        {"Ana\u00AD", "Ana"},
        {"\u202EanA", "anA"},
        {"A\u200Dn\u200Ca\u2060\uFEFF\u034F", "Ana"},
        {"\u200E\u200F\u061CAna\u180E", "Ana"},
        {"Ana\uFE0F", "Ana"},
        {"Ana\U000E0041", "Ana"},
        // Blanks and control characters become one space; none at the ends.
        {"  Ana \t\n Bo\u3000\u2800", "Ana Bo"},
        {"line\nbreak\x7f", "line break"},
        {"\u3164\u115F", ""},
        // Honest names stay as they are.
        {"Zoë Ångström", "Zoë Ångström"},
        {"Nguyễn Thị Ánh", "Nguyễn Thị Ánh"},
        {"Jose\u0301", "Jose\u0301"},
        {"山田太郎", "山田太郎"},
        {"김민준", "김민준"},
        {"Ivy \U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", "Ivy \U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
        {"\U0001F3F3\uFE0F\u200D\U0001F308 Sam", "\U0001F3F3\uFE0F\u200D\U0001F308 Sam"},
        {"\U0001F44B\U0001F3FD\u200D", "\U0001F44B\U0001F3FD"},
        {"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F Ewan",
         "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F Ewan"},
        {"#\uFE0F\u20E3 Kay", "#\uFE0F\u20E3 Kay"},
        {"葛\U000E0100城", "葛\U000E0100城"},
        // Persian and Hindi names need their joiners between letters.
        {"مهر\u200Cناز", "مهر\u200Cناز"},
        {"क्\u200Dष", "क्\u200Dष"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanName(c.given, 40), c.shown) << c.given;
    }
}

// Names a peer can choose stay twenty characters as a reader counts them and a few hundred
// bytes, whatever they are made of.
TEST(NameForm, LongNamesStaySmall)
{
    std::string marks = "A";
    for (int i = 0; i < 200'000; ++i) marks += "\u0301";
    std::string chain = "\U0001F468";
    for (int i = 0; i < 100'000; ++i) chain += "\u200D\U0001F469";
    const std::string hundredKilobytes(100'000, 'x');
    std::string hidden(50'000, ' ');
    for (int i = 0; i < 30'000; ++i) hidden += "\u200B";
    hidden += "Bo";
    std::string families;
    for (int i = 0; i < 20; ++i) families += "\U0001F468\u200D\U0001F469\u200D\U0001F467";

    for (const std::string& name : {marks, chain, hundredKilobytes, families}) {
        const std::string cut = cleanName(name, 20);
        EXPECT_FALSE(cut.empty());
        EXPECT_LE(cut.size(), 20 * kNameBytesPerCharacter);
        EXPECT_EQ(cleanName(cut, 20), cut);
    }
    EXPECT_EQ(cleanName(hundredKilobytes, 20), std::string(20, 'x'));
    EXPECT_EQ(cleanName(hidden, 20), "Bo");
    // Joined families are 18 bytes: eight fit the 160 bytes of a 20-character name.
    EXPECT_EQ(cleanName(families, 20), families.substr(0, 8 * 18));
    // A cut between words leaves no blank at the end.
    EXPECT_EQ(cleanName("Annabelle Marguerite Rose", 10), "Annabelle");
    EXPECT_EQ(cleanName("abcdef", 20, 4), "abcd");
}

TEST(NameForm, LookAlikesShareOneForm)
{
    const std::vector<std::pair<std::string, std::string>> alike{
        {"Ana", "ana"},
        {"Ana", "ANA"},
        {"Ana", "\uFF21\uFF4E\uFF41"},      // full-width
        {"Ana", "\u0410na"},                 // Cyrillic A
        {"Ana", "An\u0430"},                 // Cyrillic a
        {"Ana", "Ana\u200B"},
        {"Ana", "\u2066Ana\u2069"},
        {"Ana", "Ana\u00AD"},
        {"Ana", " Ana "},
        {"Ana", "\u202EanA"},
        {"Bill", "BiII"},
        {"Bill", "Bi11"},
        {"Bob", "B0B"},
        {"Kim", "Kirn"},
        {"Paul", "\u0420aul"},               // Cyrillic Er
        {"Ann 2", "ANN  2"},
        {"Straße", "STRASSE"},
    };
    for (const auto& [a, b] : alike) {
        EXPECT_TRUE(sameName(a, b)) << a << " / " << b;
        EXPECT_EQ(nameForm(a), nameForm(b)) << a << " / " << b;
    }
    const std::vector<std::pair<std::string, std::string>> apart{
        {"Ana", "Ann"},
        {"Ana", "Aná"},
        {"Ana", "Anna"},
        {"Ann", "Ann 2"},
        {"山田", "山口"},
        {"Jo", "Jo\U0001F600"},
    };
    for (const auto& [a, b] : apart) {
        EXPECT_FALSE(sameName(a, b)) << a << " / " << b;
    }
}

// Names that differ only in letter case are one name, whatever letters they hold: a capital
// "I" reads as "l" to the look-alike table, and the small "i" must still meet it.
TEST(NameForm, NamesThatDifferOnlyInCaseShareOneForm)
{
    const std::vector<std::vector<std::string>> spellings{
        {"Bill", "BILL", "bill", "bILL"},
        {"Lisa", "LISA", "lisa"},
        {"Iris", "IRIS", "iris", "iRIS"},
        {"Mia", "MIA", "mia"},
        {"Li", "LI", "li", "lI", "Il"},
        {"Ilja", "ILJA"},
        {"Phil", "PHIL"},
        {"\u0422\u043E\u043C", "\u0422\u041E\u041C", "\u0442\u043E\u043C"},     // Cyrillic Tom
        {"\u0399\u03C1\u03B9\u03C2", "\u0399\u03A1\u0399\u03A3"},                 // Greek Iris, final sigma
        {"\u00C9lise", "\u00C9LISE", "\u00E9lise"},
    };
    for (const auto& names : spellings) {
        for (const auto& other : names) {
            EXPECT_EQ(nameForm(names.front()), nameForm(other)) << names.front() << " / " << other;
        }
    }
    // Still apart: other letters, and the same letters with an accent.
    EXPECT_NE(nameForm("Bill"), nameForm("BELL"));
    EXPECT_NE(nameForm("Mia"), nameForm("MIO"));
    EXPECT_NE(nameForm("Lisa"), nameForm("L\u00CDSA"));
}

} // namespace
} // namespace parlorix
