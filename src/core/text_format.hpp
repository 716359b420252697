#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parlorix {

using FormatArg = std::variant<long long, std::string>;

// Fills the placeholders of a localized text in one pass: "%lld" (also "%ld", "%d") takes an
// integer, "%@" a text, in order; "%1$@", "%2$lld" … take the numbered value (translations may
// reorder them); "%%" is a percent sign. A value is inserted as it is, never re-expanded, so a
// name containing "%@" stays "%@". A placeholder without a value is left out; anything else
// after "%" is kept as written.
std::string formatText(std::string_view format, const std::vector<FormatArg>& args);

} // namespace parlorix
