#pragma once

#include "cards/card.hpp"

#include <vector>

namespace parlorix::testing {

// Cards as the tests write them ("As Kd 7c").
inline std::vector<Card> cards(const char* text)
{
    return Card::parseList(text);
}

} // namespace parlorix::testing
