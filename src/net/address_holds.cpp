#include "net/address_holds.hpp"

namespace parlorix {

void AddressHolds::note(const std::string& peer, const std::string& address)
{
    if (!address.empty()) {
        addresses_[peer] = address;
    }
}

std::vector<std::int64_t> AddressHolds::held(const std::string& peer, std::int64_t seat, const HeldSince& heldSince)
{
    std::vector<std::int64_t> givenUp;
    const auto it = addresses_.find(peer);
    const auto since = heldSince(seat);
    if (it == addresses_.end() || !since) {
        return givenUp;
    }
    const std::string& address = it->second;
    // A hold noted earlier counts only while the table still holds that seat since the same
    // moment: a seat taken back, or given to somebody else and left again, is another hold.
    std::erase_if(holds_, [&](const auto& entry) {
        const auto& [other, hold] = entry;
        if (other == seat) {
            return true;
        }
        if (heldSince(other) != hold.since) {
            return true;
        }
        if (hold.address == address) {
            givenUp.push_back(other);
            return true;
        }
        return false;
    });
    holds_[seat] = Hold{address, *since};
    return givenUp;
}

void AddressHolds::forget(const std::string& peer)
{
    addresses_.erase(peer);
}

} // namespace parlorix
