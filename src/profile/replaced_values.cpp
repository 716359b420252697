/*
 * Reads typed values from a Defaults domain and holds the raw form of each one that would not
 * convert, until writeBackups empties them into the domain, which has to happen before the owner
 * overwrites the same keys.
 */
#include "profile/replaced_values.hpp"

namespace parlorix {

void ReplacedValues::keep(std::string_view key, Defaults::Value raw)
{
    values_.emplace_back(std::string(key), std::move(raw));
}

namespace {

template <typename Convert>
auto readConverted(ReplacedValues& replaced, const Defaults& d, std::string_view key, Convert convert)
    -> decltype(convert(std::declval<const Defaults::Value&>()))
{
    const auto raw = d.object(key);
    if (!raw) return std::nullopt;
    auto value = convert(*raw);
    // An absent key has already returned above, so only a value that is present but does not
    // convert is kept.
    if (!value) replaced.keep(key, *raw);
    return value;
}

} // namespace

bool ReplacedValues::readBool(const Defaults& d, std::string_view key, bool fallback)
{
    return readConverted(*this, d, key, defaultsBool).value_or(fallback);
}

std::int64_t ReplacedValues::readInteger(const Defaults& d, std::string_view key, std::int64_t fallback)
{
    return readConverted(*this, d, key, defaultsInteger).value_or(fallback);
}

std::optional<std::string> ReplacedValues::readText(const Defaults& d, std::string_view key)
{
    return readConverted(*this, d, key, defaultsString);
}

void ReplacedValues::writeBackups(Defaults& d)
{
    // The member is emptied before the loop starts, which is why a second call finds nothing to
    // write.
    auto values = std::move(values_);
    values_.clear();
    for (auto& [key, raw] : values) {
        d.set(backupKey(key), std::move(raw));
    }
}

} // namespace parlorix
