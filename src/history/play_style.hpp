#pragma once

#include "history/hand_record.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// A few figures of how the player plays, over the kept hands. Fractions are 0 to 1.
struct PlayStyle {
    std::int64_t hands = 0;
    double vpip = 0;
    double pfr = 0;
    double sawFlop = 0;
    double wonAtShowdown = 0; // among the hands shown down; 0 when there is none
    std::int64_t showdowns = 0;
    std::optional<double> aggression; // raises per call after the flop; none without calls

    friend bool operator==(const PlayStyle&, const PlayStyle&) = default;
};

PlayStyle playStyleSummary(const std::vector<HandRecord>& records);
// One sentence on the style, in the chosen language.
std::string playStyleLabel(const PlayStyle& style);
// The hand as plain text for sharing, lines joined by "\n".
std::string shareText(const HandRecord& record);

} // namespace parlorix
