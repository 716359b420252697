#pragma once

#include "blackjack/blackjack_session.hpp"
#include "blackjack_test_support.hpp"
#include "core/manual_scheduler.hpp"
#include "fake_blackjack_services.hpp"

#include <gtest/gtest.h>

namespace parlorix::testing {

// A shoe whose top cards are the written ones (drawn in the written order) over 104 others,
// so the table does not reshuffle before dealing them.
inline BJShoe tableShoe(std::string_view drawOrder)
{
    BJShoe shoe = BJShoe::make(2, 3);
    const auto top = cards(drawOrder);
    shoe.cards.insert(shoe.cards.end(), top.rbegin(), top.rend());
    shoe.decks = 6;
    return shoe;
}

struct TableFixture : ::testing::Test {
    using Stage = BlackjackStage;

    ManualScheduler scheduler;
    FakeServices services;
    std::shared_ptr<BlackjackSession> session;

    void open(BlackjackSession::Options options)
    {
        if (!options.seed) options.seed = 77;
        session = BlackjackSession::make(services, scheduler, std::move(options));
    }
    void openSolo(std::string_view drawOrder)
    {
        BlackjackSession::Options o;
        o.shoe = tableShoe(drawOrder);
        open(std::move(o));
        session->start();
    }
    const BlackjackSession::State& state() const { return session->state(); }

    // Advances in small steps until the stage is reached; false after the limit.
    bool runUntil(Stage stage, double limit = 60)
    {
        for (double t = 0; t < limit; t += 0.01) {
            if (state().stage == stage) return true;
            scheduler.advance(0.01);
        }
        return state().stage == stage;
    }
    bool runUntilTurn(int seat, double limit = 60)
    {
        for (double t = 0; t < limit; t += 0.01) {
            const auto& r = state().round;
            if (state().stage == Stage::playing && r && r->phase.isPlaying() && r->phase.seat == seat) return true;
            scheduler.advance(0.01);
        }
        return false;
    }
};

} // namespace parlorix::testing
