/*
 * Keeps a short list of table and seat name pairs as JSON text under one key. Both at and keep
 * parse the stored text afresh through readList, so nothing is cached between calls. The order of
 * the list is its only record of age: keep appends at the end and drops from the front.
 */
#include "profile/seat_names.hpp"

#include "core/json_support.hpp"

#include <algorithm>

namespace parlorix {

namespace {

constexpr std::string_view kKey = "wqb.mpSeatNames";

// [[table, seat name], ...], the most recent last; anything else reads as empty.
Json readList(const Defaults& d)
{
    const auto text = d.string(kKey);
    if (!text) {
        return Json::array();
    }
    Json list = Json::parse(*text, nullptr, false);
    // With exceptions turned off, broken text parses to a discarded value, which is no array
    // either.
    if (!list.is_array()) {
        return Json::array();
    }
    Json clean = Json::array();
    for (const auto& entry : list) {
        // This check is what lets at and keep read entry[0] and entry[1] as strings without
        // testing them again.
        if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string()) {
            clean.push_back(entry);
        }
    }
    return clean;
}

bool numbered(const std::string& seatName, const std::string& playerName)
{
    if (seatName == playerName) {
        return true;
    }
    // The + 2 demands a space and at least one digit. For the player "Ann", "Ann 2" goes on to the
    // digit test, while "Ann " stops here; all_of would accept its empty number.
    if (playerName.empty() || seatName.size() < playerName.size() + 2 || !seatName.starts_with(playerName + " ")) {
        return false;
    }
    const std::string number = seatName.substr(playerName.size() + 1);
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

TableSeatNames& TableSeatNames::shared()
{
    static TableSeatNames instance(standardDefaults());
    return instance;
}

std::optional<std::string> TableSeatNames::at(const std::string& table, const std::string& playerName) const
{
    for (const auto& entry : readList(d_)) {
        if (entry[0].get<std::string>() == table) {
            const std::string seatName = entry[1].get<std::string>();
            // The table's entry decides alone: "Ann 2" is not given to a player now called "Bob",
            // and the search ends there.
            return numbered(seatName, playerName) ? std::optional(seatName) : std::nullopt;
        }
    }
    return std::nullopt;
}

void TableSeatNames::keep(const std::string& table, const std::string& seatName)
{
    Json list = readList(d_);
    Json kept = Json::array();
    for (const auto& entry : list) {
        if (entry[0].get<std::string>() != table) {
            kept.push_back(entry);
        }
    }
    kept.push_back(Json::array({table, seatName}));
    // A loop, since the stored list may already be longer than kTables. A table kept again was
    // moved to the end above, so it counts as recent.
    while (kept.size() > kTables) {
        kept.erase(kept.begin());
    }
    d_.setString(kKey, kept.dump());
}

} // namespace parlorix
