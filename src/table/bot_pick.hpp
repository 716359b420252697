#pragma once

#include "core/seeded_generator.hpp"
#include "table/table_player.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace parlorix {

// The computer players that fill `count` seats: the roster without the names already at the
// table, in a shuffle drawn on the caller's generator (advanced in place, also for 0 seats);
// past the end of the shuffle "Bot n" players with the roster's styles in turn.
std::vector<TablePlayer> pickSeeded(std::int64_t count, const std::vector<std::string>& namesInUse,
                                    std::int64_t stack, SeededGenerator& generator);

} // namespace parlorix
