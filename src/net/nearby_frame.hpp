#pragma once

#include "net/net_message.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// The byte stream between two nearby peers is cut into frames: a four-byte big-endian body
// length, then the body, whose first byte says what it carries. A stream has no other way to
// find where a message ends, and the length lets a reader refuse a huge frame before it has
// buffered it.
enum class FrameKind : std::uint8_t {
    message = 1,   // one table wire message, its JSON exactly as the links send it
    heartbeat = 2, // empty: "still here", sent while a connection is otherwise quiet
    intro = 3,     // the sender's peer name, the first frame each side sends
};

// A body longer than this is refused: the largest message a host accepts, plus the kind byte.
inline constexpr std::size_t kMaxFrameBody = kMaxMessageBytes + 1;
// Peer names are cut to 63 bytes by their makers; an intro longer than this is not a name.
inline constexpr std::size_t kMaxIntroBytes = 255;

std::string encodeFrame(FrameKind kind, std::string_view payload);
// The frame of one message (as encodeSentMessage gives it), or nothing when it cannot be
// encoded (the link then drops it, counted).
std::optional<std::string> encodeMessageFrame(const NetMessage& message);

struct Frame {
    FrameKind kind;
    std::string payload;
};

// Collects received bytes and hands out whole frames. A length of zero or above the cap
// cannot be skipped safely (the rest of the stream is then unframed), so it puts the reader
// in a failed state for good; the connection is dropped.
class FrameReader {
public:
    void append(std::string_view bytes);
    // The next whole frame, or nothing until more bytes arrive (or after a failure). A frame
    // of an unknown kind is returned with its raw kind; the caller decides.
    std::optional<Frame> next();
    bool failed() const { return failed_; }
    // A whole frame (or a length that fails the reader) is waiting to be taken.
    bool hasFrame() const;
    // Bytes held for a frame not yet complete.
    std::size_t buffered() const { return buffer_.size() - offset_; }

private:
    std::string buffer_;
    std::size_t offset_ = 0;
    bool failed_ = false;
};

} // namespace parlorix
