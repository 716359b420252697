/*
 * Makes and checks the answers to seat challenges, keeping no state between calls. The challenge
 * and the host's end are hashed under the key into hex text, which is later compared with the text
 * received. A failed hash gives an empty answer, which the comparison refuses even against another
 * empty one.
 */
#include "net/seat_proof.hpp"

#include "net/seat_passes.hpp"

#include <gnutls/crypto.h>

#include <array>
#include <cstdint>

namespace parlorix {

namespace {

// Keeps an answer for this purpose from passing for any other keyed hash of the same secret.
constexpr std::string_view kPurpose = "parlorix held seat\n";
constexpr std::size_t kDigestBytes = 32;

} // namespace

std::string makeSeatChallenge()
{
    return SeatPasses::makeKey();
}

bool isSeatChallenge(std::string_view text)
{
    if (text.size() != SeatPasses::kKeyHexDigits) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string seatProof(std::string_view key, std::string_view challenge, std::string_view hostEnd)
{
    std::string text(kPurpose);
    // With a hex challenge the newline marks where it ends, so no characters can shift between it
    // and hostEnd unnoticed.
    text.append(challenge).append("\n").append(hostEnd);
    std::array<std::uint8_t, kDigestBytes> digest{};
    if (gnutls_hmac_fast(GNUTLS_MAC_SHA256, key.data(), key.size(), text.data(), text.size(), digest.data()) < 0) {
        return {}; // proves nothing: no held seat answers to it
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * kDigestBytes);
    // High half first: 0x3a is written as "3a".
    for (const auto byte : digest) {
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0xf]);
    }
    return hex;
}

bool sameProof(std::string_view proof, std::string_view expected)
{
    if (proof.size() != expected.size() || expected.empty()) {
        return false;
    }
    // Differences are gathered without an early exit.
    unsigned char differs = 0;
    for (std::size_t i = 0; i < proof.size(); ++i) {
        differs |= static_cast<unsigned char>(proof[i] ^ expected[i]);
    }
    return differs == 0;
}

} // namespace parlorix
