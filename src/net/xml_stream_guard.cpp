#include "net/xml_stream_guard.hpp"

#include "net/xml_chars.hpp"

#include <algorithm>

namespace parlorix {

std::atomic<std::int64_t> droppedStanzaCount{0};

namespace {

bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Longest reference taken: "#x" and a code point with a few leading zeros.
constexpr std::size_t kMaxReference = 12;

constexpr std::string_view kCdataOpen = "[CDATA[";
constexpr std::string_view kXml = "xml";
constexpr std::string_view kStreamName = "stream:stream";
constexpr std::string_view kStreamsNamespace = "http://etherx.jabber.org/streams";

// The stanzas after which both sides start a new stream.
bool restartsStream(std::string_view name, std::string_view ns)
{
    return (name == "proceed" && ns == "urn:ietf:params:xml:ns:xmpp-tls")
        || (name == "success" && ns == "urn:ietf:params:xml:ns:xmpp-sasl")
        || (name == "compressed" && ns == "http://jabber.org/protocol/compress");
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

void XmlStreamGuard::unitEnded()
{
    inUnit_ = false;
    if (!keep_) {
        unit_.clear();
        return;
    }
    // The copy waits in unit_ until the byte that ended it has been read (feed passes it on).
    if (depth_ == 1 && restartsStream(xmlLocalName(rootName_), rootNamespace_)) {
        depth_ = 0;
        streamStarts_ = true;
        declared_ = false;
    }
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
    case State::text:
        if (c == '<') {
            state_ = State::open;
        } else if (!inStanza()) {
            going = space(c) || fail(Verdict::malformed); // text outside any stanza
        } else if (c == '&') {
            referenceStarted(State::text);
        } else {
            writeText(std::string_view(&c, 1));
        }
        break;
    case State::open:
        name_.clear();
        if (c == '/') {
            going = depth_ > 0 || fail(Verdict::malformed);
            state_ = State::endName;
        } else if (c == '?') {
            // Only the XML declaration, and only where a stream starts.
            going = (streamStarts_ && !declared_) || fail(Verdict::malformed);
            matched_ = 0;
            state_ = State::declName;
        } else if (c == '!') {
            // Only a CDATA section inside a stanza: comments and document types are refused.
            going = inStanza() || fail(Verdict::malformed);
            matched_ = 0;
            state_ = State::bang;
        } else if (xmlNameChar(byte)) {
            going = elementStarted() && nameByte(name_, c);
            state_ = State::startName;
        } else {
            going = fail(Verdict::malformed);
        }
        break;
    case State::startName:
        if (xmlNameChar(byte)) {
            going = nameByte(name_, c);
        } else if (space(c)) {
            going = nameEnded(name_);
            state_ = State::startTag;
        } else if (c == '/') {
            going = nameEnded(name_);
            state_ = State::selfClose;
        } else if (c == '>') {
            going = nameEnded(name_) && startTagEnded(false);
        } else {
            going = fail(Verdict::malformed);
        }
        break;
    case State::afterValue:
        // An attribute's value must be followed by a blank before the next attribute.
        if (space(c)) {
            state_ = State::startTag;
        } else if (c == '/') {
            state_ = State::selfClose;
        } else if (c == '>') {
            going = startTagEnded(false);
        } else {
            going = fail(Verdict::malformed);
        }
        break;
    case State::startTag:
        if (space(c)) {
        } else if (c == '/') {
            state_ = State::selfClose;
        } else if (c == '>') {
            going = startTagEnded(false);
        } else if (xmlNameChar(byte)) {
            attrName_.clear();
            going = nameByte(attrName_, c);
            state_ = State::attrName;
        } else {
            going = fail(Verdict::malformed);
        }
        break;
    case State::attrName:
        if (xmlNameChar(byte)) {
            going = nameByte(attrName_, c);
        } else if (space(c) || c == '=') {
            going = !keep_ || qualifiedXmlName(attrName_) || fail(Verdict::malformed);
            state_ = c == '=' ? State::attrQuote : State::attrEqual;
        } else {
            going = fail(Verdict::malformed);
        }
        break;
    case State::attrEqual:
        if (c == '=') {
            state_ = State::attrQuote;
        } else if (!space(c)) {
            going = fail(Verdict::malformed);
        }
        break;
    case State::attrQuote:
        if (c == '"' || c == '\'') {
            quote_ = c;
            attrValue_.clear();
            going = item();
            if (going && keep_) {
                unit_ += ' ';
                unit_ += attrName_;
                unit_ += "='";
            }
            state_ = State::value;
        } else if (!space(c)) {
            going = fail(Verdict::malformed);
        }
        break;
    case State::value:
        if (c == quote_) {
            going = attributeEnded();
            state_ = State::afterValue;
        } else if (c == '<') {
            going = fail(Verdict::malformed);
        } else if (c == '&') {
            referenceStarted(State::value);
        } else {
            writeValue(std::string_view(&c, 1));
        }
        break;
    case State::selfClose:
        going = (c == '>' && startTagEnded(true)) || fail(Verdict::malformed);
        break;
    case State::endName:
        if (xmlNameChar(byte)) {
            going = nameByte(name_, c);
        } else if (space(c) || c == '>') {
            going = !name_.empty() || fail(Verdict::malformed);
            if (going && c == '>') {
                going = endTagEnded();
            } else {
                state_ = State::endTail;
            }
        } else {
            going = fail(Verdict::malformed);
        }
        break;
    case State::endTail:
        if (c == '>') {
            going = endTagEnded();
        } else if (!space(c)) {
            going = fail(Verdict::malformed);
        }
        break;
    case State::declName:
        if (matched_ < kXml.size()) {
            going = c == kXml[matched_++] || fail(Verdict::malformed); // another processing instruction
        } else {
            going = space(c) || fail(Verdict::malformed);
            quote_ = 0;
            state_ = State::declaration;
        }
        break;
    case State::declaration:
        if (quote_ != 0) {
            if (c == quote_) {
                quote_ = 0;
            } else if (c == '<' || c == '&') {
                going = fail(Verdict::malformed);
            }
        } else if (c == '\'' || c == '"') {
            quote_ = c;
        } else if (c == '?') {
            state_ = State::declEnd;
        } else if (!(space(c) || c == '=' || xmlNameChar(byte))) {
            going = fail(Verdict::malformed);
        }
        break;
    case State::declEnd:
        // "?>" ends the declaration, and nothing else may follow its '?'.
        going = c == '>' || fail(Verdict::malformed);
        declared_ = true;
        inUnit_ = false;
        unit_.clear();
        state_ = State::text;
        break;
    case State::bang:
        going = c == kCdataOpen[matched_] || fail(Verdict::malformed);
        if (++matched_ == kCdataOpen.size()) {
            matched_ = 0;
            state_ = State::cdata;
        }
        break;
    case State::cdata:
        if (c == ']') {
            ++matched_;
        } else if (c == '>' && matched_ >= 2) {
            pendingBrackets(matched_ - 2);
            state_ = State::text;
        } else {
            pendingBrackets(matched_);
            writeText(std::string_view(&c, 1));
        }
        break;
    case State::entity:
        if (c == ';') {
            going = entityEnded();
        } else if (entity_.size() < kMaxReference && (xmlNameChar(byte) || c == '#') && byte < 0x80) {
            entity_ += c;
        } else {
            going = fail(Verdict::malformed);
        }
        break;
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

bool XmlStreamGuard::nameByte(std::string& name, char c)
{
    // A dropped stanza's names are not kept: only its levels are counted.
    if (keep_) {
        name += c;
    } else if (name.empty()) {
        name += c; // enough to tell an empty end tag
    }
    return true;
}

bool XmlStreamGuard::elementStarted()
{
    if (depth_ == 0 && !streamStarts_) {
        return fail(Verdict::malformed); // only a stream's header, where a stream starts
    }
    if (depth_ > 0 && depth_ + 1 > maxDepth_) {
        drop();
    }
    return item();
}

bool XmlStreamGuard::nameEnded(const std::string& name)
{
    if (depth_ == 0) {
        // The stream's header.
        if (name != kStreamName) {
            return fail(Verdict::malformed);
        }
        headerNamespace_ = false;
        unit_ = "<stream:stream";
        return true;
    }
    if (!keep_) {
        return true;
    }
    if (!qualifiedXmlName(name)) {
        return fail(Verdict::malformed);
    }
    if (xmlLocalName(name) == "stream") {
        // The parser would take it for a new stream, or lose count of what is open. At the
        // stream's level only the server can put one; inside a stanza anyone can.
        if (depth_ == 1) {
            return fail(Verdict::malformed);
        }
        drop();
        return true;
    }
    if (depth_ == 1) {
        rootName_ = name;
    }
    unit_ += '<';
    unit_ += name;
    return true;
}

bool XmlStreamGuard::attributeEnded()
{
    if (!keep_) {
        return true;
    }
    unit_ += '\'';
    if (depth_ == 0 && attrName_ == "xmlns:stream") {
        headerNamespace_ = attrValue_ == kStreamsNamespace;
    } else if (depth_ == 1 && attrName_ == "xmlns") {
        rootNamespace_ = attrValue_;
    }
    return true;
}

bool XmlStreamGuard::startTagEnded(bool selfClosing)
{
    state_ = State::text;
    if (depth_ == 0) {
        return headerEnded(selfClosing);
    }
    if (keep_) {
        unit_ += selfClosing ? "/>" : ">";
    }
    if (!selfClosing) {
        if (keep_) {
            open_.push_back(name_);
        }
        ++depth_;
        return true;
    }
    if (depth_ == 1) {
        unitEnded();
    }
    return true;
}

bool XmlStreamGuard::headerEnded(bool selfClosing)
{
    // Without the streams namespace the parser reads it as an ordinary element and never
    // hands a stanza up again.
    if (selfClosing || !headerNamespace_) {
        return fail(Verdict::malformed);
    }
    unit_ += '>';
    depth_ = 1;
    streamStarts_ = false;
    inUnit_ = false;
    return true;
}

bool XmlStreamGuard::endTagEnded()
{
    state_ = State::text;
    if (depth_ == 1) {
        // The stream itself ends; the parser hears it too.
        if (!keep_ || name_ != kStreamName) {
            return fail(Verdict::malformed);
        }
        unit_ = "</stream:stream>";
        depth_ = 0;
        inUnit_ = false;
        verdict_ = Verdict::closed;
        return true;
    }
    if (keep_) {
        if (open_.empty() || open_.back() != name_) {
            return fail(Verdict::malformed);
        }
        unit_ += "</";
        unit_ += name_;
        unit_ += '>';
        open_.pop_back();
    }
    if (--depth_ == 1) {
        unitEnded();
    }
    return true;
}

void XmlStreamGuard::pendingBrackets(std::size_t count)
{
    // The ']' held back while it might have begun the section's end.
    if (keep_) {
        unit_.append(count, ']');
    }
    matched_ = 0;
}

void XmlStreamGuard::referenceStarted(State back)
{
    entity_.clear();
    entityReturn_ = back;
    state_ = State::entity;
}

bool XmlStreamGuard::entityEnded()
{
    const auto c = xmlReference(entity_);
    if (!c) {
        return fail(Verdict::malformed);
    }
    std::string bytes;
    appendUtf8(bytes, *c);
    state_ = entityReturn_;
    if (state_ == State::value) {
        writeValue(bytes);
    } else {
        writeText(bytes);
    }
    return true;
}

void XmlStreamGuard::writeText(std::string_view bytes)
{
    if (!keep_) {
        return;
    }
    for (const char c : bytes) {
        switch (c) {
        case '<': unit_ += "&lt;"; break;
        case '>': unit_ += "&gt;"; break;
        case '&': unit_ += "&amp;"; break;
        default: unit_ += c; break;
        }
    }
}

void XmlStreamGuard::writeValue(std::string_view bytes)
{
    if (!keep_) {
        return;
    }
    // The header's and the stanza's own namespaces are read back; other values only written.
    if (depth_ <= 1) {
        attrValue_ += bytes;
    }
    for (const char c : bytes) {
        switch (c) {
        case '<': unit_ += "&lt;"; break;
        case '>': unit_ += "&gt;"; break;
        case '&': unit_ += "&amp;"; break;
        case '\'': unit_ += "&apos;"; break;
        case '"': unit_ += "&quot;"; break;
        default: unit_ += c; break;
        }
    }
}

} // namespace parlorix
