#pragma once

#include "ui/palette.hpp"

#include <cstdint>
#include <vector>

namespace parlorix {

struct ChipColors {
    Color face, accent;
};

namespace ChipView {
// Face and accent of a denomination; any value that is no denomination looks like a 1.
ChipColors colors(std::int64_t value);
} // namespace ChipView

namespace ChipStack {
inline constexpr std::int64_t denominations[] = {1000, 500, 100, 25, 5, 1};

// Greedy from the largest denomination, at most maxCount chips. What does not fit is not
// shown: the chips show an amount only roughly. A positive amount always shows one chip.
std::vector<std::int64_t> breakdown(std::int64_t amount, int maxCount);

// One column of the stack: a denomination and how many chips of it the breakdown gave.
struct Column {
    std::int64_t value = 0;
    int count = 0;
    int drawn() const { return count < 6 ? count : 6; }
    friend bool operator==(const Column&, const Column&) = default;
};
// The columns drawn for an amount: the breakdown with nine chips, at most three
// denominations, largest on the left.
std::vector<Column> columns(std::int64_t amount);
} // namespace ChipStack

} // namespace parlorix
