// The table tells a hand's result only once its board is all face up: played and watched turbo
// sit-and-gos on virtual time, looked at in every instant something on the table changes,
// through the effects model, the stage model and the screen's bridge.
#include "../table_fixture.hpp"

#include "play/watch_play.hpp"
#include "support/screen_test.hpp"
#include "table/table_fx_events.hpp"
#include "table/view/table_screen_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace parlorix {
namespace {

using testing::TableFixture;
using Phase = TableSession::Phase;

struct Tally {
    int heldResults = 0; // instants in which a settled hand waited for its board
    int heldTurns = 0;   // instants in which the player's turn waited for a board card
    int bigPots = 0;     // big pots whose dealer line no later event replaces
    int bigPotLines = 0; // those the dealer said
    QVariant playersLeft; // the tournament sheet's count when the board was last all up
};

bool tellsTheResult(const QString& line)
{
    return line.contains(QLatin1String(" wins ")) || line.contains(QLatin1String(" finishes "));
}

// What the player sees in this instant: while a board card is face down, nothing of the result.
void look(TableSession& s, TableScreenModel& model, Tally& tally, const std::string& where)
{
    const TableFXModel& fx = model.fx();
    if (!fx.last()) return;
    const TableState& st = *fx.last();
    const bool pending = fx.boardPending();
    EXPECT_EQ(model.effects().value(QStringLiteral("held")).toBool(), pending || fx.dealing()) << where;
    const QVariant playersLeft = model.tournamentInfo().value(QStringLiteral("playersLeft"));
    if (!pending) {
        tally.playersLeft = playersLeft;
        return;
    }
    SCOPED_TRACE(where + " hand " + std::to_string(st.handNumber) + " at " + std::to_string(toSeconds(fx.now())));
    if (!st.banner.empty()) ++tally.heldResults;

    const TableStageModel& stage = *model.stage();
    EXPECT_TRUE(stage.banner().isEmpty());
    EXPECT_TRUE(stage.highlightKey().isEmpty());
    EXPECT_FALSE(stage.celebration().value(QStringLiteral("present")).toBool());
    const QVariantList seats = stage.seats();
    for (qsizetype i = 0; i < seats.size(); ++i) {
        const QVariantMap seat = seats[i].toMap();
        EXPECT_FALSE(seat.value(QStringLiteral("isWinner")).toBool()) << i;
        EXPECT_EQ(seat.value(QStringLiteral("won")).toLongLong(), 0) << i;
        const SeatInfo& real = st.seats[static_cast<std::size_t>(i)];
        EXPECT_EQ(seat.value(QStringLiteral("stack")).toLongLong(), real.stack - real.won) << i;
    }
    const QVariantMap view = model.view();
    EXPECT_NE(view.value(QStringLiteral("area")).toString(), QStringLiteral("endPanel"));
    EXPECT_FALSE(view.contains(QStringLiteral("panel")));
    EXPECT_NE(view.value(QStringLiteral("phase")).toString(), QStringLiteral("Hand complete"));
    EXPECT_NE(view.value(QStringLiteral("phase")).toString(), QStringLiteral("Game over"));
    // This hand's lines, from the one that opens it.
    const QStringList log = model.logLines();
    auto from = log.end();
    while (from != log.begin() && !(from - 1)->startsWith(QLatin1String("Hand "))) --from;
    EXPECT_NE(from, log.begin()) << log.join('\n').toStdString();
    EXPECT_TRUE(std::none_of(from, log.end(), tellsTheResult)) << log.join('\n').toStdString();
    EXPECT_NE(fx.dealerLine(), std::optional<std::string>("What a pot!"));
    EXPECT_EQ(playersLeft, tally.playersLeft);

    if (s.phase().kind == Phase::Case::humanTurn) {
        // The player's keys wait for the card, as the buttons do.
        ++tally.heldTurns;
        const auto before = s.state();
        EXPECT_FALSE(model.key(QStringLiteral("c"), false, true, false));
        EXPECT_FALSE(model.key(QStringLiteral("f"), false, true, false));
        EXPECT_EQ(s.phase().kind, Phase::Case::humanTurn);
        EXPECT_EQ(s.state(), before);
    }
}

// Plays a table to its end, stepping from one due task to the next: every instant in which
// something on the table can change.
void playThrough(TableFixture& f, TableSession& s, TableScreenModel& model, Tally& tally, const std::string& where)
{
    model.show();
    std::optional<TableState> seen;
    bool bigPotOpen = false;
    for (int guard = 0; guard < 2000000 && s.phase().kind != Phase::Case::gameOver; ++guard) {
        if (s.phase().kind == Phase::Case::humanTurn && !model.effects().value(QStringLiteral("held")).toBool()) {
            // A calling station: many all-ins, so many boards run out with the result.
            model.key(QStringLiteral("c"), false, true, false);
        }
        const TimePoint now = f.scheduler.now();
        const TimePoint step = now + std::chrono::milliseconds(500);
        const auto due = f.scheduler.nextDue();
        f.scheduler.advance(std::max(Duration::zero(), (due && *due < step ? *due : step) - now));
        look(s, model, tally, where);

        // The dealer's word on a big pot is said before the next hand, whatever card came with it.
        const TableState& st = s.state();
        if (!seen || !(*seen == st)) {
            const auto events = FXEvent::diff(seen, st);
            auto has = [&](auto probe) { return std::any_of(events.begin(), events.end(), probe); };
            if (has([](const FXEvent& e) { return e.is<fx::NewHand>(); })) {
                EXPECT_FALSE(bigPotOpen) << where << " hand " << st.handNumber - 1;
                bigPotOpen = false;
            }
            const bool replaced = has([](const FXEvent& e) {
                return e.is<fx::MilestoneReached>() || e.is<fx::TournamentWon>();
            });
            if (has([](const FXEvent& e) { return e.is<fx::HandWon>() && e.get<fx::HandWon>()->big; }) && !replaced) {
                ++tally.bigPots;
                bigPotOpen = true;
            }
            seen = st;
        }
        if (bigPotOpen && model.fx().dealerLine() == std::optional<std::string>("What a pot!")) {
            ++tally.bigPotLines;
            bigPotOpen = false;
        }
    }
    ASSERT_EQ(s.phase().kind, Phase::Case::gameOver) << where;
    // The last picture, once its board is up, tells the end.
    f.scheduler.advance(2.0);
    look(s, model, tally, where);
    EXPECT_FALSE(model.fx().boardPending());
    if (!model.view().value(QStringLiteral("watched")).toBool()) {
        EXPECT_EQ(model.view().value(QStringLiteral("area")).toString(), QStringLiteral("endPanel")) << where;
    }
    model.hide();
}

class TableResultOrder : public ::testing::Test {
protected:
    void SetUp() override { testing::screenApp(); }
};

TEST_F(TableResultOrder, SeatedAtEveryPace)
{
    Tally tally;
    for (const auto speed : {SettingsStore::Speed::slow, SettingsStore::Speed::normal, SettingsStore::Speed::fast}) {
        for (const std::uint64_t seed : {3u, 8u}) {
            TableFixture f;
            f.settings.setSpeed(speed);
            auto s = TableSession::solo(f.scheduler, GameMode::sitAndGo(6, TournamentStructure::turbo), seed,
                                        f.services());
            TableScreenModel model(*s, f.scheduler, f.settings, QStringLiteral("Leave?"));
            playThrough(f, *s, model, tally,
                        "seated, pace " + std::to_string(static_cast<int>(speed)) + ", seed " + std::to_string(seed));
        }
    }
    // The cases this is about did come up.
    EXPECT_GT(tally.heldResults, 0);
    EXPECT_GT(tally.heldTurns, 0);
    EXPECT_GT(tally.bigPots, 0);
    EXPECT_EQ(tally.bigPotLines, tally.bigPots);
}

TEST_F(TableResultOrder, WatchedAtEveryWatchSpeed)
{
    Tally tally;
    for (const auto speed : {WatchPlay::Speed::normal, WatchPlay::Speed::fast, WatchPlay::Speed::turbo}) {
        for (const std::uint64_t seed : {5u, 12u}) {
            TableFixture f;
            const GameMode mode = GameMode::sitAndGo(6, TournamentStructure::turbo);
            std::vector<TableSession::Player> players;
            for (int i = 0; i < 6; ++i) {
                players.push_back(TableFixture::bot("Bot " + std::to_string(i), mode.startingStack()));
            }
            auto s = TableSession::create(f.scheduler, mode, std::move(players), false, seed, f.services());
            auto watch = std::make_shared<WatchPlay>();
            watch->setSpeed(speed);
            s->setWatch(watch);
            TableScreenModel model(*s, f.scheduler, f.settings, QStringLiteral("Leave?"));
            playThrough(f, *s, model, tally,
                        "watched, speed " + WatchPlay::label(speed) + ", seed " + std::to_string(seed));
        }
    }
    EXPECT_GT(tally.heldResults, 0);
    EXPECT_GT(tally.bigPots, 0);
    EXPECT_EQ(tally.bigPotLines, tally.bigPots);
}

} // namespace
} // namespace parlorix
