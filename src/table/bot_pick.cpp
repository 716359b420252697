/*
 * Fills seats from a shuffled copy of the unused roster entries and makes up numbered players once
 * that copy runs out.
 */
#include "table/bot_pick.hpp"

#include <algorithm>

namespace parlorix {

std::vector<TablePlayer> pickSeeded(std::int64_t count, const std::vector<std::string>& namesInUse,
                                    std::int64_t stack, SeededGenerator& generator)
{
    const auto& roster = BotProfile::roster();
    std::vector<BotProfile> free;
    for (const auto& p : roster) {
        if (std::find(namesInUse.begin(), namesInUse.end(), p.name) == namesInUse.end()) {
            free.push_back(p);
        }
    }
    // The shuffle comes before the count is looked at, so the generator moves on equally for any
    // count.
    generator.shuffle(free);
    std::vector<TablePlayer> players;
    for (std::int64_t i = 0; i < count; ++i) {
        BotProfile profile;
        if (static_cast<std::size_t>(i) < free.size()) {
            profile = free[static_cast<std::size_t>(i)];
        } else {
            profile = roster[static_cast<std::size_t>(i) % roster.size()];
            // With two free entries and count 4, the last two become "Bot 3" and "Bot 4".
            profile.name = "Bot " + std::to_string(i + 1);
        }
        players.push_back({profile.name, TableSeatKind::bot(profile), stack, std::nullopt});
    }
    return players;
}

} // namespace parlorix
