/*
 * Converts banners to and from JSON and works out seat names and seat positions for card tables.
 * Tints travel as words from one table that serves both directions, so encoding and decoding
 * agree. Decoding throws on an unknown tint, whereas the raw lookup just returns nothing.
 */
#include "cardtables/card_table_types.hpp"

#include "core/name_form.hpp"

#include <algorithm>
#include <array>

namespace parlorix {

namespace {
// Indexed by the enumerator's value, so the order must match Tint; a new tint needs its word at
// the same place.
constexpr std::array<std::string_view, 4> kTintNames{"gold", "bad", "neon", "white"};
}

std::string_view rawValue(BannerInfo::Tint tint)
{
    return kTintNames[static_cast<std::size_t>(tint)];
}

std::optional<BannerInfo::Tint> bannerTintFromRaw(std::string_view raw)
{
    for (std::size_t i = 0; i < kTintNames.size(); ++i) {
        if (kTintNames[i] == raw) {
            return static_cast<BannerInfo::Tint>(i);
        }
    }
    return std::nullopt;
}

Json toJson(const BannerInfo& banner)
{
    return Json{{"text", banner.text}, {"icon", banner.icon}, {"tint", std::string(rawValue(banner.tint))}};
}

BannerInfo bannerInfoFromJson(const Json& j)
{
    json::requireObject(j);
    BannerInfo b;
    b.text = json::text(json::member(j, "text"));
    b.icon = json::text(json::member(j, "icon"));
    const auto tint = bannerTintFromRaw(json::text(json::member(j, "tint")));
    if (!tint) {
        throw DecodeError("unknown banner tint");
    }
    b.tint = *tint;
    return b;
}

std::string uniqueSeatName(std::string_view name, const std::vector<std::string>& taken)
{
    std::string base = cleanName(name, kSeatNameLimit);
    if (base.empty()) {
        base = "Player";
    }
    std::vector<std::string> forms;
    forms.reserve(taken.size());
    for (const auto& t : taken) {
        forms.push_back(nameForm(t));
    }
    const auto isTaken = [&](const std::string& candidate) {
        return std::find(forms.begin(), forms.end(), nameForm(candidate)) != forms.end();
    };
    if (!isTaken(base)) {
        return base;
    }
    // The number is added after the cut to the name limit, so a result can be longer than that. If
    // "Ana" and "Ana 2" are taken, a second "Ana" becomes "Ana 3".
    for (std::int64_t n = 2;; ++n) {
        std::string candidate = base + " " + std::to_string(n);
        if (!isTaken(candidate)) {
            return candidate;
        }
    }
}

std::optional<std::int64_t> rotatedSeat(std::optional<std::int64_t> seat, std::int64_t viewer,
                                        std::int64_t count)
{
    if (!seat || count <= 0) {
        return std::nullopt;
    }
    // The remainder of a negative number is negative in C++, hence the added count. Seat 0 seen
    // from seat 1 of 4 gives -1, then 3.
    return ((*seat - viewer) % count + count) % count;
}

} // namespace parlorix
