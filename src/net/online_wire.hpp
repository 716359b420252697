#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// Table messages travel between online players as chat messages. The chat server closes the
// stream of a client that sends a stanza far over its size limit and throttles every client
// to about 10 KB/s, so a message is the wire JSON deflated, then base64, cut into parts of
// at most kOnlinePartChars characters; every part rides in its own stanza.
inline constexpr std::size_t kOnlinePartChars = 8000;
// A receiver keeps at most this many parts of one message (512,000 characters of base64,
// far above any honest table state), and never inflates past kMaxMessageBytes.
inline constexpr std::uint32_t kOnlineMaxParts = 64;

// One part of one message. seq counts a sender's messages on one link from 1; index runs
// from 0 to count - 1.
struct OnlinePart {
    std::uint64_t seq = 0;
    std::uint32_t index = 0;
    std::uint32_t count = 0;
    std::string text;
    friend bool operator==(const OnlinePart&, const OnlinePart&) = default;
};

// zlib's deflate stream; inflate stops and gives nothing past maxBytes of output or on
// damaged input.
std::string deflateText(std::string_view bytes);
std::optional<std::string> inflateText(std::string_view compressed, std::size_t maxBytes);

// The parts of one message, in order. Nothing for a message too large to send.
std::optional<std::vector<OnlinePart>> packOnlineMessage(std::string_view wireBytes, std::uint64_t seq);

// Rebuilds one sender's messages from their parts. Parts of a message must come in order and
// a message must have a higher seq than the last one rebuilt: the chat server keeps one
// sender's stanzas in order, so anything else is damage or a replay and drops the message
// being rebuilt. Each message dropped is reported once through add's result.
class OnlineReassembler {
public:
    enum class Result { pending, complete, dropped };

    Result add(const OnlinePart& part);
    // The inflated bytes of the message add() reported complete.
    std::string take() { return std::move(done_); }

private:
    Result drop();

    std::uint64_t lastSeq_ = 0;
    std::uint64_t seq_ = 0;
    std::uint32_t next_ = 0;
    std::uint32_t count_ = 0;
    bool building_ = false;
    std::string text_;
    std::string done_;
};

// What one stanza of ours carries besides its body. An invitation names a match and carries
// the human text as its body; answers, start and cancel steer the invitation; data carries
// one part of a table message; beat keeps a quiet link known to be alive; bye says the sender
// left the match.
struct OnlineEnvelope {
    enum class Kind { invite, answer, start, cancel, data, beat, bye };

    Kind kind = Kind::data;
    std::string match;
    bool accept = false;       // answer
    OnlinePart part;           // data
    std::string body;          // invite: the text other chat clients show
    std::string name;          // invite, answer: the sender's name at the table

    friend bool operator==(const OnlineEnvelope&, const OnlineEnvelope&) = default;
};

std::string_view onlineKindName(OnlineEnvelope::Kind kind);
std::optional<OnlineEnvelope::Kind> onlineKindFromName(std::string_view name);

// Chat addresses: "name@server/resource" is a full address, "name@server" a bare one.
std::string bareAddress(std::string_view address);
// A plausible account: one "@", a non-empty name of at most 64 bytes without "/", a server of
// at most 255 bytes without spaces.
bool isAccountAddress(std::string_view address);

// Text from other players is shown as plain text, cleaned of what shows nothing (cleanName)
// and cut to this many characters.
inline constexpr std::size_t kOnlinePeerTextChars = 40;
std::string cutPeerText(std::string_view text, std::size_t maxChars = kOnlinePeerTextChars);

} // namespace parlorix
