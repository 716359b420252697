#pragma once

struct AvahiPoll;

namespace parlorix {

// The avahi client's poll interface driven by the Qt event loop of the main thread: its file
// descriptors become socket notifiers and its timeouts single-shot timers, so discovery needs
// no thread of its own and every avahi callback runs on the main thread.
const AvahiPoll* qtAvahiPoll();

} // namespace parlorix
