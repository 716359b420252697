#pragma once

#include <string>

namespace parlorix {

// A fresh random (version 4) universally unique identifier in its usual text form,
// upper-case: "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
std::string newUuid();

} // namespace parlorix
