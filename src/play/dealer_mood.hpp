#pragma once

namespace parlorix {

// The dealer portrait's expression; calm is the resting mood.
enum class DealerMood { calm, surprised, happy };

} // namespace parlorix
