// A nearby connection fed arbitrary bytes as a peer would send them, in pieces of arbitrary
// sizes, through the pull side a socket uses: framing, introductions, decoding and the turns
// that handle a bounded amount each. Whatever arrives, nothing crashes, a turn never holds
// more than one chunk beyond a frame, and the connection either ends or has handled it all.
#include "core/manual_scheduler.hpp"
#include "net/nearby_connection.hpp"
#include "net/nearby_frame.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace parlorix;
    if (size == 0) {
        return 0;
    }
    // The first byte sets the size of the pieces the socket hands over.
    const std::size_t piece = std::size_t(data[0]) * 37 + 1;
    std::string socket(reinterpret_cast<const char*>(data + 1), size - 1);

    ManualScheduler scheduler;
    NearbyConnection::Io io;
    io.write = [](std::string_view) {};
    io.read = [&](std::size_t max) {
        std::string taken = socket.substr(0, std::min(max, piece));
        socket.erase(0, taken.size());
        return taken;
    };
    io.moreToRead = [&] { return !socket.empty(); };
    NearbyConnection connection(scheduler, io, "Host ~0001");
    std::size_t messages = 0;
    connection.onMessage = [&](const NetMessage&) { ++messages; };
    connection.start();
    connection.readable();
    for (int turn = 0; turn < 100000 && connection.isOpen() && !socket.empty(); ++turn) {
        if (connection.bufferedBytes() > NearbyConnection::kReadChunk + kMaxFrameBody + 4) {
            std::abort();
        }
        scheduler.runPosted();
    }
    scheduler.runPosted();
    if (connection.isOpen() && !socket.empty()) {
        std::abort(); // an open connection left bytes unread
    }
    return 0;
}
