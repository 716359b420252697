#pragma once

#include "core/json_support.hpp"

#include <string>
#include <string_view>
#include <type_traits>

namespace parlorix {

// The lenient readers of stored records: a member that is absent or null leaves the field at
// its default; one that is present must have the field's type, or the whole value fails.
template <typename T>
void readIfPresent(const Json& obj, std::string_view key, T& field)
{
    const Json* v = json::optionalMember(obj, key);
    if (!v) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        field = json::text(*v);
    } else if constexpr (std::is_same_v<T, bool>) {
        field = json::boolean(*v);
    } else {
        field = json::integer<T>(*v);
    }
}

} // namespace parlorix
