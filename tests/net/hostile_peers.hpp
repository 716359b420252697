#pragma once

// Peers that attack a nearby host over real sockets on 127.0.0.1, shared by the tests and the
// flood benchmark. They use plain non-blocking sockets, so nothing they cannot send piles up
// in this process: what the host does with them is all that is measured.
#include "net/nearby_frame.hpp"
#include "net/net_message.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <string>
#include <vector>

namespace parlorix::testing {

// Connects to the host on 127.0.0.1 from 127.0.0.1, or from another loopback address (the
// host then sees a peer on another computer of the network).
inline int connectLoopback(std::uint16_t port, const char* from = nullptr)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (from) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) < 0) {
            ::close(fd);
            return -1;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Introduces itself, then sends small `hello` frames (no version: each is refused) as fast as
// the host's socket takes them, and never reads. When the host drops it, it connects again.
class Flooder {
public:
    explicit Flooder(std::uint16_t port) : port_(port)
    {
        const auto hello = encodeMessageFrame(NetMessage{NetMessage::Hello{"Flood"}});
        for (int i = 0; i < 256; ++i) {
            burst_ += *hello;
        }
    }
    ~Flooder() { disconnect(); }

    // Writes what the socket takes now; reconnects after the host let it go.
    void pump()
    {
        if (fd_ < 0) {
            fd_ = connectLoopback(port_);
            pending_ = encodeFrame(FrameKind::intro, "Flood ~f10d");
            ++connections_;
            if (fd_ < 0) {
                return;
            }
        }
        for (int i = 0; i < 64; ++i) {
            if (pending_.empty()) {
                pending_ = burst_;
            }
            const ssize_t n = ::send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL);
            if (n > 0) {
                sent_ += std::uint64_t(n);
                pending_.erase(0, std::size_t(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN)) {
                return; // the host is not reading this fast, or the connection is still opening
            }
            disconnect(); // reset by the host
            return;
        }
    }
    void disconnect()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    int connections() const { return connections_; }
    std::uint64_t bytesSent() const { return sent_; }

private:
    std::uint16_t port_;
    int fd_ = -1;
    std::string burst_;
    std::string pending_;
    int connections_ = 0;
    std::uint64_t sent_ = 0;
};

// Opens connections in a loop and keeps them, never saying a word.
class Opener {
public:
    explicit Opener(std::uint16_t port, std::size_t keep) : port_(port), keep_(keep) {}
    ~Opener()
    {
        for (const int fd : fds_) {
            ::close(fd);
        }
    }
    void pump(int count)
    {
        for (int i = 0; i < count && fds_.size() < keep_; ++i) {
            const int fd = connectLoopback(port_);
            if (fd >= 0) {
                fds_.push_back(fd);
            }
        }
    }
    std::size_t open() const { return fds_.size(); }

private:
    std::uint16_t port_;
    std::size_t keep_;
    std::vector<int> fds_;
};

// A peer of its own making on a plain non-blocking socket: introduces itself, announces this
// version and then sends what it is told, reading and decoding everything the host sends so
// that its own queue never fills. The toggling guest, the idle peers and the retried greeting
// are made of it.
class RawGuest {
public:
    RawGuest(std::uint16_t port, const std::string& peerName, bool announceVersion = true, const char* from = nullptr)
    {
        fd_ = connectLoopback(port, from);
        out_ = encodeFrame(FrameKind::intro, peerName);
        if (announceVersion) {
            send(NetMessage{NetMessage::Version{protocolVersion}});
        }
    }
    ~RawGuest() { disconnect(); }
    RawGuest(const RawGuest&) = delete;
    RawGuest& operator=(const RawGuest&) = delete;

    void send(const NetMessage& message) { out_ += *encodeMessageFrame(message); }
    void heartbeat() { out_ += encodeFrame(FrameKind::heartbeat, {}); }
    // Bytes of its own making: a frame of a kind nobody speaks, a length past the cap.
    void sendBytes(const std::string& bytes) { out_ += bytes; }
    // Writes what is waiting and what the socket takes of it, then reads what came (at most
    // `readLimit` bytes: a slow reader).
    void pump(std::size_t readLimit = SIZE_MAX)
    {
        if (fd_ < 0) {
            return;
        }
        while (!out_.empty()) {
            const ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
            if (n > 0) {
                out_.erase(0, std::size_t(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN)) {
                break;
            }
            disconnect();
            return;
        }
        char buffer[65536];
        for (std::size_t taken = 0; taken < readLimit;) {
            const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, readLimit - taken), 0);
            if (n > 0) {
                reader_.append(std::string_view(buffer, std::size_t(n)));
                bytesReceived += std::uint64_t(n);
                taken += std::size_t(n);
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN)) {
                disconnect();
            }
            break;
        }
        while (auto frame = reader_.next()) {
            if (frame->kind == FrameKind::message) {
                if (auto message = decodeMessage(frame->payload)) {
                    received.push_back(*message);
                }
            }
        }
    }
    void disconnect()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // Hangs up at once with a reset, as a peer whose process died or whose network went: the
    // host's next write to it fails.
    void hangUp()
    {
        if (fd_ >= 0) {
            const linger reset{1, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        disconnect();
    }
    // Sends part of what is waiting (a frame cut short) and hangs up.
    void hangUpMidWrite()
    {
        if (fd_ >= 0 && out_.size() > 1) {
            (void)::send(fd_, out_.data(), out_.size() / 2, MSG_NOSIGNAL);
        }
        out_.clear();
        hangUp();
    }
    bool connected() const { return fd_ >= 0; }
    // Whether the host ever sent this message kind.
    bool got(NetMessage::Kind kind) const { return count(kind) > 0; }
    // The secret the host last handed with a seat: what a returning guest shows.
    std::string seatKey() const
    {
        std::string key;
        for (const auto& m : received) {
            if (const auto* started = m.as<NetMessage::Started>()) {
                key = started->key;
            }
        }
        return key;
    }
    std::size_t count(NetMessage::Kind kind) const
    {
        std::size_t n = 0;
        for (const auto& m : received) {
            n += m.kind() == kind ? 1 : 0;
        }
        return n;
    }

    std::vector<NetMessage> received;
    std::uint64_t bytesReceived = 0;

private:
    int fd_ = -1;
    std::string out_;
    FrameReader reader_;
};

// File descriptors this process holds now.
inline std::size_t openDescriptors()
{
    std::size_t count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir)) {
            ++count;
        }
        ::closedir(dir);
    }
    return count;
}

// Resident memory of this process in bytes.
inline std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

} // namespace parlorix::testing
