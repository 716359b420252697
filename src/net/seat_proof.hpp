#pragma once

#include <string>
#include <string_view>

namespace parlorix {

// How a returning guest shows that it holds the seat secret a host handed it without showing
// the secret itself: the host poses a fresh challenge on each connection, and the guest answers
// with a keyed hash (HMAC-SHA256) of that challenge and of the host's end of the connection as
// the guest reached it. Whoever answers under the host's name learns only an answer to its own
// challenge on its own connection, which no other challenge or connection accepts; the secret
// itself never leaves the guest again.

// A fresh challenge from the system's random source.
std::string makeSeatChallenge();

// A challenge as received: short hex text, or nothing worth answering.
bool isSeatChallenge(std::string_view text);

// The answer to `challenge` with `key`, bound to `hostEnd` (empty where the transport names
// none): 64 hex digits.
std::string seatProof(std::string_view key, std::string_view challenge, std::string_view hostEnd);

// Whether `proof` is the answer `expected`, compared in a time that does not tell how much of
// it was right.
bool sameProof(std::string_view proof, std::string_view expected);

} // namespace parlorix
