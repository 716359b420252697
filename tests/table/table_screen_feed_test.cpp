/*
 * Checks how the screen feed passes a driver's pictures to the effects and keeps the raise amount
 * in step with the options. A fake driver publishes pictures, its changed signal calls
 * driverChanged, and the hooks write down what the feed does with each one. Nothing is fed before
 * show or after hide. The last test covers the free functions that choose the effects' pace and
 * judge a watched game.
 */
#include "table/table_screen_feed.hpp"

#include "fake_table_driver.hpp"
#include "play/watch_play.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::FakeTableDriver;

namespace {

// The hooks capture this, so a Recorder has to stay in place and outlive the feed; the tests
// declare it first. lastSpeed and setting start out different, so finding slow in lastSpeed proves
// that the setting was passed on.
struct Recorder {
    std::vector<std::string> calls;
    std::function<void(const PokerAction&)> act;
    SettingsStore::Speed lastSpeed = SettingsStore::Speed::normal;
    SettingsStore::Speed setting = SettingsStore::Speed::slow;

    TableScreenFeed::Hooks hooks()
    {
        return {
            [this](std::function<void(const PokerAction&)> a) {
                calls.push_back("setAct");
                act = std::move(a);
            },
            [this](const TableState& s, SettingsStore::Speed p) {
                calls.push_back("fx " + std::to_string(s.handNumber));
                lastSpeed = p;
            },
            [this] { calls.push_back("cancelFx"); },
            [this] { return setting; },
        };
    }
};

TableState picture(std::int64_t hand)
{
    TableState s(GameMode::cash(6));
    s.handNumber = hand;
    s.seats.resize(2);
    s.mySeat = 0;
    return s;
}

// callAmount keeps its default here, which lets a test change the price alone.
OptionsInfo options(std::int64_t lo, std::int64_t hi)
{
    OptionsInfo o;
    o.canRaise = true;
    o.minRaiseTo = lo;
    o.maxRaiseTo = hi;
    return o;
}

} // namespace

TEST(TableScreenFeed, ShowFeedsEffectsAndHideStopsEffectsFirst)
{
    FakeTableDriver driver(picture(1));
    Recorder rec;
    TableScreenFeed feed(driver, rec.hooks());
    // Declared after the feed its lambda refers to, so it is destroyed before it.
    ScopedConnection link = driver.changed.connect([&] { feed.driverChanged(); });

    driver.publish(picture(2)); // not shown yet: nothing is fed
    EXPECT_TRUE(rec.calls.empty());

    feed.show();
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"start"}));
    // The picture published before show is the one fed now, after the act is installed.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"setAct", "fx 2"}));
    EXPECT_EQ(rec.lastSpeed, SettingsStore::Speed::slow);

    rec.calls.clear();
    driver.publish(picture(2)); // equal picture: nothing
    EXPECT_TRUE(rec.calls.empty());
    driver.publish(picture(3));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"fx 3"}));

    // The installed act reaches the driver.
    rec.act(PokerAction::call());
    EXPECT_EQ(driver.actions, (std::vector<PokerAction>{PokerAction::call()}));

    rec.calls.clear();
    driver.calls.clear();
    feed.hide();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"cancelFx"}));
    EXPECT_EQ(driver.calls, (std::vector<std::string>{"stop"}));
    driver.publish(picture(4));
    EXPECT_EQ(rec.calls.size(), 1u);

    // Shown again: started again and a new act installed.
    feed.show();
    EXPECT_EQ(driver.calls.back(), "start");
    // Picture 4 came while hidden and was not fed then; show picks up the latest one.
    EXPECT_EQ(rec.calls.back(), "fx 4");
}

TEST(TableScreenFeed, RaiseAmountFollowsNewOptions)
{
    TableState s = picture(1);
    s.options = options(40, 500);
    FakeTableDriver driver(s);
    Recorder rec;
    TableScreenFeed feed(driver, rec.hooks());
    ScopedConnection link = driver.changed.connect([&] { feed.driverChanged(); });
    feed.show();
    EXPECT_EQ(feed.raiseAmount(), 0); // first picture already waiting on the player
    feed.setRaiseAmount(300);
    s.pot = 10; // options unchanged: the amount stays
    driver.publish(s);
    EXPECT_EQ(feed.raiseAmount(), 300);
    s.options.reset();
    driver.publish(s);
    // Losing the options leaves the amount alone; only new ones set it, here to their minimum of
    // 80.
    EXPECT_EQ(feed.raiseAmount(), 300);
    s.options = options(80, 900);
    driver.publish(s);
    EXPECT_EQ(feed.raiseAmount(), 80);
    feed.setRaiseAmount(200);
    // The raise range is still 80 to 900 and 200 lies within it, yet a new price alone makes these
    // new options and puts the amount back to 80.
    s.options->callAmount = 5;
    driver.publish(s);
    EXPECT_EQ(feed.raiseAmount(), 80);
}

TEST(TableScreenFeed, EffectsPace)
{
    WatchPlay watch;
    EXPECT_EQ(effectsSpeed(nullptr, SettingsStore::Speed::slow), SettingsStore::Speed::slow);
    // A watch whose speed was not touched leaves the player's setting in force; turbo overrides
    // even slow with fast.
    EXPECT_EQ(effectsSpeed(&watch, SettingsStore::Speed::slow), SettingsStore::Speed::slow);
    watch.setSpeed(WatchPlay::Speed::turbo);
    EXPECT_EQ(effectsSpeed(&watch, SettingsStore::Speed::slow), SettingsStore::Speed::fast);
    EXPECT_FALSE(isClean(nullptr));
    EXPECT_FALSE(isClean(&watch));
}
