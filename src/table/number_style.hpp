#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace parlorix {

// How the table screen writes numbers: chip amounts with digit grouping ("1,500") and whole
// percents ("45%"). The screen groups digits as the interface language does (see
// groupedNumber); rules and tests use the English form.
struct NumberStyle {
    std::function<std::string(std::int64_t)> grouped;
    std::function<std::string(std::int64_t)> percent;

    static const NumberStyle& english();
    // The style the table's own texts use (banner and log lines), so that an amount reads the
    // same there as on the chips: grouped as the interface language of the moment groups them,
    // until the app installs another.
    static const NumberStyle& current();
    static void setCurrent(NumberStyle style);
    // Groups of three digits joined by `separator`, the sign kept in front.
    static std::string groupDigits(std::int64_t value, const std::string& separator);
};

} // namespace parlorix
