// The guard in front of the chat client's XML parser, on arbitrary bytes from a server. Whatever
// comes: it never lets more through than it was given, never counts deeper than its limit, lets
// nothing through once it stopped, and says the same whether the bytes come at once or in
// pieces (the network cuts them anywhere).
#include "net/xml_stream_guard.hpp"

#include <cstdlib>
#include <string_view>

namespace {

using parlorix::XmlStreamGuard;

void check(std::string_view input, std::size_t maxDepth, std::size_t maxUnit, std::size_t maxItems)
{
    XmlStreamGuard whole(maxDepth, maxUnit, maxItems);
    const std::size_t accepted = whole.feed(input);
    if (accepted > input.size() || whole.depth() > maxDepth) {
        std::abort();
    }
    if ((accepted < input.size()) != (whole.verdict() != XmlStreamGuard::Verdict::fine
                                      && !(whole.verdict() == XmlStreamGuard::Verdict::closed && accepted == input.size()))) {
        std::abort();
    }
    if (whole.verdict() != XmlStreamGuard::Verdict::fine && whole.feed("<a>") != 0) {
        std::abort();
    }
    // In pieces whose sizes the bytes themselves pick.
    XmlStreamGuard pieces(maxDepth, maxUnit, maxItems);
    std::size_t total = 0;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t n = std::min<std::size_t>(input.size() - at, 1 + static_cast<unsigned char>(input[at]) % 7);
        const std::size_t took = pieces.feed(input.substr(at, n));
        if (took > n || pieces.depth() > maxDepth) {
            std::abort();
        }
        total += took;
        at += n;
    }
    if (total != accepted || pieces.verdict() != whole.verdict()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check(input, XmlStreamGuard::kMaxDepth, XmlStreamGuard::kMaxUnitBytes, XmlStreamGuard::kMaxUnitItems);
    // Small limits, so that short inputs reach them.
    check(input, 4, 64, 8);
    return 0;
}
