#include "net/seat_passes.hpp"

#include <random>

namespace parlorix {

std::string SeatPasses::makeKey()
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string key;
    while (key.size() < kKeyHexDigits) {
        auto bits = source();
        for (int i = 0; i < 8 && key.size() < kKeyHexDigits; ++i, bits >>= 4) {
            key.push_back(digits[bits & 0xf]);
        }
    }
    return key;
}

const std::string& SeatPasses::issue(const std::string& peer, const std::string& device)
{
    auto it = peers_.find(peer);
    if (it == peers_.end()) {
        it = peers_.emplace(peer, Pass{device, makeKey()}).first;
    }
    return it->second.key;
}

void SeatPasses::hold(const std::string& peer, std::int64_t seat)
{
    if (const auto it = peers_.find(peer); it != peers_.end()) {
        held_[seat] = it->second;
    }
}

void SeatPasses::forget(const std::string& peer)
{
    peers_.erase(peer);
}

void SeatPasses::release(std::int64_t seat)
{
    held_.erase(seat);
}

void SeatPasses::revoke(const std::string& peer)
{
    const auto it = peers_.find(peer);
    if (it == peers_.end()) {
        return;
    }
    std::erase_if(held_, [&](const auto& entry) { return entry.second.key == it->second.key; });
    peers_.erase(it);
}

std::optional<std::int64_t> SeatPasses::heldSeatFor(const std::string& key, const std::string& device) const
{
    if (key.empty()) {
        return std::nullopt;
    }
    for (const auto& [seat, pass] : held_) {
        if (pass.key == key && pass.device == device) {
            return seat;
        }
    }
    return std::nullopt;
}

} // namespace parlorix
