/*
 * Gives a table test everything a session needs: stores built on one defaults object, a
 * hand-driven scheduler, and shorthands for the three kinds of player. A test takes services() for
 * the session and advances the scheduler itself.
 */
#pragma once

#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "table/table_session.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace parlorix::testing {

// Private stores and virtual time for one table.
struct TableFixture {
    MemoryDefaults defaults;
    // Members are built in declaration order, so defaults must stay above the stores that take it.
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    // The clock stands still at 20000 days after its epoch, so progress never depends on the day
    // of the run.
    ProgressStore progress{defaults, [] {
                               return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
                           }};
    ManualScheduler scheduler;

    // These point into the fixture, which must outlive their user.
    TableSession::Services services() { return {&settings, &stats, &progress}; }

    static TableSession::Player bot(const std::string& name, std::int64_t stack)
    {
        BotProfile p{name, 0, 0.5, 0.1};
        return {name, TableSeatKind::bot(p), stack, std::nullopt};
    }
    static TableSession::Player person(const std::string& peer, const std::string& name, std::int64_t stack)
    {
        return {name, TableSeatKind::remote(peer), stack, std::nullopt};
    }
    static TableSession::Player me(const std::string& name, std::int64_t stack)
    {
        return {name, TableSeatKind::local(), stack, std::nullopt};
    }
};

// Whether the table's log has this line.
inline bool logHas(const TableSession& s, const std::string& line)
{
    // Matches a whole line, not a part of one.
    return std::find(s.log.begin(), s.log.end(), line) != s.log.end();
}

} // namespace parlorix::testing
