#pragma once

#include "core/tr_noop.hpp"
#include "net/net_message.hpp"

namespace parlorix {

// The sentences a host of any table sends in refusals and closings. They travel in English and
// are translated by the receiver, so they are part of what peers speak: never reword them.
struct TableReasons {
    static constexpr const char* versionsDiffer = PeerVersions::mismatchReason;
    static constexpr const char* started = trNoop("The game has already started.");
    static constexpr const char* full = trNoop("The table is full.");
    static constexpr const char* notStarted = trNoop("The game has not started yet. Join as a player instead.");
    static constexpr const char* removed = trNoop("The host removed you from the table.");
    static constexpr const char* closed = trNoop("The host closed the table.");
};

} // namespace parlorix
