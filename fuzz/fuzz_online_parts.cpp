// The online link's reassembly on arbitrary parts: the input is cut into parts (a header byte
// picks seq step, index and count, the rest of each line is the part's text). Whatever comes,
// a rebuilt message is never larger than the wire's cap and a packed message rebuilds whole.
#include "net/net_message.hpp"
#include "net/online_wire.hpp"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace parlorix;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    OnlineReassembler reassembler;
    std::uint64_t seq = 1;
    std::size_t start = 0;
    while (start < input.size()) {
        auto end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        const auto header = static_cast<unsigned char>(line[0]);
        seq += header >> 6;
        OnlinePart part{seq, static_cast<std::uint32_t>((header >> 3) & 7), static_cast<std::uint32_t>(header & 7),
                        std::string(line.substr(1))};
        if (reassembler.add(part) == OnlineReassembler::Result::complete && reassembler.take().size() > kMaxMessageBytes) {
            std::abort();
        }
    }
    // The same bytes packed and rebuilt come back whole.
    if (input.size() <= kMaxMessageBytes) {
        OnlineReassembler fresh;
        const auto parts = packOnlineMessage(input, 1);
        if (parts) {
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const auto r = fresh.add((*parts)[i]);
                if (r != (i + 1 == parts->size() ? OnlineReassembler::Result::complete : OnlineReassembler::Result::pending)) {
                    std::abort();
                }
            }
            if (fresh.take() != input) {
                std::abort();
            }
        }
    }
    return 0;
}
