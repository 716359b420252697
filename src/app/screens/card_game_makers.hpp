#pragma once

#include "cardtables/card_session.hpp"
#include "core/scheduler.hpp"

namespace parlorix {

// The sessions a friends' card table can run, for the card-table host and the guest lobby:
// 21 and Stay or Fold over the program's shared stores.
CardSessionMakers cardGameMakers(Scheduler& scheduler);

} // namespace parlorix
