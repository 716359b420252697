#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// Every stanza a chat server's stream carried that was dropped for breaking a limit,
// process-wide, never reset: what a stranger's hostile messages cost is visible somewhere.
extern std::atomic<std::int64_t> droppedStanzaCount;

// The only reader of the XML a chat server sends. The client's XML parser builds a whole tree
// per stanza with no limit on depth or size, walks it recursively, and reads some valid XML
// differently from the standard (or refuses it), so it never sees the server's bytes: the guard
// reads them without recursion, checks each stanza against its limits, and hands the parser a
// copy of every stanza it keeps written in one plain form of its own: UTF-8 text, attribute
// values in single quotes, only the five predefined entities, no declaration, comment or CDATA
// section, end tags without blanks.
//
// A stanza that breaks a limit (nested deeper than maxDepth counting the stream as 1, longer
// than maxUnitBytes as read or as written, more than maxUnitItems elements and attributes, or an
// element named "stream" inside it, which the parser takes for a new stream) is dropped: the
// guard keeps reading through it, counting its levels, without passing any of it on, and the
// stream goes on. What ends the stream: bytes that are not a well-formed XMPP stream (comments,
// processing instructions, document types, bad UTF-8, undeclared entities, mismatched tags, a
// stream header without the streams namespace or where no stream starts), a stanza or header
// past hardUnitBytes (far above any honest size), and the server closing the stream.
//
// A stream starts at the beginning, after the TLS "proceed", after SASL "success" and after
// "compressed": only there may an XML declaration (dropped) and the stream's header come. Each
// of those three comes once, in that order (any may be missing); one out of place ends the
// stream as not well-formed and is not passed on (the client would restart on it, or take a
// stray "success" for a failed sign-in).
class XmlStreamGuard {
public:
    // The deepest nesting any stanza we use needs is 5 (a card's photo inside its reply).
    static constexpr std::size_t kMaxDepth = 32;
    // Above the largest stanza we take (a friend's card with a photo as large as we show:
    // 256 KiB in base64) and a roster of 5,000 friends with long names in four groups each
    // (about 1.2 MB).
    static constexpr std::size_t kMaxUnitBytes = 2 * 1024 * 1024;
    // A roster of 5,000 friends in four groups each holds about 40,000 items (an item, its
    // three attributes and its groups). The worst stanza at these limits holds the event loop
    // about a tenth of a second (bench_net_online_stanza).
    static constexpr std::size_t kMaxUnitItems = 64 * 1024;
    // Past this a stanza is no honest one and the stream is given up: it would hold nothing
    // else back forever.
    static constexpr std::size_t kHardUnitBytes = 8 * 1024 * 1024;

    enum class Verdict : std::uint8_t {
        fine,      // the stream goes on
        tooLarge,  // a stanza or header past the hard limit
        malformed, // something that is not a well-formed stream of XMPP stanzas
        closed,    // the server ended the stream (its closing tag was passed on)
    };

    explicit XmlStreamGuard(std::size_t maxDepth = kMaxDepth, std::size_t maxUnitBytes = kMaxUnitBytes,
                            std::size_t maxUnitItems = kMaxUnitItems, std::size_t hardUnitBytes = kHardUnitBytes);

    // Reads the next bytes and appends to out what the parser may read: the guard's copy of
    // every stream header and kept stanza completed by them. Once the verdict is no longer
    // fine, nothing more is read or written (the closing tag excepted).
    void feed(std::string_view bytes, std::string& out);

    Verdict verdict() const { return verdict_; }
    // Stanzas dropped so far for breaking a limit.
    std::size_t dropped() const { return dropped_; }
    // Headers, stanzas and the stream's end passed on so far.
    std::size_t passed() const { return passed_; }
    // Elements open now, the stream's own included (1 between stanzas, 0 before a header).
    std::size_t depth() const { return depth_; }
    // For each new stream started after a stanza, how many units had been passed on before
    // that stanza (at most three).
    const std::vector<std::size_t>& restarts() const { return restarts_; }

private:
    enum class State : std::uint8_t {
        text,        // between tags
        open,        // just after '<'
        startName,   // in a start tag's name
        startTag,    // in a start tag, between attributes
        afterValue,  // just after an attribute's closing quote
        attrName,    // in an attribute's name
        attrEqual,   // after an attribute's name, before '='
        attrQuote,   // after '=', before the opening quote
        value,       // in a quoted attribute value
        selfClose,   // after '/' in a start tag
        endName,     // in an end tag's name
        endTail,     // in an end tag, after its name
        declName,    // after "<?", matching "xml"
        declaration, // in the XML declaration
        declEnd,     // after '?' in the declaration
        bang,        // after "<!", matching "[CDATA["
        cdata,       // in a CDATA section
        entity,      // in a reference, in text or a value
    };

    // Reads one byte: the stanza's limits, then the reader of the current state. False once the
    // stream ends.
    bool step(unsigned char c);
    // How many bytes from the front are plain text (or value) that can be copied as they are.
    std::size_t plainRun(std::string_view bytes) const;
    bool fail(Verdict verdict);
    bool utf8(unsigned char c);

    // The reader of one byte in each state (false once the stream ends).
    bool textByte(unsigned char c);
    bool openByte(unsigned char c);
    bool startNameByte(unsigned char c);
    bool startTagByte(unsigned char c);
    bool afterValueByte(unsigned char c);
    bool attrNameByte(unsigned char c);
    bool attrEqualByte(unsigned char c);
    bool attrQuoteByte(unsigned char c);
    bool valueByte(unsigned char c);
    bool selfCloseByte(unsigned char c);
    bool endNameByte(unsigned char c);
    bool endTailByte(unsigned char c);
    bool declNameByte(unsigned char c);
    bool declarationByte(unsigned char c);
    bool declEndByte(unsigned char c);
    bool bangByte(unsigned char c);
    bool cdataByte(unsigned char c);
    bool referenceByte(unsigned char c);

    void referenceStarted(State back);
    bool entityEnded();
    // The guard's copy of one byte of text or of an attribute's value, escaped.
    void writeText(char c);
    void writeValue(char c);
    void pendingBrackets(std::size_t count);
    bool nameByte(std::string& name, char c);
    bool nameEnded(const std::string& name);
    bool elementStarted();
    bool attributeEnded();
    bool startTagEnded(bool selfClosing);
    bool endTagEnded();
    bool headerEnded(bool selfClosing);
    // One more element or attribute in the stanza or header kept.
    bool item();
    // The stanza being read breaks a limit: nothing of it is passed on.
    void drop();
    void unitStarted();
    // False when the stanza that ended breaks the stream.
    bool unitEnded();
    bool declaresRootNamespace() const;
    bool inStanza() const { return depth_ >= 2; }

    std::size_t maxDepth_;
    std::size_t maxUnitBytes_;
    std::size_t maxUnitItems_;
    std::size_t hardUnitBytes_;
    Verdict verdict_ = Verdict::fine;
    State state_ = State::text;
    State entityReturn_ = State::text;
    // Before a header (a stream starts here) or in the stream.
    bool streamStarts_ = true;
    bool declared_ = false;
    std::size_t depth_ = 0;
    std::size_t dropped_ = 0;
    std::size_t passed_ = 0;
    // The last restart taken (1 TLS, 2 SASL, 3 compression), and where each came.
    int stage_ = 0;
    std::vector<std::size_t> restarts_;

    // The stanza (or header) being read: its bytes as read, its items, whether it is kept, and
    // the guard's copy of it.
    bool inUnit_ = false;
    bool keep_ = true;
    std::size_t unitBytes_ = 0;
    std::size_t unitItems_ = 0;
    std::string unit_;
    // The names of the elements open in the stanza kept, for the end tags.
    std::vector<std::string> open_;
    // The stanza's own element and its namespace: where a new stream may start after it.
    std::string rootName_;
    std::string rootNamespace_;

    // The tag being read.
    std::string name_;
    std::string attrName_;
    std::string attrValue_;
    bool headerNamespace_ = false;
    char quote_ = 0;
    std::string entity_;
    std::size_t matched_ = 0;

    // UTF-8: continuation bytes still expected, and the range the next one must fall in.
    int utf8Left_ = 0;
    unsigned char utf8Low_ = 0x80;
    unsigned char utf8High_ = 0xBF;
};

} // namespace parlorix
