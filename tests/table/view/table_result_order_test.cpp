// The table tells a hand's result, and what was played on a street, only once the board card
// it follows is face up: played and watched turbo sit-and-gos on virtual time, looked at in
// every instant something on the table changes, through the effects model, the stage model,
// the screen's bridge, the sounds, the progress toasts and the hand history.
#include "../table_fixture.hpp"

#include "history/hand_history_store.hpp"
#include "history/hand_recorder.hpp"
#include "play/watch_play.hpp"
#include "sound/sound_output.hpp"
#include "support/screen_test.hpp"
#include "table/seat_look.hpp"
#include "table/table_fx_events.hpp"
#include "table/view/table_screen_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace parlorix {
namespace {

using testing::TableFixture;
using Phase = TableSession::Phase;

struct Tally {
    int heldResults = 0;    // instants in which a settled hand waited for its board
    int heldTurns = 0;      // instants in which the player's turn waited for a board card
    int heldStreetPlay = 0; // instants in which play on a street waited for its card
    int heldWatchBar = 0;   // instants in which the watch bar was pressable with a card face down
    int replayed = 0;       // instants in which pictures that waited for a card were still following it
    int bigPots = 0;        // big pots whose dealer line no later event replaces
    int bigPotLines = 0;    // those the dealer said
    int toasts = 0;         // toasts that came up
    int chimes = 0;         // and the chimes that came with them
    int recorded = 0;       // hands the history kept
    QVariant playersLeft;   // the tournament sheet's count when the board was last all up
};

// What the table was told, in order, and the action sounds it made.
struct Witness : SoundOutput {
    std::vector<TableState> pictures;
    std::vector<std::size_t> actions; // the actions told up to each picture
    std::vector<TimePoint> came;      // when each picture came
    std::optional<std::size_t> onShow; // the picture presented at the last look
    std::size_t handStart = 0;        // the first picture of the newest hand
    std::set<std::int64_t> seqs;
    int actionCues = 0;
    void told(const TableState& p, TimePoint now)
    {
        came.push_back(now);
        // A watched table starts over at hand 1 when its game ends.
        if (pictures.empty() || pictures.back().handNumber != p.handNumber) handStart = pictures.size();
        if (p.action) seqs.insert(p.action->seq);
        pictures.push_back(p);
        actions.push_back(seqs.size());
    }
    void play(SoundCue cue, double delay, double volume) override
    {
        // Fold, check, call, bet or raise, all-in: each said at once (tips ring softer, the blinds later).
        const bool action = cue == SoundCue::fold || cue == SoundCue::check || cue == SoundCue::allIn ||
                            cue == SoundCue::chip || (cue == SoundCue::chips && volume == 1.0);
        if (action && delay == 0) ++actionCues;
    }
    void haptic(int) override {}
};

bool tellsTheResult(const QString& line)
{
    return line.contains(QLatin1String(" wins ")) || line.contains(QLatin1String(" finishes "));
}

struct Table {
    TableFixture& f;
    TableSession& s;
    TableScreenModel& model;
    Witness& witness;
    const HandHistoryStore* history = nullptr; // the seated player's kept hands
};

// The picture the table should present: the first of this hand that brings a board card still
// face down (what came after it waits for the card), else the newest.
std::size_t pictureOnShow(const Witness& w, std::int64_t shownBoard)
{
    for (std::size_t i = w.handStart; i < w.pictures.size(); ++i) {
        if (static_cast<std::int64_t>(w.pictures[i].board.size()) > shownBoard) return i;
    }
    return w.pictures.size() - 1;
}

// What the player sees in this instant: while a board card is face down, nothing that happened
// after it was dealt, and the watch bar takes clicks whatever the table is doing.
void look(Table& t, Tally& tally, const std::string& where)
{
    const TableFXModel& fx = t.model.fx();
    if (!fx.last() || t.witness.pictures.empty()) return;
    const TableState& st = *fx.last();
    const bool pending = fx.boardPending();
    const QVariantMap view = t.model.view();
    const bool watched = view.value(QStringLiteral("watched")).toBool();
    const bool held = t.model.effects().value(QStringLiteral("held")).toBool();
    if (watched) {
        EXPECT_EQ(view.value(QStringLiteral("area")).toString(), QStringLiteral("watchBar")) << where;
        EXPECT_FALSE(held) << where;
        if (pending) ++tally.heldWatchBar;
    } else {
        EXPECT_EQ(held, pending || fx.dealing()) << where;
    }
    const bool turning = fx.presented() && fx.shownBoard() < static_cast<std::int64_t>(fx.presented()->board.size());
    std::size_t onShow = pictureOnShow(t.witness, fx.shownBoard());
    if (pending && !turning) {
        // The card is up and what waited for it follows, one picture after another, in order.
        ++tally.replayed;
        const std::size_t from = std::max(t.witness.handStart, t.witness.onShow.value_or(0));
        onShow = from;
        while (onShow < t.witness.pictures.size() && !(t.witness.pictures[onShow] == *fx.presented())) ++onShow;
        ASSERT_LT(onShow, t.witness.pictures.size() - 1) << where << ": not a waiting picture";
    }
    // Pictures of a hand that came apart are shown apart: their moves and sounds do not come
    // together.
    if (const auto before = t.witness.onShow; before && *before >= t.witness.handStart && onShow > *before + 1) {
        EXPECT_EQ(t.witness.came[*before + 1], t.witness.came[onShow])
            << where << ": pictures that came apart were shown together";
    }
    t.witness.onShow = onShow;
    // Every action sound belongs to a picture the table shows.
    EXPECT_LE(static_cast<std::size_t>(t.witness.actionCues), t.witness.actions[onShow]) << where;
    const QVariant playersLeft = t.model.tournamentInfo().value(QStringLiteral("playersLeft"));
    if (!pending) {
        EXPECT_EQ(onShow, t.witness.pictures.size() - 1) << where;
        tally.playersLeft = playersLeft;
        return;
    }
    SCOPED_TRACE(where + " hand " + std::to_string(st.handNumber) + " at " + std::to_string(toSeconds(fx.now())));
    if (!st.banner.empty()) ++tally.heldResults;
    const TableState& ref = t.witness.pictures[onShow];
    ASSERT_TRUE(fx.presented());
    EXPECT_EQ(*fx.presented(), ref);
    if (t.witness.actions.back() > t.witness.actions[onShow]) ++tally.heldStreetPlay;

    const TableStageModel& stage = *t.model.stage();
    EXPECT_TRUE(stage.banner().isEmpty());
    EXPECT_TRUE(stage.highlightKey().isEmpty());
    EXPECT_FALSE(stage.celebration().value(QStringLiteral("present")).toBool());
    const TableState shownRef = fx.shown(ref);
    const TableState* before = onShow > 0 ? &t.witness.pictures[onShow - 1] : nullptr;
    const QVariantList seats = stage.seats();
    ASSERT_EQ(static_cast<std::size_t>(seats.size()), ref.seats.size());
    for (qsizetype i = 0; i < seats.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QVariantMap seat = seats[i].toMap();
        EXPECT_FALSE(seat.value(QStringLiteral("isWinner")).toBool()) << i;
        EXPECT_EQ(seat.value(QStringLiteral("won")).toLongLong(), 0) << i;
        const SeatInfo& real = ref.seats[k];
        EXPECT_EQ(seat.value(QStringLiteral("stack")).toLongLong(), real.stack - real.won) << i;
        // Chips and badges as they stood when the card came.
        EXPECT_EQ(seat.value(QStringLiteral("bet")).toLongLong(), real.bet) << i;
        const double unit = seat.value(QStringLiteral("unit")).toDouble();
        EXPECT_EQ(seat.value(QStringLiteral("badgeText")).toString().toStdString(),
                  SeatLook::of(shownRef, k, unit, 45).badgeText)
            << i;
        // Another seat's faces show only if they were up before the card came.
        if (ref.mySeat && *ref.mySeat == static_cast<std::int64_t>(i)) continue;
        const bool upBefore = before && k < before->seats.size() && before->seats[k].cards;
        bool faceUp = false;
        for (const QVariant& card : seat.value(QStringLiteral("cards")).toList()) {
            faceUp = faceUp || !card.toMap().value(QStringLiteral("faceDown")).toBool();
        }
        EXPECT_TRUE(!faceUp || upBefore) << i;
    }
    EXPECT_NE(view.value(QStringLiteral("area")).toString(), QStringLiteral("endPanel"));
    EXPECT_FALSE(view.contains(QStringLiteral("panel")));
    EXPECT_NE(view.value(QStringLiteral("phase")).toString(), QStringLiteral("Hand complete"));
    EXPECT_NE(view.value(QStringLiteral("phase")).toString(), QStringLiteral("Game over"));
    // This hand's lines, from the one that opens it.
    const QStringList log = t.model.logLines();
    auto from = log.end();
    while (from != log.begin() && !(from - 1)->startsWith(QLatin1String("Hand "))) --from;
    EXPECT_NE(from, log.begin()) << log.join('\n').toStdString();
    EXPECT_TRUE(std::none_of(from, log.end(), tellsTheResult)) << log.join('\n').toStdString();
    EXPECT_NE(fx.dealerLine(), std::optional<std::string>("What a pot!"));
    EXPECT_EQ(playersLeft, tally.playersLeft);
    // The history's Hands tab does not list the hand yet.
    if (t.history) {
        for (const HandRecord& r : t.history->records()) EXPECT_NE(r.handNumber, ref.handNumber);
    }

    if (t.s.phase().kind == Phase::Case::humanTurn) {
        // The player's keys wait for the card, as the buttons do.
        ++tally.heldTurns;
        const auto stateBefore = t.s.state();
        EXPECT_FALSE(t.model.key(QStringLiteral("c"), false, true, false));
        EXPECT_FALSE(t.model.key(QStringLiteral("f"), false, true, false));
        EXPECT_EQ(t.s.phase().kind, Phase::Case::humanTurn);
        EXPECT_EQ(t.s.state(), stateBefore);
    }
}

// Plays a table to its end, stepping from one due task to the next: every instant in which
// something on the table can change.
void playThrough(Table& t, Tally& tally, const std::string& where)
{
    TableFixture& f = t.f;
    TableSession& s = t.s;
    TableScreenModel& model = t.model;
    setSoundOutput(&t.witness);
    ScopedConnection pictures = s.changed.connect([&] { t.witness.told(s.state(), f.scheduler.now()); });
    // A toast and its chime come only once the table shows the result they follow from.
    int toastsHere = 0;
    ScopedConnection toasts = f.progress.toastsChanged.connect([&] {
        EXPECT_FALSE(model.fx().boardPending()) << where;
        EXPECT_TRUE(s.state().banner.empty() || !model.stage()->banner().isEmpty()) << where;
        ++toastsHere;
        ++tally.toasts;
    });
    f.progress.onCelebrate = [&](ProgressToast::Kind) {
        EXPECT_FALSE(model.fx().boardPending()) << where;
        ++tally.chimes;
    };
    model.show();
    std::optional<TableState> seen;
    bool bigPotOpen = false;
    for (int guard = 0; guard < 2000000 && s.phase().kind != Phase::Case::gameOver; ++guard) {
        if (s.phase().kind == Phase::Case::humanTurn && !model.effects().value(QStringLiteral("held")).toBool()) {
            // A calling station: many all-ins, so many boards run out with the result.
            model.key(QStringLiteral("c"), false, true, false);
            look(t, tally, where);
        }
        const TimePoint now = f.scheduler.now();
        const TimePoint step = now + std::chrono::milliseconds(500);
        const auto due = f.scheduler.nextDue();
        f.scheduler.advance(std::max(Duration::zero(), (due && *due < step ? *due : step) - now));
        look(t, tally, where);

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
    for (const TimePoint end = f.scheduler.now() + std::chrono::seconds(2); f.scheduler.now() < end;) {
        const auto due = f.scheduler.nextDue();
        f.scheduler.advance(std::max(Duration::zero(), (due && *due < end ? *due : end) - f.scheduler.now()));
        look(t, tally, where);
    }
    EXPECT_FALSE(model.fx().boardPending());
    if (!model.view().value(QStringLiteral("watched")).toBool()) {
        EXPECT_EQ(model.view().value(QStringLiteral("area")).toString(), QStringLiteral("endPanel")) << where;
        // Every toast came up, once.
        EXPECT_EQ(toastsHere, static_cast<int>(f.progress.toasts().size()));
    }
    if (t.history) tally.recorded += static_cast<int>(t.history->records().size());
    model.hide();
    f.progress.onCelebrate = nullptr;
    setSoundOutput(nullptr);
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
            HandHistoryStore history(f.scheduler, std::nullopt);
            HandRecorder recorder(history);
            TableScreenModel::Extras extras;
            extras.record = [&](const TableState& st) { recorder.observe(st); };
            extras.progress = &f.progress;
            TableScreenModel model(*s, f.scheduler, f.settings, QStringLiteral("Leave?"), extras);
            Witness witness;
            Table t{f, *s, model, witness, &history};
            playThrough(t, tally,
                        "seated, pace " + std::to_string(static_cast<int>(speed)) + ", seed " + std::to_string(seed));
        }
    }
    // The cases this is about did come up.
    EXPECT_GT(tally.heldResults, 0);
    EXPECT_GT(tally.heldTurns, 0);
    EXPECT_GT(tally.heldStreetPlay, 0);
    EXPECT_GT(tally.bigPots, 0);
    EXPECT_EQ(tally.bigPotLines, tally.bigPots);
    EXPECT_GT(tally.toasts, 0);
    EXPECT_EQ(tally.chimes, tally.toasts);
    EXPECT_GT(tally.recorded, 0);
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
            Witness witness;
            Table t{f, *s, model, witness};
            playThrough(t, tally, "watched, speed " + WatchPlay::label(speed) + ", seed " + std::to_string(seed));
        }
    }
    EXPECT_GT(tally.heldResults, 0);
    EXPECT_GT(tally.heldStreetPlay, 0);
    EXPECT_GT(tally.heldWatchBar, 0);
    EXPECT_GT(tally.replayed, 0);
    EXPECT_GT(tally.bigPots, 0);
    EXPECT_EQ(tally.bigPotLines, tally.bigPots);
}

} // namespace
} // namespace parlorix
