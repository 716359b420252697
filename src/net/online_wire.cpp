/*
 * Turns a message into numbered text parts and back, and reads the names and addresses that travel
 * with them. Packing deflates the bytes, encodes them as base64 and cuts the text into pieces.
 * OnlineReassembler joins the pieces in strict order and reverses the steps when the last one is
 * in. It never waits for a missing part: a gap gives up that message, and a newer one can start
 * afresh.
 */
#include "net/online_wire.hpp"

#include "core/json_support.hpp"
#include "core/name_form.hpp"
#include "net/net_message.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace parlorix {

namespace {

// One deflate state per thread, reset for each message: setting one up allocates about
// 256 KB, which costs far more than compressing a table state.
struct Deflater {
    z_stream z{};
    bool ready = false;
    Deflater() { ready = deflateInit(&z, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater()
    {
        if (ready) {
            deflateEnd(&z);
        }
    }
};

} // namespace

std::string deflateText(std::string_view bytes)
{
    thread_local Deflater deflater;
    z_stream& z = deflater.z;
    // Makes each message a stream of its own, with no reference to the one before, because the
    // receiver inflates each from a new state.
    deflateReset(&z);
    std::string out;
    // deflateBound gives the largest size the result can have, so the single Z_FINISH call below
    // has room to finish.
    out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    return out;
}

std::optional<std::string> inflateText(std::string_view compressed, std::size_t maxBytes)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    std::array<char, 16384> chunk{};
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            break;
        }
        out.append(chunk.data(), chunk.size() - z.avail_out);
        // Checked after each chunk, so a small input that expands enormously is given up at most
        // one 16384-byte chunk past the limit.
        if (out.size() > maxBytes) {
            rc = Z_DATA_ERROR;
            break;
        }
        // All input is used and the output chunk still has room, so the stream wants bytes that
        // are not there. A full chunk is different: more output may be pending, and the loop goes
        // round again.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_BUF_ERROR; // truncated stream
        }
    }
    // Bytes left over after the end of the stream also make the text invalid.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<OnlinePart>> packOnlineMessage(std::string_view wireBytes, std::uint64_t seq)
{
    // The same limit that add() gives inflateText, so a message too long for the receiver to
    // accept is refused before it is sent.
    if (wireBytes.size() > kMaxMessageBytes) {
        return std::nullopt;
    }
    const std::string text = json::base64Encode(deflateText(wireBytes));
    // Rounds up. If a part held 10 characters, a text of 25 would give (25 + 9) / 10 = 3 parts of
    // 10, 10 and 5. The caller must raise seq for each message, as the receiver refuses numbers it
    // has passed.
    const std::size_t count = (text.size() + kOnlinePartChars - 1) / kOnlinePartChars;
    if (count == 0 || count > kOnlineMaxParts) {
        return std::nullopt;
    }
    std::vector<OnlinePart> parts;
    parts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        parts.push_back(OnlinePart{seq, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(count),
                                   text.substr(i * kOnlinePartChars, kOnlinePartChars)});
    }
    return parts;
}

OnlineReassembler::Result OnlineReassembler::drop()
{
    // Nothing more of a broken message can be used, nor of anything older.
    lastSeq_ = std::max(lastSeq_, seq_);
    building_ = false;
    text_.clear();
    text_.shrink_to_fit();
    return Result::dropped;
}

OnlineReassembler::Result OnlineReassembler::add(const OnlinePart& part)
{
    // The limits on count and part size also bound how much text a peer can make us hold for one
    // message.
    const bool shapeOk = part.count >= 1 && part.count <= kOnlineMaxParts && part.index < part.count
        && !part.text.empty() && part.text.size() <= kOnlinePartChars && part.seq > lastSeq_;
    if (!shapeOk) {
        // A replayed or malformed part also spoils the message under way.
        if (building_) {
            drop();
        }
        return Result::dropped;
    }
    // Say parts 0 and 1 of message 5 are in and part 0 of message 6 comes: 5 is dropped, lastSeq_
    // becomes 5, and 6 starts. Had part 0 of message 5 come again, it would be refused, as 5 is no
    // longer above lastSeq_. When a new message starts this way, the result tells of the new one
    // and not of the loss.
    if (building_ && (part.seq != seq_ || part.index != next_ || part.count != count_)) {
        drop();
        // The part that broke the order starts a message only as the first part of a newer one.
        if (part.index != 0 || part.seq <= lastSeq_) {
            return Result::dropped;
        }
    }
    if (!building_) {
        if (part.index != 0) {
            lastSeq_ = part.seq; // its first parts are lost: nothing more of it can be used
            return Result::dropped;
        }
        building_ = true;
        seq_ = part.seq;
        count_ = part.count;
        next_ = 0;
        text_.clear();
    }
    text_ += part.text;
    ++next_;
    if (next_ < count_) {
        return Result::pending;
    }
    building_ = false;
    // Set before decoding, so a message whose text proves unreadable is used up too and cannot be
    // sent again under its number.
    lastSeq_ = seq_;
    const auto compressed = json::base64Decode(text_);
    text_.clear();
    if (!compressed) {
        return Result::dropped;
    }
    auto bytes = inflateText(std::string_view(reinterpret_cast<const char*>(compressed->data()), compressed->size()),
                             kMaxMessageBytes);
    if (!bytes) {
        return Result::dropped;
    }
    done_ = std::move(*bytes);
    return Result::complete;
}

namespace {
// The order must follow OnlineEnvelope::Kind, because both functions below convert between a kind
// and its place in this list.
constexpr std::array<std::string_view, 7> kKindNames{"invite", "answer", "start", "cancel", "data", "beat", "bye"};
}

std::string_view onlineKindName(OnlineEnvelope::Kind kind)
{
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<OnlineEnvelope::Kind> onlineKindFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) {
            return static_cast<OnlineEnvelope::Kind>(i);
        }
    }
    return std::nullopt;
}

std::string bareAddress(std::string_view address)
{
    // Without a slash, find gives npos and substr keeps the whole text: "a@b/c" becomes "a@b", and
    // "a@b" stays as it is.
    return std::string(address.substr(0, address.find('/')));
}

bool isAccountAddress(std::string_view address)
{
    const auto at = address.find('@');
    // at is also the length of the part before the sign, so that part may have 1 to 64 bytes. A
    // second @ is refused.
    if (at == std::string_view::npos || at == 0 || at > 64 || address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const auto node = address.substr(0, at);
    const auto server = address.substr(at + 1);
    if (server.empty() || server.size() > 255 || node.find('/') != std::string_view::npos) {
        return false;
    }
    for (const char c : address) {
        // Refuses spaces and control characters. The cast matters where char is signed: bytes of
        // non-ASCII letters would be negative and fail the comparison.
        if (static_cast<unsigned char>(c) <= 0x20 || c == '/') {
            return false;
        }
    }
    return true;
}

std::string cutPeerText(std::string_view text, std::size_t maxChars)
{
    return cleanName(text, maxChars);
}

} // namespace parlorix
