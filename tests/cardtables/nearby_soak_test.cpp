#include "nearby_play.hpp"

#include "core/seeded_generator.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using namespace parlorix::testing;

// A long evening of computer-played hands where guests keep dropping and coming back: no chip
// appears or vanishes, and when everyone has gone no link is left behind.
TEST(NearbyPlay, ASoakOfHundredsOfHandsWithGuestsDroppingAndRejoiningLosesNothing)
{
    World w;
    w.openHost();
    std::vector<JoinModel*> models;
    for (const char* name : {"Ann", "Ben", "Cy"}) {
        models.push_back(&w.addGuest(name));
        w.join(*models.back());
    }
    w.host->addBot();
    w.startGame();
    SeededGenerator rng(5);
    std::int64_t drops = 0;
    while (w.host->session()->handNumber < 300) {
        w.runHands(5);
        JoinModel& m = *models[rng.nextBelow(models.size())];
        if (m.lobby() && m.lobby()->connected() && !m.reconnecting()) {
            World::dropConnection(m);
            m.startReconnecting();
            ++drops;
        }
        ASSERT_LE(w.hub->links().size(), 8u) << "links pile up";
    }
    w.run(2);
    for (auto* m : models) {
        ASSERT_TRUE(m->lobby());
        EXPECT_TRUE(m->lobby()->connected()) << m->lobby()->name();
        EXPECT_GE(seatOf(*w.host, m->lobby()->name()), 0);
    }
    EXPECT_GT(drops, 40);
    EXPECT_GT(w.chipSamples, 1000);
    w.host->close();
    for (auto* m : models) {
        m->leave();
    }
    w.run(1);
    EXPECT_TRUE(w.hub->links().empty());
}
