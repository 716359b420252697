/*
 * Answers questions about belts from one table, whose rows must stand in the order of the enum
 * because belt values serve as indexes. Titles are kept in English and translated at each call.
 */
#include "profile/belt.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"

#include <array>
#include <string_view>

namespace parlorix {

namespace {

struct BeltRow {
    std::int64_t fromLevel;
    std::string_view title;
    SrgbColor color;
};

constexpr std::array<BeltRow, 8> kBelts{{
    {1, trNoop("White"), SrgbColor::grey(0.92)},
    {5, trNoop("Yellow"), {0.98, 0.84, 0.25}},
    {10, trNoop("Orange"), {0.98, 0.56, 0.16}},
    {15, trNoop("Green"), {0.3, 0.78, 0.4}},
    {20, trNoop("Blue"), {0.28, 0.55, 0.95}},
    {25, trNoop("Brown"), {0.55, 0.36, 0.2}},
    {30, trNoop("Red"), {0.88, 0.18, 0.2}},
    {40, trNoop("Black"), SrgbColor::grey(0.16)},
}};

} // namespace

std::optional<Belt> beltFromRaw(std::int64_t raw)
{
    if (raw < 0 || raw > 7) {
        return std::nullopt;
    }
    return static_cast<Belt>(raw);
}

Belt beltForLevel(std::int64_t level)
{
    // The last threshold reached wins, so fromLevel must rise from row to row. Level 12 passes 1,
    // 5 and 10 and ends at orange; level 0 passes none and stays white.
    Belt belt = Belt::white;
    for (std::size_t i = 0; i < kBelts.size(); ++i) {
        if (level >= kBelts[i].fromLevel) {
            belt = static_cast<Belt>(i);
        }
    }
    return belt;
}

std::string title(Belt b)
{
    return tr(kBelts[static_cast<std::size_t>(b)].title);
}

SrgbColor color(Belt b)
{
    return kBelts[static_cast<std::size_t>(b)].color;
}

} // namespace parlorix
