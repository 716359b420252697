#include "net/seat_keys.hpp"

#include <algorithm>

namespace parlorix {

SeatKeys& SeatKeys::shared()
{
    static SeatKeys keys;
    return keys;
}

void SeatKeys::remember(const std::string& host, const std::string& name, const std::string& key)
{
    if (key.empty() || name.empty()) {
        return;
    }
    std::erase_if(entries_, [&](const Entry& e) { return e.host == host && e.name == name; });
    entries_.push_front(Entry{host, name, key});
    if (entries_.size() > kLimit) {
        entries_.pop_back();
    }
}

std::string SeatKeys::keyFor(const std::string& host, const std::string& name) const
{
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.host == host && e.name == name; });
    return it == entries_.end() ? std::string() : it->key;
}

} // namespace parlorix
