#pragma once

#include "core/scheduler.hpp"
#include "net/nearby_frame.hpp"
#include "net/net_message.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// One connection between two nearby peers, whatever carries its bytes: the framing, the
// introductions, the heartbeat and the closing rules. The socket side feeds it received bytes
// and is told what to write and when to close; the link owning it hears of the peer's name,
// its messages and the end. Keeping this apart from the socket lets the rules run on virtual
// time in tests. Main thread only.
class NearbyConnection {
public:
    // What the connection asks of its socket.
    struct Io {
        std::function<void(std::string_view bytes)> write;
        // Send what is queued, then close.
        std::function<void()> finish;
        // Close at once, dropping what is queued.
        std::function<void()> abort;
        // Optional pull side: up to `max` received bytes not yet taken (empty when none), and
        // whether more are waiting. A socket that offers them is read a bounded amount per
        // turn of the event loop instead of all at once.
        std::function<std::string(std::size_t max)> read;
        std::function<bool()> moreToRead;
        // Optional: the bytes written but not yet sent, so a peer that never reads cannot
        // make this side queue without limit.
        std::function<std::size_t()> queuedBytes;
    };

    // Each turn takes at most this many received bytes and handles at most this many frames,
    // then lets the event loop run (other peers, the heartbeats) before the next turn: a peer
    // that floods cannot stall the host.
    static constexpr std::size_t kReadChunk = 64 * 1024;
    static constexpr int kFramesPerTurn = 32;
    // Bytes queued to a peer beyond which it is dropped: a few of the largest messages. A peer
    // that reads what it is sent never gets near it.
    static constexpr std::size_t kMaxQueuedBytes = 4 * kMaxMessageBytes;
    // Bytes queued to a peer (written but not yet taken by its socket) beyond which a new
    // picture of the table waits, replacing any picture still waiting, instead of going out:
    // a peer that reads everything at once gets every picture, and one that reads slower than
    // the host publishes (or not at all) has at most one picture queued, the latest.
    static constexpr std::size_t kPictureBacklog = 0;
    // Refused frames after which the peer is dropped: it is not speaking this protocol.
    static constexpr std::int64_t kMaxRefusedFrames = 64;

    // A quiet connection sends a heartbeat every `heartbeat`; one that has heard nothing for
    // `deadAfter` (its peer's process hung, the cable was pulled, the laptop slept) is dropped,
    // since a TCP connection by itself may take many minutes to notice. A peer that has not
    // introduced itself within `introWithin` is dropped too.
    struct Timing {
        Duration heartbeat = std::chrono::seconds(1);
        Duration deadAfter = std::chrono::seconds(5);
        Duration introWithin = std::chrono::seconds(10);
    };

    NearbyConnection(Scheduler& scheduler, Io io, std::string localName, Timing timing);
    NearbyConnection(Scheduler& scheduler, Io io, std::string localName)
        : NearbyConnection(scheduler, std::move(io), std::move(localName), Timing{}) {}
    ~NearbyConnection();
    NearbyConnection(const NearbyConnection&) = delete;
    NearbyConnection& operator=(const NearbyConnection&) = delete;

    // The socket is connected: introduce ourselves and start the heartbeat.
    void start();
    // Bytes as they came from the socket (the push side): kept, and handled a turn at a time.
    void received(std::string_view bytes);
    // The socket has bytes to read (the pull side, Io::read): a turn runs now and further
    // turns follow on the scheduler while there is more.
    void readable();
    // Ends the connection on a later turn, as if the peer had failed: for a peer that broke
    // a limit while this side was sending to it. Nothing more is sent or handled meanwhile;
    // what is queued is thrown away, or with `sendQueued` still sent (a last word).
    void drop(bool sendQueued = false);
    // The socket closed or failed by itself; the end is reported on a later turn.
    void transportClosed();

    // Queues one message; dropped silently when it cannot be encoded or the connection ended.
    void send(const NetMessage& message);
    // Queues frame bytes already encoded (one state sent to many peers is encoded once).
    void sendFrame(std::string_view frame);
    // Queues a picture of the table (a lobby or a state): while a backlog waits to be sent,
    // it replaces the picture still waiting instead of queueing behind it, so a burst of
    // changes costs a slow reader one picture, not one per change. Sent in order with
    // everything else.
    void sendPicture(std::string_view frame);
    // The socket handed some queued bytes on: a waiting picture goes once the backlog is gone.
    void written();
    // Stops the heartbeat and closes after everything queued has been written. No callback
    // follows.
    void close();

    bool isOpen() const { return open_; }
    // The name the peer introduced itself with; empty until then.
    const std::string& peerName() const { return peerName_; }
    bool introduced() const { return introduced_; }
    // Received bytes not yet handled.
    std::size_t bufferedBytes() const { return reader_.buffered(); }
    // Frames refused on this connection: oversized or zero-length (which end it), unknown
    // kinds, bad introductions and messages that did not decode.
    std::int64_t refusedFrames() const { return refusedFrames_; }

    std::function<void(const std::string& peerName)> onIntroduced;
    std::function<void(const NetMessage& message)> onMessage;
    // Once, when the connection ended without close(): the peer closed, went silent, sent
    // garbage, or the socket failed.
    std::function<void()> onEnded;

private:
    void beat();
    void end(bool abortSocket);
    void refuse();
    void turn();
    // Handles up to one turn's frames; false when the connection went away meanwhile.
    bool handleFrames();
    void handleFrame(Frame& frame);
    void scheduleTurn();
    // The socket went: what it had received is handled, then the end is told.
    void finishClosing();
    void write(std::string_view frame);
    bool flushPicture();

    Scheduler& scheduler_;
    Io io_;
    std::string localName_;
    Timing timing_;
    FrameReader reader_;
    std::string peerName_;
    bool open_ = true;
    bool introduced_ = false;
    std::int64_t refusedFrames_ = 0;
    TimePoint lastHeard_{0};
    TimePoint lastSent_{0};
    TimePoint startedAt_{0};
    Task heartbeat_;
    Task nextTurn_;
    Task dropping_;
    bool dropped_ = false;
    bool closing_ = false; // the socket went: the end is on its way
    std::optional<std::string> picture_; // the latest picture, not yet written
    // Lets a callback destroy this connection: the caller checks it before going on.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace parlorix
