// The wire decoder on arbitrary bytes, and the encode-decode round trip the loopback link
// makes on every send.
#include "net/net_message.hpp"
#include "round_trip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    roundTrip(data, size, parlorix::decodeMessage, parlorix::encodeMessage);
    return 0;
}
