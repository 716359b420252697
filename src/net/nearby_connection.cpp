#include "net/nearby_connection.hpp"

#include "net/peer_link.hpp"

#include <utility>

namespace parlorix {

NearbyConnection::NearbyConnection(Scheduler& scheduler, Io io, std::string localName, Timing timing)
    : scheduler_(scheduler), io_(std::move(io)), localName_(std::move(localName)), timing_(timing)
{
}

NearbyConnection::~NearbyConnection()
{
    *alive_ = false;
}

void NearbyConnection::start()
{
    startedAt_ = lastHeard_ = lastSent_ = scheduler_.now();
    sendFrame(encodeFrame(FrameKind::intro, localName_));
    beat();
}

void NearbyConnection::beat()
{
    heartbeat_ = startTask(scheduler_, timing_.heartbeat, [this] {
        if (!open_) {
            return;
        }
        const TimePoint now = scheduler_.now();
        if (now - lastHeard_ >= timing_.deadAfter ||
            (!introduced_ && now - startedAt_ >= timing_.introWithin)) {
            end(true);
            return;
        }
        if (now - lastSent_ >= timing_.heartbeat) {
            sendFrame(encodeFrame(FrameKind::heartbeat, {}));
        }
        beat();
    });
}

void NearbyConnection::refuse()
{
    ++refusedFrames_;
    undecodableMessageCount.fetch_add(1, std::memory_order_relaxed);
}

void NearbyConnection::received(std::string_view bytes)
{
    if (!open_ || dropped_) {
        return;
    }
    lastHeard_ = scheduler_.now();
    reader_.append(bytes);
    turn();
}

void NearbyConnection::readable()
{
    turn();
}

void NearbyConnection::drop(bool sendQueued)
{
    if (!open_ || dropped_) {
        return;
    }
    dropped_ = true;
    nextTurn_.cancel();
    // Not now: the caller is in the middle of sending, maybe walking a list of peers that
    // the end's callbacks would change.
    dropping_ = startTask(scheduler_, Duration::zero(), [this, sendQueued] {
        if (open_) {
            if (sendQueued && io_.finish) {
                io_.finish();
            }
            end(!sendQueued);
        }
    });
}

void NearbyConnection::scheduleTurn()
{
    if (nextTurn_.isPending()) {
        return;
    }
    nextTurn_ = startTask(scheduler_, Duration::zero(), [this] { turn(); });
}

void NearbyConnection::turn()
{
    if (!open_ || dropped_) {
        return;
    }
    // Take more bytes only once the frames already here are handled, so what is held stays
    // within one chunk and one frame.
    if (io_.read && !reader_.hasFrame()) {
        const std::string bytes = io_.read(kReadChunk);
        if (!bytes.empty()) {
            lastHeard_ = scheduler_.now();
            reader_.append(bytes);
        }
    }
    if (!handleFrames()) {
        return;
    }
    if (open_ && !dropped_ && (reader_.hasFrame() || (io_.moreToRead && io_.moreToRead()))) {
        scheduleTurn();
    }
}

bool NearbyConnection::handleFrames()
{
    const std::weak_ptr<bool> alive = alive_;
    for (int handled = 0; handled < kFramesPerTurn && open_ && !dropped_; ++handled) {
        auto frame = reader_.next();
        if (!frame) {
            if (reader_.failed()) {
                refuse();
                end(true);
                return false;
            }
            return true;
        }
        handleFrame(*frame);
        if (alive.expired()) {
            return false;
        }
        if (open_ && refusedFrames_ > kMaxRefusedFrames) {
            end(true);
            return false;
        }
    }
    return open_;
}

void NearbyConnection::handleFrame(Frame& frame)
{
    switch (frame.kind) {
    case FrameKind::heartbeat:
        break;
    case FrameKind::intro:
        // A second intro, an empty or overlong name: not what this protocol sends.
        if (introduced_ || frame.payload.empty() || frame.payload.size() > kMaxIntroBytes) {
            refuse();
            break;
        }
        introduced_ = true;
        peerName_ = std::move(frame.payload);
        if (onIntroduced) {
            onIntroduced(peerName_);
        }
        break;
    case FrameKind::message: {
        // Messages before the introduction are dropped: the link does not know yet whom
        // they come from.
        if (!introduced_) {
            refuse();
            break;
        }
        auto message = decodeMessage(frame.payload);
        if (!message) {
            refuse();
            break;
        }
        if (onMessage) {
            onMessage(*message);
        }
        break;
    }
    default:
        // A frame kind of a later version: skipped whole, and counted so a guest that
        // greets such a host reads it as another version.
        refuse();
        break;
    }
}

void NearbyConnection::transportClosed()
{
    if (!open_ || closing_) {
        return;
    }
    // A socket reports a failed write from inside the write: the owner hears of the end on a
    // later turn, never under a caller that is still sending to this peer or walking a list of
    // peers the end would change. Nothing more is written meanwhile.
    closing_ = true;
    finishClosing();
}

void NearbyConnection::finishClosing()
{
    dropping_ = startTask(scheduler_, Duration::zero(), [this] {
        if (!open_) {
            return;
        }
        // What the peer sent before it went is still handled, a turn at a time.
        if (!dropped_ && (reader_.hasFrame() || (io_.moreToRead && io_.moreToRead()))) {
            const std::weak_ptr<bool> alive = alive_;
            turn();
            if (!alive.expired() && open_) {
                finishClosing();
            }
            return;
        }
        end(false);
    });
}

namespace {

bool isPicture(NetMessage::Kind kind)
{
    using K = NetMessage::Kind;
    return kind == K::state || kind == K::lobby || kind == K::cardState || kind == K::cardLobby;
}

} // namespace

void NearbyConnection::send(const NetMessage& message)
{
    if (!open_ || dropped_) {
        return;
    }
    if (auto frame = encodeMessageFrame(message)) {
        if (isPicture(message.kind())) {
            sendPicture(*frame);
        } else {
            sendFrame(*frame);
        }
    }
}

void NearbyConnection::sendFrame(std::string_view frame)
{
    if (!open_ || dropped_ || !io_.write || !flushPicture()) {
        return;
    }
    write(frame);
}

void NearbyConnection::sendPicture(std::string_view frame)
{
    if (!open_ || dropped_ || !io_.write) {
        return;
    }
    if (io_.queuedBytes && io_.queuedBytes() > kPictureBacklog) {
        picture_ = std::string(frame);
        return;
    }
    picture_.reset();
    write(frame);
}

void NearbyConnection::written()
{
    if (picture_ && open_ && !dropped_ && (!io_.queuedBytes || io_.queuedBytes() <= kPictureBacklog)) {
        flushPicture();
    }
}

bool NearbyConnection::flushPicture()
{
    if (!picture_) {
        return true;
    }
    const std::string frame = std::move(*picture_);
    picture_.reset();
    write(frame);
    return open_ && !dropped_;
}

void NearbyConnection::write(std::string_view frame)
{
    if (closing_) {
        return;
    }
    if (io_.queuedBytes && io_.queuedBytes() + frame.size() > kMaxQueuedBytes) {
        drop();
        return;
    }
    lastSent_ = scheduler_.now();
    io_.write(frame);
}

void NearbyConnection::close()
{
    if (!open_) {
        return;
    }
    open_ = false;
    heartbeat_.cancel();
    nextTurn_.cancel();
    dropping_.cancel();
    if (io_.finish) {
        io_.finish();
    }
}

void NearbyConnection::end(bool abortSocket)
{
    open_ = false;
    heartbeat_.cancel();
    nextTurn_.cancel();
    if (abortSocket && io_.abort) {
        io_.abort();
    }
    if (onEnded) {
        auto ended = onEnded; // the owner may destroy this connection in the callback
        ended();
    }
}

} // namespace parlorix
