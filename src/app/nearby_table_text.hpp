#pragma once

#include "net/found_table.hpp"

#include <string>

namespace parlorix::nearby_rows {

// The words under which the rooms' nearby section offers a found table, in the chosen language.
//   actionTitle: the join button: "Join" before the start, "Rejoin" at a running table that
//     holds a seat for someone who left, "Sit in" otherwise.
//   kindTitle: a poker table's kind, "Sit & Go" or "Cash table".
//   summaryLine: one line under the table's name: its kind, its seats or its state, its host.
std::string actionTitle(const FoundTable& table);
std::string kindTitle(const FoundTable& table);
std::string summaryLine(const FoundTable& table);

// Whether the table offers a join button (of the current version, and not started or with a
// seat to take), and a Watch button (a running table).
bool offersJoin(const FoundTable& table);
bool offersWatch(const FoundTable& table);

} // namespace parlorix::nearby_rows
