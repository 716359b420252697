#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "core/tr_noop.hpp"
#include "net/net_message.hpp"
#include "table/table_player.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parlorix {

// Who holds a seat, as the desk's owner answers it.
struct SeatHolder {
    enum class Case : std::uint8_t { guest, bot, host, none };
    Case kind = Case::none;
    std::string peer; // guest only

    static SeatHolder guest(std::string peerId) { return {Case::guest, std::move(peerId)}; }
    static SeatHolder bot() { return {Case::bot, {}}; }
    static SeatHolder host() { return {Case::host, {}}; }
    static SeatHolder none() { return {Case::none, {}}; }

    friend bool operator==(const SeatHolder& a, const SeatHolder& b)
    {
        return a.kind == b.kind && (a.kind != Case::guest || a.peer == b.peer);
    }
    // Orders holders so they can key the timers: the host and a guest are never confused,
    // whatever the guest's peer id says.
    friend bool operator<(const SeatHolder& a, const SeatHolder& b)
    {
        if (a.kind != b.kind) {
            return a.kind < b.kind;
        }
        return a.kind == Case::guest && a.peer < b.peer;
    }
};

// The requests for seats that other people hold at a running hosted table: a computer
// player's seat is given at once, a guest holder is asked over the link, the host's own player
// on the host's screen; an unanswered request is withdrawn after 25 s. Main thread only.
class SeatDesk {
public:
    struct Request {
        Person requester; // the asker: a guest, or the host device's watcher
        std::string requesterName;
        std::int64_t seat = 0;
        SeatHolder holder;
        friend bool operator==(const Request&, const Request&) = default;
    };

    static constexpr double kAnswerSeconds = 25;
    static constexpr const char* kNotAvailable = trNoop("That seat is not available.");
    static constexpr const char* kBusy = trNoop("That player has another request to answer.");
    static constexpr const char* kNoAnswer = trNoop("No answer. The seat stays as it is.");
    static constexpr const char* kKeeps = trNoop("The player wants to keep the seat.");

    explicit SeatDesk(Scheduler& scheduler);
    SeatDesk(const SeatDesk&) = delete;
    SeatDesk& operator=(const SeatDesk&) = delete;

    const std::optional<Request>& hostPrompt() const { return hostPrompt_; }
    const std::vector<Request>& open() const { return open_; }

    // Hooks of the owner; until set, every seat is held by nobody and nothing is sent.
    std::function<SeatHolder(std::int64_t seat)> holderOf;
    std::function<void(const NetMessage& message, const Person& to)> send;
    std::function<void(const Request& request)> perform;
    std::function<void()> onHostPromptChange;

    void requestSeat(const Person& requester, const std::string& requesterName, std::int64_t seat);
    void answerHost(bool accept);
    void answerGuest(const std::string& peer, bool accept);
    void removeRequest(const Request& request);
    // Every request made by the peer or addressed to it, withdrawn without telling anybody.
    void dropRequests(const std::string& peer);

    // Published when the host prompt is assigned.
    Signal<> hostPromptChanged;

private:
    void setHostPrompt(std::optional<Request> prompt);
    void decline(const Person& to, const char* reason);
    void answer(std::optional<Request> request, bool accept);

    Scheduler& scheduler_;
    std::optional<Request> hostPrompt_;
    std::vector<Request> open_;
    std::map<SeatHolder, Task> timers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A refusal received in English, in the interface language when it is one of the desk's own
// texts; any other text comes back as received.
std::string localizedReason(const std::string& reason);

} // namespace parlorix
