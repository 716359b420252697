// Texts with values, as the program fills them in each language, next to the sentence a reader
// of that language expects: the values in the right places, the right form for the count, the
// right particle and punctuation.
#include "app/stats_figures.hpp"
#include "core/counted_text.hpp"
#include "core/defaults.hpp"
#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "profile/progress_store.hpp"
#include "profile/rewards_figures.hpp"
#include "table/table_texts.hpp"
#include "support/language_tables.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace parlorix;

namespace {

struct Filled {
    std::string xpLine;      // 1,500 XP, 250 to go to level 8
    std::string unlocked;    // the level-up toast's line after 700 XP
    std::string raise;       // a raise to 60 in the log
    std::string folded;      // the folded seat's badge, before capitals
    std::string oneHand;     // the record pill after one hand, none won
    std::string twoHands;    // after two hands, one won
    std::string ownPlace;    // the player's own seat out in 5th place
    std::string otherPlace;  // another seat out in 5th place
    friend bool operator==(const Filled&, const Filled&) = default;
};

void PrintTo(const Filled& f, std::ostream* os)
{
    *os << "\n  " << f.xpLine << "\n  " << f.unlocked << "\n  " << f.raise << "\n  " << f.folded << "\n  "
        << f.oneHand << "\n  " << f.twoHands << "\n  " << f.ownPlace << "\n  " << f.otherPlace;
}

Filled fill()
{
    const auto grouped = [](std::int64_t n) { return groupedNumber(n); };
    Filled f;
    MemoryDefaults levelled;
    ProgressStore progress(levelled);
    auto data = progress.data();
    data.xp = 1500;
    progress.setData(data);
    f.xpLine = rewardsFigures(progress, grouped).xpLine;

    MemoryDefaults fresh;
    ProgressStore rising(fresh);
    rising.addXP(700);
    f.unlocked = rising.toasts().empty() ? "" : rising.toasts().front().subtitle;

    f.raise = actionLogLine("Ana", "Raise to 60");
    f.folded = shortActionLabel("Fold");
    PlayerStats stats;
    stats.handsPlayed = 1;
    f.oneHand = recordPill(stats, grouped);
    stats.handsPlayed = 2;
    stats.handsWon = 1;
    f.twoHands = recordPill(stats, grouped);
    f.ownPlace = placeLine(tr("You"), 5);
    f.otherPlace = placeLine("Ana", 5);
    return f;
}

} // namespace

TEST(FilledTexts, EveryLanguageReadsAsItsReadersWriteIt)
{
    // "\u202F" is the narrow no-break space French sets in amounts, before : ; ! ? and before
    // %; German and Spanish set a no-break space ("\u00A0") before %.
    const std::map<std::string, Filled> expected = {
        {"en", {"1,500 XP in all · 250 to level 8",
                "Yellow belt · unlocked Burgundy felt, Midnight cards, Bronze frame, Silver frame", "Ana: Raise to 60",
                "Folded", "1 hand · 0% won", "2 hands · 50% won", "You finish 5th", "Ana finishes 5th"}},
        {"de", {"1.500\u00A0XP insgesamt · noch 250 bis Level 8",
                "Gelbgurt · freigeschaltet: Burgund-Filz, Mitternacht-Karten, Bronze-Rahmen, Silber-Rahmen",
                "Ana erhöht auf 60", "Gepasst", "Hände: 1 · Gewonnen: 0\u00A0%", "Hände: 2 · Gewonnen: 50\u00A0%",
                "Du belegst den 5. Platz", "Ana belegt den 5. Platz"}},
        {"es", {"1500\u00A0XP en total · 250 para el nivel 8",
                "Cinturón amarillo · desbloqueado: Tapete Burdeos, Cartas Medianoche, Marco Bronce, Marco Plata",
                "Ana: Subir a 60", "Retirado", "1 mano · 0\u00A0% ganada", "2 manos · 50\u00A0% ganadas", "Quedas 5.º",
                "Ana queda 5.º"}},
        {"fr", {"1\u202F500\u202FXP au total · 250 avant le niveau 8",
                "Ceinture jaune · débloqué\u202F: Tapis Bordeaux, Cartes Minuit, Cadre Bronze, Cadre Argent",
                "Ana\u202F: Relancer à 60", "Couché", "1 main · 0\u202F% gagnée", "2 mains · 50\u202F% gagnées", "Tu termines 5e",
                "Ana termine 5e"}},
        // The level comes first in Japanese and Korean; the list is joined with 、.
        {"ja", {"累計 1,500 XP · レベル8まであと250",
                "黄帯 · バーガンディのフェルト、ミッドナイトのカード、ブロンズのフレーム、シルバーのフレームを解放",
                "Ana：60にレイズ", "フォールド済み", "1ハンド · 勝率0%", "2ハンド · 勝率50%", "あなたは5位", "Anaは5位"}},
        // 까지 reads right after every number, where 로 / 으로 depends on how the number ends.
        {"ko", {"누적 1,500 XP · 레벨 8까지 250", "노란색 띠 · 버건디 펠트, 미드나잇 카드, 브론즈 프레임, 실버 프레임 해제",
                "Ana: 60까지 레이즈", "폴드함", "1핸드 · 승률 0%", "2핸드 · 승률 50%", "5위로 마쳤어요", "Ana 님 5위"}},
        {"zh-Hans", {"总计 1,500 经验 · 还差 250 升至 8 级", "黄色腰带 · 已解锁 酒红台呢、午夜蓝纸牌、铜头像框、银头像框",
                     "Ana：加注到 60", "已弃牌", "1 手 · 胜率 0%", "2 手 · 胜率 50%", "你获得第 5 名", "Ana 获得第 5 名"}},
        {"zh-Hant", {"總計 1,500 經驗 · 還差 250 升至 8 級", "黃色腰帶 · 已解鎖 酒紅絨布、午夜藍紙牌、銅頭像框、銀頭像框",
                     "Ana：加注到 60", "已蓋牌", "1 手 · 勝率 0%", "2 手 · 勝率 50%", "你獲得第 5 名", "Ana 獲得第 5 名"}},
    };
    for (const auto& [code, want] : expected) {
        SCOPED_TRACE(code);
        Localizer::shared().setLanguage(code, code == "en" ? Localizer::Table{} : parlorix::testing::languageTable(code));
        EXPECT_EQ(fill(), want);
    }
    Localizer::shared().setLanguage("en", {});
}

// The count picks the form by the language's own rule, and a list is joined as it writes lists.
TEST(FilledTexts, CountedFormsAndLists)
{
    struct Case {
        const char* code;
        long long zero, one, two; // 1 when the singular form is taken
    };
    for (const Case c : {Case{"en", 0, 1, 0}, Case{"de", 0, 1, 0}, Case{"es", 0, 1, 0}, Case{"fr", 1, 1, 0},
                         Case{"ja", 0, 0, 0}, Case{"ko", 0, 0, 0}, Case{"zh-Hans", 0, 0, 0}, Case{"zh-Hant", 0, 0, 0}}) {
        EXPECT_EQ(takesSingular(c.code, 0), c.zero == 1) << c.code;
        EXPECT_EQ(takesSingular(c.code, 1), c.one == 1) << c.code;
        EXPECT_EQ(takesSingular(c.code, 2), c.two == 1) << c.code;
    }
    Localizer::shared().setLanguage("fr", parlorix::testing::languageTable("fr"));
    EXPECT_EQ(trn(0, "%lld card in the shoe", "%lld cards in the shoe", {0LL}), "0 carte dans le sabot");
    EXPECT_EQ(trn(3, "%lld card in the shoe", "%lld cards in the shoe", {3LL}), "3 cartes dans le sabot");
    EXPECT_EQ(listText({"a", "b", "c"}), "a, b, c");
    Localizer::shared().setLanguage("ja", parlorix::testing::languageTable("ja"));
    EXPECT_EQ(listText({"a", "b", "c"}), "a\u3001b\u3001c");
    EXPECT_EQ(listText({}), "");
    Localizer::shared().setLanguage("en", {});
    EXPECT_EQ(trn(1, "%lld card in the shoe", "%lld cards in the shoe", {1LL}), "1 card in the shoe");
}
