#pragma once

#include "core/defaults.hpp"

#include <optional>
#include <string>

namespace parlorix {

// The seat names hosts gave this player at the friends' tables it joined ("Ann 2" when an
// Ann was there first), by table, so that after a restart it greets a table under the name of
// the seat held for it there. The few most recent tables are kept. Main thread only.
class TableSeatNames {
public:
    static constexpr std::size_t kTables = 16;

    explicit TableSeatNames(Defaults& d) : d_(d) {}
    // The program's list over the standard domain.
    static TableSeatNames& shared();

    // The seat name kept for the table, when it is the player's name or that name numbered.
    std::optional<std::string> at(const std::string& table, const std::string& playerName) const;
    void keep(const std::string& table, const std::string& seatName);

private:
    Defaults& d_;
};

} // namespace parlorix
