#pragma once

#include "core/defaults.hpp"
#include "core/json_support.hpp"
#include "profile/replaced_values.hpp"

#include <optional>
#include <string>

namespace parlorix {

// One structured value kept as JSON data under one defaults key. A stored value that does not
// decode gives way to a fresh one, but its raw form is first kept under the key with ".bad"
// appended (at the first save that would overwrite it), so a value written by another version
// or edited by hand is never lost silently.
class StoredJson {
public:
    StoredJson(Defaults& defaults, std::string key);

    // The decoded value, or nothing when the key is absent or the stored value does not
    // decode (then remembered for the backup). Writes nothing.
    template <typename Decode>
    auto load(Decode&& decode) -> std::optional<decltype(decode(std::declval<const Json&>()))>
    {
        const auto raw = defaults_.object(key_);
        if (!raw) {
            return std::nullopt;
        }
        if (const auto bytes = defaults_.data(key_)) {
            const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            if (auto value = json::decodeText(text, decode)) {
                return value;
            }
        }
        replaced_.keep(key_, *raw);
        return std::nullopt;
    }

    // Stores the value as JSON bytes, after keeping an unreadable predecessor aside.
    void save(const Json& value);

    const std::string& key() const { return key_; }
    std::string backupKey() const { return ReplacedValues::backupKey(key_); }
    Defaults& defaults() const { return defaults_; }

private:
    Defaults& defaults_;
    std::string key_;
    ReplacedValues replaced_;
};

} // namespace parlorix
