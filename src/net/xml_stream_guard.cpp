#include "net/xml_stream_guard.hpp"

#include <cstring>

namespace parlorix {

namespace {

bool space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

constexpr std::string_view kCdataOpen = "[CDATA[";
constexpr std::string_view kStreamName = "stream:stream";

} // namespace

XmlStreamGuard::XmlStreamGuard(std::size_t maxDepth, std::size_t maxUnitBytes, std::size_t maxUnitItems)
    : maxDepth_(maxDepth), maxUnitBytes_(maxUnitBytes), maxUnitItems_(maxUnitItems)
{
}

std::size_t XmlStreamGuard::feed(std::string_view bytes)
{
    if (verdict_ != Verdict::fine) {
        return 0;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!step(bytes[i])) {
            return i;
        }
        if (verdict_ == Verdict::closed) {
            return i + 1;
        }
    }
    return bytes.size();
}

bool XmlStreamGuard::fail(Verdict verdict)
{
    verdict_ = verdict;
    return false;
}

void XmlStreamGuard::nameChar(char c)
{
    // Counts one past the buffer at most: enough to tell a longer name from the stream's.
    if (nameLength_ < sizeof name_) {
        name_[nameLength_] = c;
        ++nameLength_;
    }
}

bool XmlStreamGuard::nameIsStream() const
{
    return nameLength_ == kStreamName.size() && std::memcmp(name_, kStreamName.data(), kStreamName.size()) == 0;
}

bool XmlStreamGuard::item()
{
    return ++unitItems_ <= maxUnitItems_ || fail(Verdict::tooLarge);
}

bool XmlStreamGuard::step(char c)
{
    // Everything from the '<' that opens a stanza, header or declaration at the stream's level
    // to its end counts against its size; blanks between them do not (the parser skips them).
    if (!inUnit_ && depth_ <= 1 && state_ == State::text && c == '<') {
        inUnit_ = true;
        unitBytes_ = 0;
    }
    if (inUnit_ && ++unitBytes_ > maxUnitBytes_) {
        return fail(Verdict::tooLarge);
    }
    switch (state_) {
    case State::text:
        if (c == '<') {
            state_ = State::open;
        } else if (depth_ <= 1 && !space(c)) {
            return fail(Verdict::malformed); // text outside any stanza
        }
        return true;
    case State::open:
        if (c == '/') {
            nameLength_ = 0;
            state_ = State::endName;
        } else if (c == '?') {
            if (depth_ >= 2) {
                return fail(Verdict::malformed);
            }
            matched_ = 0;
            state_ = State::declaration;
        } else if (c == '!') {
            if (depth_ < 2) {
                return fail(Verdict::malformed);
            }
            matched_ = 0;
            state_ = State::bang;
        } else if (space(c) || c == '>' || c == '<' || c == '=' || c == '"' || c == '\'') {
            return fail(Verdict::malformed);
        } else {
            // A new element: one level deeper than what is open (a new stream header only
            // comes at the stream's level, where there is room).
            if (depth_ >= maxDepth_) {
                return fail(Verdict::tooDeep);
            }
            if (!item()) {
                return false;
            }
            nameLength_ = 0;
            nameChar(c);
            state_ = State::startName;
        }
        return true;
    case State::startName:
        if (space(c)) {
            state_ = State::startTag;
        } else if (c == '/') {
            state_ = State::selfClose;
        } else if (c == '>') {
            return startTagEnded(false);
        } else if (c == '<' || c == '=' || c == '"' || c == '\'') {
            return fail(Verdict::malformed);
        } else {
            nameChar(c);
        }
        return true;
    case State::startTag:
        if (c == '"' || c == '\'') {
            if (!item()) {
                return false;
            }
            quote_ = c;
            state_ = State::value;
        } else if (c == '/') {
            state_ = State::selfClose;
        } else if (c == '>') {
            return startTagEnded(false);
        } else if (c == '<') {
            return fail(Verdict::malformed);
        }
        return true;
    case State::value:
        if (c == quote_) {
            state_ = State::startTag;
        } else if (c == '<') {
            return fail(Verdict::malformed);
        }
        return true;
    case State::selfClose:
        return c == '>' ? startTagEnded(true) : fail(Verdict::malformed);
    case State::endName:
        if (c == '>' && nameLength_ > 0) {
            return endTagEnded();
        }
        if (space(c) && nameLength_ > 0) {
            state_ = State::endTail;
        } else if (space(c) || c == '>' || c == '<' || c == '/' || c == '"' || c == '\'' || c == '=') {
            return fail(Verdict::malformed);
        } else {
            nameChar(c);
        }
        return true;
    case State::endTail:
        if (c == '>') {
            return endTagEnded();
        }
        return space(c) ? true : fail(Verdict::malformed);
    case State::declaration:
        if (c == '>' && matched_ == 1) {
            state_ = State::text;
            unitEnded();
        } else {
            matched_ = c == '?' ? 1 : 0;
        }
        return true;
    case State::bang:
        if (c != kCdataOpen[matched_]) {
            return fail(Verdict::malformed); // a comment or a document type
        }
        if (++matched_ == kCdataOpen.size()) {
            matched_ = 0;
            state_ = State::cdata;
        }
        return true;
    case State::cdata:
        if (c == ']') {
            matched_ = matched_ < 2 ? matched_ + 1 : 2;
        } else if (c == '>' && matched_ == 2) {
            state_ = State::text;
        } else {
            matched_ = 0;
        }
        return true;
    }
    return fail(Verdict::malformed);
}

bool XmlStreamGuard::startTagEnded(bool selfClosing)
{
    state_ = State::text;
    if (nameIsStream()) {
        // The stream's header, or a new one after STARTTLS or SASL: the stream element again.
        if (selfClosing || depth_ > 1) {
            return fail(Verdict::malformed);
        }
        depth_ = 1;
        unitEnded();
        return true;
    }
    if (depth_ == 0) {
        return fail(Verdict::malformed); // an element before the stream began
    }
    if (selfClosing) {
        if (depth_ == 1) {
            unitEnded();
        }
        return true;
    }
    ++depth_;
    return true;
}

bool XmlStreamGuard::endTagEnded()
{
    state_ = State::text;
    if (nameIsStream()) {
        // Only the stream itself may be closed by that name: the parser would take it for the
        // stream's end anywhere and lose count of what is open.
        if (depth_ != 1) {
            return fail(Verdict::malformed);
        }
        depth_ = 0;
        unitEnded();
        verdict_ = Verdict::closed;
        return true;
    }
    if (depth_ <= 1) {
        return fail(Verdict::malformed);
    }
    if (--depth_ == 1) {
        unitEnded();
    }
    return true;
}

} // namespace parlorix
