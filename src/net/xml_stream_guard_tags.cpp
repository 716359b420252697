// The guard's reader of tags: start tags and their attributes, end tags, and what each tag
// does to the stanza being read (its levels, items and the guard's copy of it).
#include "net/xml_stream_guard.hpp"

#include "net/xml_chars.hpp"

namespace parlorix {

namespace {

constexpr std::string_view kStreamName = "stream:stream";
constexpr std::string_view kStreamsNamespace = "http://etherx.jabber.org/streams";

} // namespace

bool XmlStreamGuard::openByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    name_.clear();
    if (c == '/') {
        state_ = State::endName;
        return depth_ > 0 || fail(Verdict::malformed);
    }
    if (c == '?') {
        // Only the XML declaration, and only where a stream starts.
        matched_ = 0;
        state_ = State::declName;
        return (streamStarts_ && !declared_) || fail(Verdict::malformed);
    }
    if (c == '!') {
        // Only a CDATA section inside a stanza: comments and document types are refused.
        matched_ = 0;
        state_ = State::bang;
        return inStanza() || fail(Verdict::malformed);
    }
    if (xmlNameChar(byte)) {
        state_ = State::startName;
        return elementStarted() && nameByte(name_, c);
    }
    return fail(Verdict::malformed);
}

bool XmlStreamGuard::startNameByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (xmlNameChar(byte)) {
        return nameByte(name_, c);
    }
    if (xmlSpace(c)) {
        state_ = State::startTag;
        return nameEnded(name_);
    }
    if (c == '/') {
        state_ = State::selfClose;
        return nameEnded(name_);
    }
    if (c == '>') {
        return nameEnded(name_) && startTagEnded(false);
    }
    return fail(Verdict::malformed);
}

bool XmlStreamGuard::startTagByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (xmlSpace(c)) {
        return true;
    }
    if (c == '/') {
        state_ = State::selfClose;
        return true;
    }
    if (c == '>') {
        return startTagEnded(false);
    }
    if (xmlNameChar(byte)) {
        attrName_.clear();
        state_ = State::attrName;
        return nameByte(attrName_, c);
    }
    return fail(Verdict::malformed);
}

bool XmlStreamGuard::afterValueByte(unsigned char byte)
{
    if (xmlSpace(static_cast<char>(byte))) {
        state_ = State::startTag;
        return true;
    }
    // An attribute's value must be followed by a blank before the next attribute; '/' and '>'
    // end the tag as they do between attributes.
    if (xmlNameChar(byte)) {
        return fail(Verdict::malformed);
    }
    return startTagByte(byte);
}

bool XmlStreamGuard::selfCloseByte(unsigned char byte)
{
    return (byte == '>' && startTagEnded(true)) || fail(Verdict::malformed);
}

bool XmlStreamGuard::attrNameByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (xmlNameChar(byte)) {
        return nameByte(attrName_, c);
    }
    if (xmlSpace(c) || c == '=') {
        state_ = c == '=' ? State::attrQuote : State::attrEqual;
        return !keep_ || qualifiedXmlName(attrName_) || fail(Verdict::malformed);
    }
    return fail(Verdict::malformed);
}

bool XmlStreamGuard::attrEqualByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (c == '=') {
        state_ = State::attrQuote;
        return true;
    }
    return xmlSpace(c) || fail(Verdict::malformed);
}

bool XmlStreamGuard::attrQuoteByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (c != '"' && c != '\'') {
        return xmlSpace(c) || fail(Verdict::malformed);
    }
    quote_ = c;
    attrValue_.clear();
    state_ = State::value;
    if (!item()) {
        return false;
    }
    if (keep_) {
        unit_ += ' ';
        unit_ += attrName_;
        unit_ += "='";
    }
    return true;
}

bool XmlStreamGuard::valueByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (c == quote_) {
        state_ = State::afterValue;
        return attributeEnded();
    }
    if (c == '<') {
        return fail(Verdict::malformed);
    }
    if (c == '&') {
        referenceStarted(State::value);
    } else {
        writeValue(c);
    }
    return true;
}

bool XmlStreamGuard::endNameByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (xmlNameChar(byte)) {
        return nameByte(name_, c);
    }
    if (!(xmlSpace(c) || c == '>') || name_.empty()) {
        return fail(Verdict::malformed);
    }
    if (c == '>') {
        return endTagEnded();
    }
    state_ = State::endTail;
    return true;
}

bool XmlStreamGuard::endTailByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (c == '>') {
        return endTagEnded();
    }
    return xmlSpace(c) || fail(Verdict::malformed);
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
    } else if (depth_ == 1 && declaresRootNamespace()) {
        rootNamespace_ = attrValue_;
    }
    return true;
}

bool XmlStreamGuard::declaresRootNamespace() const
{
    // As the parser reads it: the stanza's own declaration of its prefix, or of the default
    // namespace when it has none (the last one counts); none from the stream's header.
    const auto colon = rootName_.find(':');
    if (colon == std::string::npos) {
        return attrName_ == "xmlns";
    }
    return attrName_.size() == 6 + colon && attrName_.compare(0, 6, "xmlns:") == 0
        && attrName_.compare(6, colon, rootName_, 0, colon) == 0;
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
    return depth_ != 1 || unitEnded();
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
    return --depth_ != 1 || unitEnded();
}

} // namespace parlorix
