/*
 * Writes frames as flat byte strings and cuts a received stream back into them. The reader keeps
 * one buffer and an offset to the first byte not yet handed out: append() grows the buffer, next()
 * moves the offset. After a refused length it holds nothing and ignores further bytes.
 */
#include "net/nearby_frame.hpp"

#include "net/peer_link.hpp"

namespace parlorix {

std::string encodeFrame(FrameKind kind, std::string_view payload)
{
    // The length counts the kind byte but not its own four bytes: a payload of 3 bytes gives
    // length 4 and a frame of 8 bytes.
    const auto length = static_cast<std::uint32_t>(payload.size() + 1);
    std::string out;
    out.reserve(payload.size() + 5);
    out.push_back(static_cast<char>((length >> 24) & 0xff));
    out.push_back(static_cast<char>((length >> 16) & 0xff));
    out.push_back(static_cast<char>((length >> 8) & 0xff));
    out.push_back(static_cast<char>(length & 0xff));
    out.push_back(static_cast<char>(kind));
    out.append(payload);
    return out;
}

std::optional<std::string> encodeMessageFrame(const NetMessage& message)
{
    const auto json = encodeSentMessage(message);
    if (!json) {
        return std::nullopt;
    }
    return encodeFrame(FrameKind::message, *json);
}

void FrameReader::append(std::string_view bytes)
{
    if (failed_) {
        return;
    }
    // Drop what has been handed out before growing, so a long-lived connection does not keep
    // every byte it ever received.
    if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
        // Erasing moves the unread tail to the front, so it waits until half the buffer is spent:
        // with 40 of 100 bytes handed out, nothing moves yet.
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(bytes);
}

bool FrameReader::hasFrame() const
{
    if (failed_ || buffered() < 4) {
        return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    const std::uint32_t length = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                 (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    // A refused length counts as a frame, so the caller goes on to next(), which is where the
    // reader fails.
    return length == 0 || length > kMaxFrameBody || buffered() >= 4 + std::size_t(length);
}

std::optional<Frame> FrameReader::next()
{
    if (failed_ || buffered() < 4) {
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    const std::uint32_t length = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                 (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    if (length == 0 || length > kMaxFrameBody) {
        failed_ = true;
        buffer_.clear();
        offset_ = 0;
        return std::nullopt;
    }
    if (buffered() < 4 + std::size_t(length)) {
        return std::nullopt;
    }
    // The payload is copied out before the buffer can be cleared below.
    Frame frame{static_cast<FrameKind>(p[4]), buffer_.substr(offset_ + 5, length - 1)};
    offset_ += 4 + length;
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    }
    return frame;
}

} // namespace parlorix
