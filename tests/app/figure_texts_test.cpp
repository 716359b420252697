// Figures as they reach the player, on a screen or in the hand copied as text: every amount
// and count grouped as the language groups digits, a negative one with the true minus sign, a
// percentage written as the language writes it ("52%", "52 %"). Each screen's figures are
// filled with large and negative values in every language and read back by one scanner.
#include "app/stats_figures.hpp"
#include "core/counted_text.hpp"
#include "core/defaults.hpp"
#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "core/utf8.hpp"
#include "history/hand_record.hpp"
#include "history/play_style.hpp"
#include "poker/hand_value.hpp"
#include "profile/card_game_store.hpp"
#include "table/table_texts.hpp"
#include "support/language_tables.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

using namespace parlorix;

namespace {

const std::vector<std::string> kLanguages = {"en", "de", "es", "fr", "ja", "ko", "zh-Hans", "zh-Hant"};

void useLanguage(const std::string& code)
{
    Localizer::shared().setLanguage(code, code == "en" ? Localizer::Table{} : parlorix::testing::languageTable(code));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What is wrong with the figures of a text shown in `code`, as a reader of that language sees
// it; empty when nothing is.
std::vector<std::string> figureFaults(const std::string& text, const std::string& code)
{
    std::vector<std::string> faults;
    const DigitGrouping grouping = digitGrouping(code);
    const std::string space(unitSpace(code));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i]) || (i > 0 && isDigit(text[i - 1]))) continue;
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end])) ++end;
        // A hyphen before a number that stands alone is a minus sign written wrong ("-1200");
        // between two words or ranks ("A-K-Q-J-10") it is a hyphen.
        if (i > 0 && text[i - 1] == '-' && (i == 1 || text[i - 2] == ' ' || text[i - 2] == '(')) {
            faults.push_back("hyphen for minus: " + text);
        }
        // A run of digits the language would group, not followed by its separator's groups.
        const bool groupedAfter = text.compare(end, grouping.separator.size(), grouping.separator) == 0 &&
                                  end + grouping.separator.size() < text.size() &&
                                  isDigit(text[end + grouping.separator.size()]);
        const bool decimal = end < text.size() && (text[end] == '.' || text[end] == ',') && end + 1 < text.size() &&
                             isDigit(text[end + 1]) && !groupedAfter;
        const bool groupedBefore = i >= grouping.separator.size() + 1 &&
                                   text.compare(i - grouping.separator.size(), grouping.separator.size(), grouping.separator) == 0 &&
                                   isDigit(text[i - grouping.separator.size() - 1]);
        if (!groupedBefore && !decimal && static_cast<int>(end - i) >= grouping.minimumDigits) {
            faults.push_back("ungrouped " + text.substr(i, end - i) + ": " + text);
        }
        // A percentage: the language's own space (or none) between the number and the sign.
        std::size_t at = end;
        while (at < text.size() && !isDigit(text[at]) && text[at] != '%' && at - end <= space.size()) ++at;
        if (at < text.size() && text[at] == '%' && text.substr(end, at - end) != space) {
            faults.push_back("percent sign placed wrong: " + text);
        }
        i = end - 1;
    }
    return faults;
}

std::string allFaults(const std::vector<std::string>& texts, const std::string& code)
{
    std::string out;
    for (const std::string& text : texts) {
        for (const std::string& fault : figureFaults(text, code)) out += "\n  " + fault;
    }
    return out;
}

} // namespace

// The scanner itself, on texts a reader would and would not accept.
TEST(FigureTexts, ScannerTellsLocalFiguresFromRawOnes)
{
    struct Case {
        const char* code;
        std::string text;
        bool fine;
    };
    const std::string minus = "\u2212";
    const Case cases[] = {
        {"en", "2,100", true},           {"en", "2100", false},
        {"en", "-1,200 pts", false},     {"en", minus + "1,200 pts", true},
        {"en", "52%", true},             {"en", "52 %", false},
        {"en", "A-K-Q-J-10", true},      {"en", "hands 10\u201320", true},
        {"en", "1.5", true},             {"de", "1.500", true},
        {"de", "15000", false},          {"de", "52\u00A0%", true},
        {"de", "52%", false},            {"es", "1500", true},
        {"es", "15000", false},          {"fr", "1\u202F500", true},
        {"fr", "52\u202F%", true},       {"fr", "52 %", false},
        {"ja", "勝率52%", true},        {"ja", "12,345点", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(figureFaults(c.text, c.code).empty(), c.fine) << c.code << ": " << c.text;
    }
}

// Stats › every section, with thousands of hands, a loss in points and a long stretch of play.
TEST(FigureTexts, StatisticsShowEveryFigureAsTheLanguageWritesIt)
{
    PlayerStats stats;
    stats.handsPlayed = 2100;
    stats.handsWon = 1234;
    stats.biggestPot = 15000;
    stats.tournamentsPlayed = 1200;
    stats.tournamentsWon = 15;
    stats.bestPlace = 1;
    stats.bestPlacePlayers = 6;
    MemoryDefaults defaults;
    CardGameStore cards(defaults);
    for (CardGameKind kind : kAllCardGameKinds) cards.setRecord(kind, {21000, 12000, -1200, 400});
    cards.setRecord(CardGameKind::blackjack, {2100, 1000, 12500, 40});
    PlayStyle style;
    style.hands = 1500;
    style.vpip = 0.52;
    style.pfr = 0.2;
    style.sawFlop = 0.4;
    style.wonAtShowdown = 0.5;
    style.showdowns = 1100;
    style.aggression = 1.5;
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        useLanguage(code);
        std::vector<std::string> shown;
        for (const FigureSection& section : statsFigures(stats, cards, style, groupedNumber)) {
            for (const FigureRow& row : section.rows) shown.push_back(row.value);
        }
        shown.push_back(recordPill(stats, groupedNumber));
        EXPECT_EQ(allFaults(shown, code), "");
        // Points lost read with the minus sign, grouped where the language groups four digits.
        const std::string lost = groupedNumber(-1200);
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::string& s) { return s.find(lost) != std::string::npos; }))
            << lost;
    }
    useLanguage("en");
    const auto rows = statsFigures(stats, cards, style, groupedNumber);
    EXPECT_EQ(rows[0].rows[1].value, "1,234  (59%)");
    EXPECT_EQ(rows[1].rows[4].value, "1.5");
    useLanguage("de");
    EXPECT_EQ(statsFigures(stats, cards, style, groupedNumber)[1].rows[4].value, "1,5");
    useLanguage("en");
}

// The hand copied as text to share it: its blinds, pot and result as the language writes them.
TEST(FigureTexts, CopiedHandWritesAmountsAsTheLanguageWritesThem)
{
    HandRecord won;
    won.handNumber = 1204;
    won.modeTitle = "Cash Table \u00B7 6 seats";
    won.smallBlind = 1000;
    won.bigBlind = 2000;
    won.won = true;
    won.net = 12500;
    won.pot = 25000;
    HandRecord lost = won;
    lost.won = false;
    lost.net = -12500;
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE(code);
        useLanguage(code);
        EXPECT_EQ(allFaults({shareText(won), shareText(lost)}, code), "");
        EXPECT_NE(shareText(won).find(groupedNumber(25000)), std::string::npos) << shareText(won);
    }
    useLanguage("en");
    EXPECT_NE(shareText(won).find("I won 12,500 (pot 25,000)"), std::string::npos) << shareText(won);
}

// A figure filled into any looked-up text takes the language's form, whatever the text.
TEST(FigureTexts, NumbersFilledIntoTextsAreGroupedWithTheMinusSign)
{
    useLanguage("de");
    EXPECT_EQ(trf("You: Raise to %lld", {15000LL}), "Du erhöhst auf 15.000");
    useLanguage("fr");
    EXPECT_EQ(percentText(52), "52\u202F%");
    useLanguage("es");
    EXPECT_EQ(trf("Score %lld", {-1500LL}), tr("Score %lld").substr(0, tr("Score %lld").find('%')) + "\u22121500");
    EXPECT_EQ(percentText(-3), "\u22123\u00A0%");
    useLanguage("ja");
    EXPECT_EQ(percentText(52), "52%");
    useLanguage("en");
    EXPECT_EQ(trf("Score %lld", {-1500LL}), "Score \u22121,500");
    // Sentences follow one another after a space, or none where the language writes none.
    EXPECT_EQ(sentencesText({"One.", "Two."}), "One. Two.");
    useLanguage("zh-Hans");
    EXPECT_EQ(sentencesText({"一。", "二。"}), "一。二。");
    useLanguage("en");
}

// The values that a text takes are put into it and read as a whole: no particle doubled where
// the value ends with the particle the text puts after it ("幸運を" + "を送る").
TEST(FigureTexts, NoParticleIsDoubledWhereAValueIsFilledIn)
{
    std::vector<std::string> phrases;
    const auto handNames = [] {
        std::vector<std::string> names;
        for (int category = 0; category <= 8; ++category) {
            for (int rank = 2; rank <= 14; ++rank) {
                const int ranks[] = {rank, rank == 2 ? 3 : 2};
                names.push_back(HandValue::localizedName(
                    makeScore(static_cast<HandCategory>(category), std::span<const int>(ranks, 2))));
            }
        }
        return names;
    };
    // The texts each set of values goes into.
    const std::vector<std::string> emoteTexts = {"Send %@", "Says %@"};
    const std::vector<std::string> handTexts = {"%@ wins %lld with %@", "You win %lld with %@"};
    const std::vector<std::string> particles = {"を", "が", "に", "で", "は", "と", "の", "へ", "も",
                                                "을", "를", "이", "가", "은", "는", "로", "으로", "에"};
    for (const std::string code : {"ja", "ko"}) {
        SCOPED_TRACE(code);
        useLanguage(code);
        phrases.clear();
        for (const Emote& e : Emote::all()) {
            if (e.isPhrase) phrases.push_back(Emote::text(e.code));
        }
        // Each text with the values the program fills into it.
        const auto check = [&](const std::vector<std::string>& texts, const std::vector<std::string>& values) {
            for (const std::string& key : texts) {
                for (const std::string& value : values) {
                    const std::string filled = key == "You win %lld with %@" ? trf(key, {1500LL, value})
                                               : key.find("%lld") != std::string::npos
                                                   ? trf(key, {std::string("Ana"), 1500LL, value})
                                                   : trf(key, {value});
                    for (const std::string& p : particles) {
                        EXPECT_EQ(filled.find(p + p), std::string::npos) << filled;
                    }
                }
            }
        };
        check(emoteTexts, phrases);
        check(handTexts, handNames());
    }
    // Korean hand names all end in a vowel, so the winner's line says 로, never "(으)로".
    useLanguage("ko");
    for (const std::string& name : handNames()) {
        const std::u32string wide = utf8::decode(name);
        ASSERT_FALSE(wide.empty());
        const char32_t last = wide.back();
        const bool hangul = last >= 0xAC00 && last <= 0xD7A3;
        // A final consonant other than ㄹ would want 으로.
        const int finalConsonant = hangul ? static_cast<int>((last - 0xAC00) % 28) : -1;
        EXPECT_TRUE(hangul && (finalConsonant == 0 || finalConsonant == 8)) << name;
    }
    useLanguage("en");
}
