// The real session's log through the effects model: no board card leaks during a reveal, in
// any language.
#include "fx_support.hpp"
#include "table_fixture.hpp"

#include "core/localizer.hpp"
#include "table/table_fx_model.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

// Puts a table into the shared localizer for as long as the object lives. The destructor goes back
// to "en" with an empty table, also when a failed ASSERT leaves the test early, so no translation
// reaches later tests.
struct Language {
    explicit Language(Localizer::Table table) { Localizer::shared().setLanguage("xx", std::move(table)); }
    ~Language() { Localizer::shared().setLanguage("en", {}); }
};

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::string word;
    // The added space closes the last word, and runs of spaces give no empty words: " Ah Kd"
    // becomes {"Ah", "Kd"}.
    for (char ch : text + " ") {
        if (ch == ' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    return out;
}

} // namespace

TEST(TableFXSession, StreetLinesCarryTheWholeBoardAndStayHiddenUntilRevealed)
{
    for (const bool translated : {false, true}) {
        // Declared before the session, so the language is in place for its first log line and is
        // reset only after the session is gone.
        std::optional<Language> language;
        if (translated) language.emplace(Localizer::Table{{"Flop", "Le flop"}, {"Turn", "Le tournant"}, {"River", "La rivière"}});
        TableFixture f;
        RecordingSound sound;
        auto s = TableSession::create(f.scheduler, GameMode::cash(3),
                                      {TableFixture::me("Ann", 1000), TableFixture::bot("Bo", 1000),
                                       TableFixture::bot("Cy", 1000)},
                                      false, 5, f.services());
        TableFXModel fx(f.scheduler);
        int checkedLines = 0;
        // Holds one state fixed and reads it through the model three times, 0.1 s apart, so a line
        // that appears too early within the reveal is caught. An ASSERT in here leaves only this
        // lambda, not the test.
        auto look = [&] {
            const TableState st = s->stateForViewer(0);
            fx.update(st, SettingsStore::Speed::normal);
            for (int i = 0; i < 3; ++i) {
                const TableState shown = fx.shown(st);
                for (const std::string& line : shown.log) {
                    if (!line.starts_with("\u2014 ")) continue;
                    const auto colon = line.find(':');
                    ASSERT_NE(colon, std::string::npos) << line;
                    const auto cards = words(line.substr(colon + 1));
                    // The whole board so far, and never more than the table shows.
                    ASSERT_LE(cards.size(), shown.board.size()) << line;
                    for (std::size_t k = 0; k < cards.size(); ++k) EXPECT_EQ(cards[k], st.board[k].label());
                    ++checkedLines;
                }
                f.scheduler.advance(0.1);
            }
        };
        s->start();
        look();
        // Everyone checks or calls down to the showdown, one action at a time.
        for (int guard = 0; guard < 40 && s->hand && !s->hand->result; ++guard) {
            if (!s->hand->toAct) {
                f.scheduler.advance(0.5);
                look();
                continue;
            }
            const auto o = *s->hand->options();
            s->applyAction(o.canCheck ? PokerAction::check() : PokerAction::call());
            look();
        }
        ASSERT_TRUE(s->hand && s->hand->result);
        // Without this count, a log with no street lines would pass unchecked.
        EXPECT_GT(checkedLines, 3) << translated;
    }
}
