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
    if (!open_) {
        return;
    }
    lastHeard_ = scheduler_.now();
    reader_.append(bytes);
    const std::weak_ptr<bool> alive = alive_;
    while (open_) {
        auto frame = reader_.next();
        if (!frame) {
            if (reader_.failed()) {
                refuse();
                end(true);
            }
            return;
        }
        switch (frame->kind) {
        case FrameKind::heartbeat:
            break;
        case FrameKind::intro:
            // A second intro, an empty or overlong name: not what this protocol sends.
            if (introduced_ || frame->payload.empty() || frame->payload.size() > kMaxIntroBytes) {
                refuse();
                break;
            }
            introduced_ = true;
            peerName_ = std::move(frame->payload);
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
            auto message = decodeMessage(frame->payload);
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
        if (alive.expired()) {
            return;
        }
    }
}

void NearbyConnection::transportClosed()
{
    if (open_) {
        end(false);
    }
}

void NearbyConnection::send(const NetMessage& message)
{
    if (!open_) {
        return;
    }
    if (auto frame = encodeMessageFrame(message)) {
        sendFrame(*frame);
    }
}

void NearbyConnection::sendFrame(std::string_view frame)
{
    if (!open_ || !io_.write) {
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
    if (io_.finish) {
        io_.finish();
    }
}

void NearbyConnection::end(bool abortSocket)
{
    open_ = false;
    heartbeat_.cancel();
    if (abortSocket && io_.abort) {
        io_.abort();
    }
    if (onEnded) {
        auto ended = onEnded; // the owner may destroy this connection in the callback
        ended();
    }
}

} // namespace parlorix
