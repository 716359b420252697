/*
 * Turns an amount into columns of chips: breakdown picks the denominations, columns groups them,
 * and colors gives a value its look.
 */
#include "ui/chips.hpp"

namespace parlorix {

ChipColors ChipView::colors(std::int64_t value)
{
    switch (value) {
    case 1000: return {Color{0.93, 0.72, 0.22}, Color{0.25, 0.15, 0.02}};
    case 500: return {Color{0.5, 0.24, 0.7}, kWhite};
    case 100: return {Color{0.14, 0.14, 0.16}, Palette::gold};
    case 25: return {Color{0.14, 0.6, 0.36}, kWhite};
    case 5: return {Color{0.8, 0.16, 0.16}, kWhite};
    default: return {Color{0.93, 0.93, 0.9}, Color{0.2, 0.3, 0.7}};
    }
}

std::vector<std::int64_t> ChipStack::breakdown(std::int64_t amount, int maxCount)
{
    std::vector<std::int64_t> chips;
    std::int64_t rest = amount;
    for (std::int64_t d : denominations) {
        // The cap counts chips of all denominations together: 3700 with a cap of 5 gives three
        // 1000s, a 500 and a 100, leaving 100 unshown.
        while (rest >= d && static_cast<int>(chips.size()) < maxCount) {
            chips.push_back(d);
            rest -= d;
        }
    }
    // As 1 is a denomination, a positive amount arrives here without chips only when maxCount is
    // zero or less.
    if (chips.empty() && amount > 0) {
        chips.push_back(1);
    }
    return chips;
}

std::vector<ChipStack::Column> ChipStack::columns(std::int64_t amount)
{
    std::vector<Column> cols;
    for (std::int64_t chip : breakdown(amount, 9)) {
        // The breakdown is sorted largest first, so equal chips are neighbours.
        if (cols.empty() || cols.back().value != chip) {
            cols.push_back(Column{chip, 0});
        }
        ++cols.back().count;
    }
    // 1630 breaks into 1000, 500, 100, 25 and 5; the two smallest columns are dropped.
    if (cols.size() > 3) {
        cols.resize(3);
    }
    return cols;
}

} // namespace parlorix
