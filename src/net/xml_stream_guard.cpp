// The guard's stream: bytes taken in, the stanzas they make up and their limits, the XML
// declaration where a stream starts, and the dispatch of each byte to the reader of its state.
// Tags and attributes are read in xml_stream_guard_tags.cpp; text, references and CDATA
// sections in xml_stream_guard_text.cpp.
#include "net/xml_stream_guard.hpp"

#include "net/xml_chars.hpp"

#include <algorithm>

namespace parlorix {

std::atomic<std::int64_t> droppedStanzaCount{0};

namespace {

constexpr std::string_view kXml = "xml";

// The stanzas after which both sides start a new stream, in the only order a sign-in takes
// them: TLS, then SASL, then compression; 0 for any other stanza.
int restartStage(std::string_view name, std::string_view ns)
{
    if (name == "proceed" && ns == "urn:ietf:params:xml:ns:xmpp-tls") {
        return 1;
    }
    if (name == "success" && ns == "urn:ietf:params:xml:ns:xmpp-sasl") {
        return 2;
    }
    if (name == "compressed" && ns == "http://jabber.org/protocol/compress") {
        return 3;
    }
    return 0;
}

} // namespace

XmlStreamGuard::XmlStreamGuard(std::size_t maxDepth, std::size_t maxUnitBytes, std::size_t maxUnitItems,
                               std::size_t hardUnitBytes)
    : maxDepth_(maxDepth), maxUnitBytes_(maxUnitBytes), maxUnitItems_(maxUnitItems),
      hardUnitBytes_(std::max(hardUnitBytes, maxUnitBytes))
{
}

void XmlStreamGuard::feed(std::string_view bytes, std::string& out)
{
    for (std::size_t i = 0; i < bytes.size() && verdict_ == Verdict::fine;) {
        // Runs of plain text are taken whole; everything else a byte at a time.
        if (const std::size_t n = plainRun(bytes.substr(i)); n > 0) {
            const std::string_view run = bytes.substr(i, n);
            unitBytes_ += n;
            if (keep_) {
                unit_ += run;
                if (state_ == State::value && depth_ <= 1) {
                    attrValue_ += run;
                }
            }
            i += n;
            continue;
        }
        if (!step(static_cast<unsigned char>(bytes[i]))) {
            return;
        }
        ++i;
        if (state_ == State::text && !inUnit_ && !unit_.empty()) {
            out += unit_;
            unit_.clear();
            ++passed_;
        }
    }
}

std::size_t XmlStreamGuard::plainRun(std::string_view bytes) const
{
    const bool value = state_ == State::value;
    if (utf8Left_ != 0 || !inUnit_ || !(value || (state_ == State::text && inStanza()))) {
        return 0;
    }
    // Never past a limit: the byte that reaches one goes the usual way.
    std::size_t room = (keep_ ? maxUnitBytes_ : hardUnitBytes_) - unitBytes_;
    if (keep_) {
        room = std::min(room, maxUnitBytes_ - unit_.size());
    }
    const std::size_t limit = std::min(bytes.size(), room);
    std::size_t n = 0;
    for (; n < limit; ++n) {
        const auto c = static_cast<unsigned char>(bytes[n]);
        const bool plain = (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && c < 0x7F && c != '<' && c != '&'
            && c != '>' && !(value && (c == '\'' || c == '"'));
        if (!plain) {
            break;
        }
    }
    return n;
}

bool XmlStreamGuard::fail(Verdict verdict)
{
    verdict_ = verdict;
    unit_.clear();
    return false;
}

bool XmlStreamGuard::utf8(unsigned char c)
{
    if (utf8Left_ > 0) {
        if (c < utf8Low_ || c > utf8High_) {
            return false;
        }
        --utf8Left_;
        utf8Low_ = 0x80;
        utf8High_ = 0xBF;
        return true;
    }
    if (c < 0x80) {
        return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
    }
    if (c >= 0xC2 && c <= 0xDF) {
        utf8Left_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        utf8Left_ = 2;
        utf8Low_ = c == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        utf8High_ = c == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        utf8Left_ = 3;
        utf8Low_ = c == 0xF0 ? 0x90 : 0x80;
        utf8High_ = c == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return false;
    }
    return true;
}

void XmlStreamGuard::unitStarted()
{
    inUnit_ = true;
    keep_ = true;
    unitBytes_ = 0;
    unitItems_ = 0;
    unit_.clear();
    open_.clear();
    rootName_.clear();
    rootNamespace_.clear();
}

bool XmlStreamGuard::unitEnded()
{
    inUnit_ = false;
    if (!keep_) {
        unit_.clear();
        return true;
    }
    // The copy waits in unit_ until the byte that ended it has been read (feed passes it on).
    const int stage = depth_ == 1 ? restartStage(xmlLocalName(rootName_), rootNamespace_) : 0;
    if (stage == 0) {
        return true;
    }
    // Each restart comes once and in its order. One out of place (a second SASL success once
    // signed in) is no step of a sign-in, and the client would act on it as one: the stream is
    // broken, and nothing of it passes.
    if (stage <= stage_) {
        return fail(Verdict::malformed);
    }
    stage_ = stage;
    restarts_.push_back(passed_);
    depth_ = 0;
    streamStarts_ = true;
    declared_ = false;
    return true;
}

void XmlStreamGuard::drop()
{
    if (!keep_) {
        return;
    }
    keep_ = false;
    ++dropped_;
    ++droppedStanzaCount;
    unit_.clear();
    open_.clear();
}

bool XmlStreamGuard::item()
{
    if (keep_ && ++unitItems_ > maxUnitItems_) {
        if (streamStarts_) {
            return fail(Verdict::tooLarge); // a header cannot be dropped
        }
        drop();
    }
    return true;
}

bool XmlStreamGuard::step(unsigned char byte)
{
    if (!utf8(byte)) {
        return fail(Verdict::malformed);
    }
    const char c = static_cast<char>(byte);
    // Everything from the '<' that opens a stanza, header or declaration at the stream's level
    // to its end counts against its size; blanks between them do not.
    if (!inUnit_ && depth_ <= 1 && state_ == State::text && c == '<') {
        unitStarted();
    }
    if (inUnit_ && ++unitBytes_ > maxUnitBytes_) {
        if (unitBytes_ > hardUnitBytes_ || streamStarts_) {
            return fail(Verdict::tooLarge);
        }
        drop();
    }
    bool going = true;
    switch (state_) {
    case State::text: going = textByte(byte); break;
    case State::open: going = openByte(byte); break;
    case State::startName: going = startNameByte(byte); break;
    case State::startTag: going = startTagByte(byte); break;
    case State::afterValue: going = afterValueByte(byte); break;
    case State::attrName: going = attrNameByte(byte); break;
    case State::attrEqual: going = attrEqualByte(byte); break;
    case State::attrQuote: going = attrQuoteByte(byte); break;
    case State::value: going = valueByte(byte); break;
    case State::selfClose: going = selfCloseByte(byte); break;
    case State::endName: going = endNameByte(byte); break;
    case State::endTail: going = endTailByte(byte); break;
    case State::declName: going = declNameByte(byte); break;
    case State::declaration: going = declarationByte(byte); break;
    case State::declEnd: going = declEndByte(byte); break;
    case State::bang: going = bangByte(byte); break;
    case State::cdata: going = cdataByte(byte); break;
    case State::entity: going = referenceByte(byte); break;
    }
    if (!going) {
        return false;
    }
    if (keep_ && inUnit_ && unit_.size() > maxUnitBytes_) {
        if (streamStarts_) {
            return fail(Verdict::tooLarge);
        }
        drop();
    }
    return true;
}

bool XmlStreamGuard::declNameByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (matched_ < kXml.size()) {
        return c == kXml[matched_++] || fail(Verdict::malformed); // another processing instruction
    }
    quote_ = 0;
    state_ = State::declaration;
    return xmlSpace(c) || fail(Verdict::malformed);
}

bool XmlStreamGuard::declarationByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (quote_ != 0) {
        if (c == quote_) {
            quote_ = 0;
            return true;
        }
        return (c != '<' && c != '&') || fail(Verdict::malformed);
    }
    if (c == '\'' || c == '"') {
        quote_ = c;
        return true;
    }
    if (c == '?') {
        state_ = State::declEnd;
        return true;
    }
    return xmlSpace(c) || c == '=' || xmlNameChar(byte) || fail(Verdict::malformed);
}

bool XmlStreamGuard::declEndByte(unsigned char byte)
{
    // "?>" ends the declaration, and nothing else may follow its '?'.
    declared_ = true;
    inUnit_ = false;
    unit_.clear();
    state_ = State::text;
    return byte == '>' || fail(Verdict::malformed);
}

} // namespace parlorix
