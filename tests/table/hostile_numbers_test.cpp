// Whole numbers a host sends arrive as any 64-bit value: every picture with the ends of the range
// in its amounts, counts and sequence numbers goes through what a guest does with a picture (the
// effects, the remote table's records, the status lines, the raise control, the panels, the
// seats), and nothing wraps. Run under UndefinedBehaviorSanitizer, any overflow is a report.
#include "fx_support.hpp"

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "net/loopback_hub.hpp"
#include "net/net_message.hpp"
#include "net/wire_fixtures.hpp"
#include "profile/progress_store.hpp"
#include "profile/stats_store.hpp"
#include "table/counting_text.hpp"
#include "table/end_panel.hpp"
#include "table/hosting/nearby_texts.hpp"
#include "table/hosting/remote_table.hpp"
#include "table/raise_control.hpp"
#include "table/seat_look.hpp"
#include "table/table_fx_events.hpp"
#include "table/table_fx_model.hpp"
#include "table/table_status.hpp"
#include "table/tournament_info.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace parlorix;
using namespace parlorix::testing;

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kEnds[] = {kMin, kMin + 1, -1, 0, kMax - 1, kMax};

// The full picture with every whole number a host may choose freely set to v (seat numbers and
// places stay ones the decoder accepts), as a guest decodes it off the wire.
std::optional<TableState> pictureWith(std::int64_t v, TableState s)
{
    for (SeatInfo& seat : s.seats) {
        seat.stack = v;
        seat.bet = v;
        seat.won = v;
    }
    s.pot = v;
    s.handNumber = v;
    s.smallBlind = v;
    s.bigBlind = v;
    s.handsUntilBlinds = v;
    s.options = OptionsInfo{false, v, true, v, v, v, v};
    s.myResult = MyResult{v, true, v, v, std::nullopt};
    s.action = ActedInfo{v, 1, ActedInfo::Kind::raise, true, v, v};
    s.tip = TipInfo{v, 0, v};
    s.emote = EmoteInfo{v, 2, v};
    s.timeBanksLeft = v;
    s.spectators = v;
    s.ante = v;
    if (v >= 0) {
        s.turnSecondsLeft = v;
        s.turnTotal = v;
        s.nextHandIn = v;
    }
    const auto bytes = encodeMessage(NetMessage{NetMessage::State{s}});
    if (!bytes) return std::nullopt;
    const auto message = decodeMessage(*bytes);
    if (!message) return std::nullopt;
    return message->as<NetMessage::State>()->state;
}

// Everything a guest's screen and records compute from one picture after another.
void throughTheGuest(const TableState& before, const TableState& now)
{
    (void)FXEvent::diff(before, now);
    (void)FXEvent::diff(now, before);
    (void)canPreAct(now);

    ManualScheduler clock;
    TableFXModel fx(clock);
    fx.update(before, SettingsStore::Speed::normal);
    fx.update(now, SettingsStore::Speed::fast);
    clock.advance(std::chrono::seconds(30));
    (void)fx.shown(now);

    MemoryDefaults defaults;
    StatsStore stats(defaults);
    ProgressStore progress(defaults);
    const auto hub = LoopbackHub::create(clock);
    RemoteTable remote(clock, hub->makeLink("guest"), "host", "Ann", now.mode, {&stats, &progress});
    remote.receive(before);
    remote.receive(now);
    remote.receive(before);

    for (const double since : {0.0, 2.5, 1e30}) {
        (void)turnClockAt(now, since);
        (void)nextHandCountdown(now, since);
        (void)SeatLook::ringFraction(now, 45, since);
    }
    (void)tableTitle(now);
    (void)summaryLine(now);
    (void)phaseText(now);
    (void)timeBankButton(now);
    (void)actionAreaCase(now, false, true);
    (void)EndPanel::of(now, false);
    (void)TournamentInfo::of(now);
    for (std::size_t i = 0; i < now.seats.size(); ++i) (void)SeatLook::of(now, i, 60, 45);

    const OptionsInfo& o = *now.options;
    for (const std::int64_t amount : kEnds) {
        (void)RaiseControl::clamp(amount, o);
        (void)RaiseControl::presets(o, now.pot, amount);
        (void)RaiseControl::stepDown(amount, o, now.bigBlind);
        (void)RaiseControl::stepUp(amount, o, now.bigBlind);
        (void)RaiseControl::doubled(amount, o);
        (void)raiseLabel(now, o, RaiseControl::clamp(amount, o));
    }
    (void)RaiseControl::potFraction(o, now.pot, 0.75);
    (void)RaiseControl::showsStepper(o);
    (void)RaiseControl::sliderStep(o);
    (void)RaiseControl::fromSlider(0.5, o);
    (void)checkCallLabel(now, o);

    CountingValue counted(before.seats[0].stack);
    counted.set(now.seats[0].stack, true, clock.now());
    (void)counted.valueAt(clock.now() + std::chrono::milliseconds(900));
}

} // namespace

TEST(HostileNumbers, PicturesWithTheEndsOfTheRangeGoThroughAGuestWithoutWrapping)
{
    const TableState honest = fullTableState();
    int decoded = 0;
    for (const std::int64_t a : kEnds) {
        const auto first = pictureWith(a, honest);
        if (!first) continue;
        ++decoded;
        for (const std::int64_t b : kEnds) {
            const auto second = pictureWith(b, honest);
            if (!second) continue;
            SCOPED_TRACE(::testing::Message() << a << " then " << b);
            throughTheGuest(*first, *second);
        }
    }
    EXPECT_EQ(decoded, std::size(kEnds)); // amounts are the host's business: none is refused
}

TEST(HostileNumbers, TheWinTotalAndTheBigPotThresholdSaturate)
{
    TableState before = tableOf(3);
    TableState after = before;
    after.banner = {"Seat 1 wins", "Seat 2 wins"};
    after.seats[1].isWinner = after.seats[2].isWinner = true;
    after.seats[1].won = after.seats[2].won = kMax;
    after.bigBlind = kMax;
    const auto events = FXEvent::diff(before, after);
    const fx::HandWon* won = nullptr;
    for (const FXEvent& e : events) won = won ? won : e.get<fx::HandWon>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->total, kMax);
    EXPECT_TRUE(won->big); // 25 big blinds saturate at the same end as the total

    after.seats[1].won = after.seats[2].won = kMin;
    after.bigBlind = 20;
    won = nullptr;
    const auto losses = FXEvent::diff(before, after);
    for (const FXEvent& e : losses) won = won ? won : e.get<fx::HandWon>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->total, kMin);
    EXPECT_FALSE(won->big);
}

TEST(HostileNumbers, CountdownsOfAnyNumberCountDownWithinTheRange)
{
    const auto lobbyWith = [](std::int64_t seconds) {
        LobbyInfo info{"Friday", "Ana", GameMode::sitAndGo(3), 3, {}, seconds};
        const auto decoded = decodeMessage(*encodeMessage(NetMessage{NetMessage::Lobby{info}}));
        return decoded ? decoded->as<NetMessage::Lobby>()->info.secondsLeft : std::nullopt;
    };
    const struct {
        std::int64_t sent;
        double since;
        std::int64_t shown;
    } cases[] = {
        {kMin, 2.0, 0},         {-5, 0.0, 0},  {0, 0.0, 0},    {1, 0.0, 1},
        {65, 2.9, 63},          {65, 65.0, 0}, {65, 1e300, 0}, {65, -3.0, 65},
        {kMax, 2.0, kMax - 2},  {kMax, 1e300, 0},
        {65, std::numeric_limits<double>::quiet_NaN(), 65},
    };
    for (const auto& c : cases) {
        const auto received = lobbyWith(c.sent);
        ASSERT_EQ(received, c.sent); // what older hosts send still decodes
        EXPECT_EQ(guestSecondsLeft(*received, c.since), c.shown) << c.sent << " after " << c.since;
        // The turn clock and the next-hand countdown of a picture count the same way.
        TableState s = tableOf(3);
        s.phase = PhaseInfo::myTurn();
        s.turnSecondsLeft = s.nextHandIn = c.sent;
        EXPECT_EQ(turnClockAt(s, c.since)->left, c.shown) << c.sent << " after " << c.since;
        EXPECT_EQ(nextHandCountdown(s, c.since).left, c.shown) << c.sent << " after " << c.since;
    }
}
