#pragma once

#include "poker/table_state.hpp"
#include "support/recording_sound.hpp"

#include <string>

namespace parlorix::testing {

// The shared recording sound output, with a count of one cue.
struct RecordingSound : testing_sound::RecordingSound {
    int count(SoundCue cue) const
    {
        int n = 0;
        for (const auto& p : played) n += p.cue == cue;
        return n;
    }
};

// A table of n seats in mid-hand at hand 3, seat 0 the viewer's.
inline TableState tableOf(int seats, bool sitAndGo = false)
{
    TableState s(sitAndGo ? GameMode::sitAndGo(seats) : GameMode::cash(seats));
    for (int i = 0; i < seats; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = "Seat " + std::to_string(i);
        seat.stack = 1000;
        seat.inHand = true;
        seat.hasCards = true;
        s.seats.push_back(seat);
    }
    s.mySeat = 0;
    s.handNumber = 3;
    s.smallBlind = 10;
    s.bigBlind = 20;
    s.phase = PhaseInfo::waiting(1);
    return s;
}

} // namespace parlorix::testing
