/*
 * Gives each peer a secret and finds the held seat that a returning guest can prove is his. issue
 * files a pass under the peer, hold copies it to a seat, and heldSeatFor later compares a greeting
 * with the held passes. A guest who announces a secret with an empty proof first gets a challenge,
 * and his next greeting is checked against it.
 */
#include "net/seat_passes.hpp"

#include "net/seat_proof.hpp"

#include <random>

namespace parlorix {

std::string SeatPasses::makeKey()
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string key;
    while (key.size() < kKeyHexDigits) {
        auto bits = source();
        // Each draw yields up to eight digits, lowest four bits first: bits ending in 0xa3 give
        // "3", then "a". Sixteen digits match four bits exactly, so none is favoured.
        for (int i = 0; i < 8 && key.size() < kKeyHexDigits; ++i, bits >>= 4) {
            key.push_back(digits[bits & 0xf]);
        }
    }
    return key;
}

SeatPasses::Seen SeatPasses::seen(const HostLink& link, const std::string& peer)
{
    return Seen{link.deviceOf(peer), link.addressOf(peer), link.hostEndOf(peer)};
}

const std::string& SeatPasses::issue(const std::string& peer, const Seen& seen)
{
    auto it = peers_.find(peer);
    // The first call fixes device, address and key; later calls return the same key and ignore
    // `seen`.
    if (it == peers_.end()) {
        it = peers_.emplace(peer, Pass{seen.device, seen.address, makeKey()}).first;
    }
    return it->second.key;
}

void SeatPasses::hold(const std::string& peer, std::int64_t seat)
{
    if (const auto it = peers_.find(peer); it != peers_.end()) {
        // The seat gets its own copy, so it outlasts forget for this peer. hold must therefore
        // come before forget.
        held_[seat] = it->second;
    }
}

void SeatPasses::forget(const std::string& peer)
{
    peers_.erase(peer);
    challenges_.erase(peer);
}

void SeatPasses::release(std::int64_t seat)
{
    held_.erase(seat);
}

void SeatPasses::revoke(const std::string& peer)
{
    challenges_.erase(peer);
    const auto it = peers_.find(peer);
    if (it == peers_.end()) {
        return;
    }
    // Unlike forget, this also ends the seats held with the peer's key. It runs before the erase
    // below, which would invalidate `it`.
    std::erase_if(held_, [&](const auto& entry) { return entry.second.key == it->second.key; });
    peers_.erase(it);
}

bool SeatPasses::wantsChallenge(const NetMessage::Hello& hello) const
{
    return hello.proof && hello.proof->empty() && !held_.empty();
}

const std::string& SeatPasses::challengeFor(const std::string& peer)
{
    // The challenge stays the same until forget or revoke, so a repeated greeting does not make an
    // answer already under way worthless.
    auto it = challenges_.find(peer);
    if (it == challenges_.end()) {
        it = challenges_.emplace(peer, makeSeatChallenge()).first;
    }
    return it->second;
}

bool SeatPasses::proves(const std::string& peer, const NetMessage::Hello& hello, const Seen& seen,
                        const Pass& pass) const
{
    if (pass.device != seen.device) {
        return false;
    }
    // A greeting with a proof is judged by that alone, with no fallback to the plain key. Without
    // an earlier challenge it fails.
    if (hello.proof) {
        const auto challenge = challenges_.find(peer);
        return challenge != challenges_.end() &&
               sameProof(*hello.proof, seatProof(pass.key, challenge->second, seen.hostEnd));
    }
    // An older guest's secret as it is: it may have been shown to an impostor, who would show
    // it from a computer of his own.
    return pass.address == seen.address && sameProof(hello.key, pass.key);
}

std::optional<std::int64_t> SeatPasses::heldSeatFor(const std::string& peer, const NetMessage::Hello& hello,
                                                    const Seen& seen) const
{
    if (hello.key.empty() && (!hello.proof || hello.proof->empty())) {
        return std::nullopt;
    }
    // The seat stays held after a match, until release or revoke.
    for (const auto& [seat, pass] : held_) {
        if (proves(peer, hello, seen, pass)) {
            return seat;
        }
    }
    return std::nullopt;
}

} // namespace parlorix
