/*
 * Reads a nearby table's advert, a map of text values, into a FoundTable. Small helpers look up
 * each key as text, integer or flag and turn a missing or malformed number or flag into a default.
 * Integers pass through parseAdvertInteger(), which by itself still tells a bad number from a real
 * zero.
 */
#include "net/found_table.hpp"

#include "core/name_form.hpp"

#include <charconv>

namespace parlorix {

std::optional<std::int64_t> parseAdvertInteger(std::string_view text)
{
    // from_chars takes a minus but no plus, so the plus is removed by hand. A second sign is
    // refused here, or "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping before the end means stray characters, as in "12a"; a number too large for 64 bits
    // sets ec.
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

FoundTable foundTableFromInfo(const std::string& id, const HostLink::DiscoveryInfo& info)
{
    // The pointer leads into info, so nothing is copied, and null means the key is missing.
    const auto text = [&](const char* key) -> const std::string* {
        const auto it = info.find(key);
        return it == info.end() ? nullptr : &it->second;
    };
    const auto integer = [&](const char* key) -> std::int64_t {
        const std::string* v = text(key);
        return v ? parseAdvertInteger(*v).value_or(0) : 0;
    };
    const auto flag = [&](const char* key) {
        const std::string* v = text(key);
        // Only the exact text "1" counts as set; "true" or "01" does not.
        return v && *v == "1";
    };

    FoundTable t;
    t.id = id;
    // Another computer's names are shown as a reader would see them: no direction overrides or
    // hidden characters that could make one table pass for another.
    t.tableName = text("table") ? cleanName(*text("table"), 40) : id;
    t.hostName = text("host") ? cleanName(*text("host"), 30) : id;
    // An advert without a mode counts as a tournament.
    t.tournament = !text("mode") || *text("mode") == "sng";
    t.seats = integer("seats");
    t.joined = integer("joined");
    t.inProgress = flag("live");
    t.hasVacancy = flag("vacant");
    t.botSeats = integer("bots");
    if (const std::string* s = text("struct")) {
        t.structure = tournamentStructureFromRaw(*s).value_or(TournamentStructure::standard);
    }
    if (const std::string* g = text("game")) {
        t.game = cardGameKindFromRaw(*g);
    }
    t.version = integer("ver");
    return t;
}

} // namespace parlorix
