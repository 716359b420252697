#pragma once

#include <cstdint>
#include <string_view>

namespace parlorix {

// How a kept hand's chip result reads: green for a gain, dim for none, coral for a loss.
enum class NetTone { gain, even, loss };
inline NetTone netTone(std::int64_t net)
{
    return net > 0 ? NetTone::gain : net < 0 ? NetTone::loss : NetTone::even;
}

// Street and hand lines of the table log ("— Flop: …", "Hand 4 · blinds 10/20") stand out in
// gold: a line that starts with an em dash or holds a " · ".
inline bool isHeadlineLogLine(std::string_view line)
{
    return line.starts_with("\u2014") || line.find(" \u00b7 ") != std::string_view::npos;
}

} // namespace parlorix
