#pragma once

#include "poker/table_state.hpp"
#include "sound/sound_output.hpp"

#include <string>
#include <vector>

namespace parlorix::testing {

// Records every cue and haptic the table plays, with the virtual time it was asked at.
struct RecordingSound : SoundOutput {
    struct Played {
        SoundCue cue;
        double delay;
        double volume;
        friend bool operator==(const Played&, const Played&) = default;
    };
    std::vector<Played> cues;
    std::vector<int> haptics;
    std::vector<std::string> order; // cue names and "haptic N" in calling order

    RecordingSound() { setSoundOutput(this); }
    ~RecordingSound() override { setSoundOutput(nullptr); }
    void play(SoundCue cue, double delay, double volume) override
    {
        cues.push_back({cue, delay, volume});
        order.emplace_back(name(cue));
    }
    void haptic(int kind) override
    {
        haptics.push_back(kind);
        order.push_back("haptic " + std::to_string(kind));
    }
    int count(SoundCue cue) const
    {
        int n = 0;
        for (const auto& p : cues) n += p.cue == cue;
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
