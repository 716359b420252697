// The guard in front of the chat client's XML parser, on arbitrary bytes from a server, checked
// against the parser itself: what the guard passes on is fed to gloox's own parser, which must
// take all of it and hand up exactly the headers and stanzas the guard kept, none deeper than
// the guard's limit nor with more elements and attributes than its cap. The stanzas after which
// the guard starts a new stream must be exactly those the chat client restarts on, as it names
// them (TLS's proceed, SASL's success, compressed), or the two would read different streams. The
// guard must also say the same whether the bytes come at once or in pieces (the network cuts
// them anywhere), and pass nothing once it stopped.
#include "net/xml_stream_guard.hpp"

#include <gloox/gloox.h>
#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using parlorix::XmlStreamGuard;

struct Limits {
    std::size_t depth;
    std::size_t bytes;
    std::size_t items;
    std::size_t hard;
};

// What the parser hands up: each tree's deepest level and its elements and attributes, walked
// without recursion.
class Collector final : public gloox::TagHandler {
public:
    void handleTag(gloox::Tag* tag) override
    {
        if (!tag) {
            return;
        }
        ++tags;
        std::vector<std::pair<const gloox::Tag*, std::size_t>> stack{{tag, 1}};
        std::size_t items = 0;
        while (!stack.empty()) {
            const auto [t, level] = stack.back();
            stack.pop_back();
            deepest = std::max(deepest, level);
            items += 1 + t->attributes().size();
            for (const gloox::Tag* child : t->children()) {
                stack.emplace_back(child, level + 1);
            }
        }
        most = std::max(most, items);
        // What the client's own dispatch restarts the stream on.
        const std::string& name = tag->name();
        const std::string& ns = tag->xmlns();
        if ((name == "proceed" && ns == gloox::XMLNS_STREAM_TLS) || (name == "success" && ns == gloox::XMLNS_STREAM_SASL)
            || (name == "compressed" && ns == gloox::XMLNS_COMPRESSION)) {
            restarts.push_back(tags - 1);
        }
    }
    std::vector<std::size_t> restarts;
    std::size_t tags = 0;
    std::size_t deepest = 0;
    std::size_t most = 0;
};

struct Passed {
    std::string xml;
    XmlStreamGuard::Verdict verdict;
    std::size_t units;
    std::vector<std::size_t> restarts;
};

Passed guard(std::string_view input, const Limits& limits, bool pieces)
{
    XmlStreamGuard g(limits.depth, limits.bytes, limits.items, limits.hard);
    Passed out{{}, XmlStreamGuard::Verdict::fine, 0, {}};
    std::size_t at = 0;
    while (at < input.size()) {
        // In pieces whose sizes the bytes themselves pick, or whole.
        const std::size_t n = pieces ? std::min<std::size_t>(input.size() - at, 1 + static_cast<unsigned char>(input[at]) % 7)
                                     : input.size();
        g.feed(input.substr(at, n), out.xml);
        at += n;
    }
    out.verdict = g.verdict();
    out.units = g.passed();
    out.restarts = g.restarts();
    std::string after;
    g.feed("<a>", after);
    if (g.verdict() != XmlStreamGuard::Verdict::fine && !after.empty()) {
        std::abort(); // something passed after the guard stopped
    }
    return out;
}

void check(std::string_view input, const Limits& limits)
{
    const Passed whole = guard(input, limits, false);
    const Passed pieces = guard(input, limits, true);
    if (whole.xml != pieces.xml || whole.verdict != pieces.verdict || whole.units != pieces.units
        || whole.restarts != pieces.restarts) {
        std::abort();
    }
    Collector collector;
    gloox::Parser parser(&collector);
    std::string copy = whole.xml;
    if (parser.feed(copy) >= 0) {
        std::abort(); // the parser refuses what the guard passed
    }
    // Every header and kept stanza handed up, and nothing else (the stream's end is not one).
    const std::size_t closing = whole.verdict == XmlStreamGuard::Verdict::closed ? 1 : 0;
    if (collector.tags != whole.units - closing) {
        std::abort();
    }
    if (collector.restarts != whole.restarts) {
        std::abort(); // the guard and the client would restart at different places
    }
    // A stanza's own element is at the guard's level 2.
    if (collector.deepest + 1 > limits.depth || collector.most > limits.items) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check(input, {XmlStreamGuard::kMaxDepth, XmlStreamGuard::kMaxUnitBytes, XmlStreamGuard::kMaxUnitItems,
                  XmlStreamGuard::kHardUnitBytes});
    // Small limits, so that short inputs reach them.
    check(input, {4, 96, 8, 256});
    return 0;
}
