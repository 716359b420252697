#pragma once

#include "core/defaults.hpp"
#include "net/peer_link.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// DNS-SD service type under which tables are advertised and looked for.
inline constexpr const char* kNearbyServiceType = "_parlorix._tcp";
// The longest string of a TXT record.
inline constexpr std::size_t kMaxTxtStringBytes = 255;

// The information a host link really advertises for what its owner gave: the protocol version
// in "ver" (whatever the owner wrote there), the table name cut to 40 characters and the host
// name to 30 (each also short enough for its TXT string), everything else as given.
HostLink::DiscoveryInfo advertisedInfo(const HostLink::DiscoveryInfo& info);

// The discovery information as the strings of a DNS-SD TXT record, "key=value" each, and
// back. A pair that does not fit the 255 bytes of one TXT string is left out rather than cut
// into another value. Reading keeps the first of repeated keys and gives an empty value to a
// key without "="; a string without a key is ignored.
std::vector<std::string> txtRecordStrings(const HostLink::DiscoveryInfo& info);
HostLink::DiscoveryInfo infoFromTxtStrings(const std::vector<std::string>& strings);

// The longest prefix of whole characters (a letter with its marks, an emoji sequence) whose
// UTF-8 form is at most maxBytes long.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);

// Peer names are at most 63 bytes: the longest DNS-SD instance label.
inline constexpr std::size_t kMaxPeerNameBytes = 63;

// The name under which this computer is seen nearby: "wqb.peerName" when set and not empty;
// otherwise the computer's name ("Computer" when it has none) with " ~" and a four-digit
// suffix kept in "wqb.peerSuffix", so two computers of the same name stay apart. A stored
// suffix that is not exactly four lower-case hexadecimal digits is replaced by a new one: any
// other text could make the name overlong or look like another computer's.
std::string localPeerName(Defaults& defaults, std::string_view computerName);
bool isPeerSuffix(std::string_view text);
std::string makePeerSuffix();

} // namespace parlorix
