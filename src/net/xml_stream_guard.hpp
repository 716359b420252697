#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace parlorix {

// Reads the XML a chat server sends, byte by byte and without building anything, in front of
// the XML parser: that parser builds a whole tree per stanza with no limit on its depth or size
// and walks it recursively, so one deep or huge stanza could overflow the stack, take the memory
// or hold the event loop. The guard lets through only a stream that stays within its limits and
// says where it stopped: every element (the stream's own included) at most maxDepth deep, every
// stanza (and the stream's header, an XML declaration) at most maxUnitBytes long and with at most
// maxUnitItems elements and attributes (the parser's time goes mostly into those). It also notices
// the end of the stream, which the parser ignores.
//
// It knows just enough XML to follow elements: tags, quoted attribute values, CDATA sections and
// the XML declaration. Comments, document types and processing instructions inside a stanza are
// refused, as XMPP forbids them anyway. The stream may start again after STARTTLS and SASL: a new
// stream header is taken as the stream's element again.
class XmlStreamGuard {
public:
    // The deepest nesting any stanza we use needs is 5 (a card's photo inside its reply).
    static constexpr std::size_t kMaxDepth = 32;
    // Within the limits common servers put on a stanza (256 KiB to 1 MiB), and above the
    // largest we take: a friend's card with a photo as large as we show (256 KiB, in base64).
    // The parser reads a stanza this large in a frame or two (bench_net_online_stanza).
    static constexpr std::size_t kMaxUnitBytes = 512 * 1024;
    // Enough for a roster of 1,500 friends; a stanza of this many small elements is parsed in a
    // few milliseconds (bench_net_online_stanza).
    static constexpr std::size_t kMaxUnitItems = 8192;

    enum class Verdict : std::uint8_t {
        fine,      // everything so far may be parsed
        tooDeep,   // an element would be nested deeper than allowed
        tooLarge,  // a stanza (or header) is longer, or has more items, than allowed
        malformed, // something that is not a stream of XMPP stanzas
        closed,    // the server ended the stream (its closing tag was let through)
    };

    explicit XmlStreamGuard(std::size_t maxDepth = kMaxDepth, std::size_t maxUnitBytes = kMaxUnitBytes,
                            std::size_t maxUnitItems = kMaxUnitItems);

    // How many of these bytes (from the front) may go on to the parser: all of them while the
    // stream stays fine. Once the verdict is anything else, nothing more passes.
    std::size_t feed(std::string_view bytes);

    Verdict verdict() const { return verdict_; }
    // Elements open now, the stream's own included (1 between stanzas).
    std::size_t depth() const { return depth_; }

private:
    enum class State : std::uint8_t {
        text,       // between tags
        open,       // just after '<'
        startName,  // in a start tag's name
        startTag,   // in a start tag, after its name
        value,      // in a quoted attribute value
        selfClose,  // after '/' in a start tag
        endName,    // in an end tag
        endTail,    // in an end tag, after its name
        declaration, // in <? … ?>
        bang,       // after "<!", matching "[CDATA["
        cdata,      // in a CDATA section
    };

    // Takes one byte; false when it set a verdict other than fine and must not pass.
    bool step(char c);
    bool fail(Verdict verdict);
    void nameChar(char c);
    bool nameIsStream() const;
    bool startTagEnded(bool selfClosing);
    bool endTagEnded();
    // One more element or attribute in the current stanza.
    bool item();
    // A stanza, header or declaration at the stream's level is over.
    void unitEnded()
    {
        unitBytes_ = 0;
        unitItems_ = 0;
        inUnit_ = false;
    }

    std::size_t maxDepth_;
    std::size_t maxUnitBytes_;
    std::size_t maxUnitItems_;
    Verdict verdict_ = Verdict::fine;
    State state_ = State::text;
    std::size_t depth_ = 0;
    std::size_t unitBytes_ = 0;
    std::size_t unitItems_ = 0;
    bool inUnit_ = false;
    char quote_ = 0;
    // The first characters of the tag's name (enough to recognise the stream's own).
    char name_[14]{};
    std::size_t nameLength_ = 0;
    std::size_t matched_ = 0; // of "[CDATA[" after "<!", or of "]]" / "?" before '>'
};

} // namespace parlorix
