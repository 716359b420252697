// The guard's reader of what lies between tags: text, character and entity references (in text
// and attribute values), CDATA sections, and the guard's escaped copy of each.
#include "net/xml_stream_guard.hpp"

#include "net/xml_chars.hpp"

namespace parlorix {

namespace {

// Longest reference taken: "#x" and a code point with a few leading zeros.
constexpr std::size_t kMaxReference = 12;

constexpr std::string_view kCdataOpen = "[CDATA[";

} // namespace

bool XmlStreamGuard::textByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (c == '<') {
        state_ = State::open;
        return true;
    }
    if (!inStanza()) {
        return xmlSpace(c) || fail(Verdict::malformed); // text outside any stanza
    }
    if (c == '&') {
        referenceStarted(State::text);
    } else {
        writeText(c);
    }
    return true;
}

bool XmlStreamGuard::bangByte(unsigned char byte)
{
    if (static_cast<char>(byte) != kCdataOpen[matched_]) {
        return fail(Verdict::malformed);
    }
    if (++matched_ == kCdataOpen.size()) {
        matched_ = 0;
        state_ = State::cdata;
    }
    return true;
}

bool XmlStreamGuard::cdataByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (c == ']') {
        ++matched_;
    } else if (c == '>' && matched_ >= 2) {
        pendingBrackets(matched_ - 2);
        state_ = State::text;
    } else {
        if (matched_ > 0) { // seldom: most bytes follow no ']'
            pendingBrackets(matched_);
        }
        writeText(c);
    }
    return true;
}

bool XmlStreamGuard::referenceByte(unsigned char byte)
{
    const char c = static_cast<char>(byte);
    if (c == ';') {
        return entityEnded();
    }
    if (entity_.size() < kMaxReference && (xmlNameChar(byte) || c == '#') && byte < 0x80) {
        entity_ += c;
        return true;
    }
    return fail(Verdict::malformed);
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
    for (const char b : bytes) {
        if (state_ == State::value) {
            writeValue(b);
        } else {
            writeText(b);
        }
    }
    return true;
}

void XmlStreamGuard::writeText(char c)
{
    if (!keep_) {
        return;
    }
    switch (c) {
    case '<': unit_ += "&lt;"; break;
    case '>': unit_ += "&gt;"; break;
    case '&': unit_ += "&amp;"; break;
    default: unit_ += c; break;
    }
}

void XmlStreamGuard::writeValue(char c)
{
    if (!keep_) {
        return;
    }
    // The header's and the stanza's own namespaces are read back; other values only written.
    if (depth_ <= 1) {
        attrValue_ += c;
    }
    switch (c) {
    case '<': unit_ += "&lt;"; break;
    case '>': unit_ += "&gt;"; break;
    case '&': unit_ += "&amp;"; break;
    case '\'': unit_ += "&apos;"; break;
    case '"': unit_ += "&quot;"; break;
    default: unit_ += c; break;
    }
}

} // namespace parlorix
