/*
 * Encodes a value completely before touching the domain, so a failed encoding leaves the stored
 * bytes and any pending backup as they were.
 */
#include "profile/stored_json.hpp"

namespace parlorix {

StoredJson::StoredJson(Defaults& defaults, std::string key)
    : defaults_(defaults), key_(std::move(key))
{
}

void StoredJson::save(const Json& value)
{
    std::string text;
    try {
        text = json::dump(value);
    } catch (const nlohmann::json::exception&) {
        return; // an encoding failure writes nothing
    }
    replaced_.writeBackups(defaults_);
    defaults_.setData(key_, Bytes(text.begin(), text.end()));
}

} // namespace parlorix
