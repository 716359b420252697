/*
 * Settles requests for seats, keeping those that wait for a person in open_, at most one for each
 * holder, with a timer under the same holder. A computer player's seat or one nobody holds is
 * dealt with inside requestSeat. The rest end by an answer, by the timer or by dropRequests, and
 * all of these go through removeRequest, so that list, timer and host prompt stay in step. Seats
 * and messages are reached only through the owner's hooks. Separately, localizedReason translates
 * refusals by matching their English text.
 */
#include "table/hosting/seat_desk.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "net/table_reasons.hpp"

#include <algorithm>
#include <string_view>

namespace parlorix {

SeatDesk::SeatDesk(Scheduler& scheduler) : scheduler_(scheduler) {}

void SeatDesk::setHostPrompt(std::optional<Request> prompt)
{
    // Assigned before the signal and the hook run, so both find the new value in hostPrompt().
    hostPrompt_ = std::move(prompt);
    hostPromptChanged();
    if (onHostPromptChange) {
        onHostPromptChange();
    }
}

void SeatDesk::decline(const Person& to, const char* reason)
{
    if (send) {
        send(NetMessage{NetMessage::SeatDeclined{reason}}, to);
    }
}

void SeatDesk::requestSeat(const Person& requester, const std::string& requesterName, std::int64_t seat)
{
    // The holder is looked up once and stored in the request; perform later receives the holder as
    // of the asking.
    const SeatHolder holder = holderOf ? holderOf(seat) : SeatHolder::none();
    Request request{requester, requesterName, seat, holder};
    switch (holder.kind) {
    case SeatHolder::Case::bot:
        if (perform) {
            perform(request);
        }
        return;
    case SeatHolder::Case::none: decline(requester, kNotAvailable); return;
    case SeatHolder::Case::guest:
        // A guest who asks for their own seat gets no reply at all.
        if (requester.peer == holder.peer) {
            return;
        }
        break;
    case SeatHolder::Case::host: break;
    }
    // One question at a time for each holder: if Ann has asked for a guest's seat, the next asker
    // is told kBusy. A second request would also replace the first one's timer, which has the same
    // key.
    if (std::any_of(open_.begin(), open_.end(), [&](const Request& r) { return r.holder == holder; })) {
        decline(requester, kBusy);
        return;
    }
    open_.push_back(request);
    if (holder.kind == SeatHolder::Case::host) {
        setHostPrompt(request);
    } else if (send) {
        send(NetMessage{NetMessage::SeatAsk{requesterName}}, Person::remote(holder.peer));
    }
    std::weak_ptr<int> alive = alive_;
    timers_[holder] = startTask(scheduler_, seconds(kAnswerSeconds), [this, alive, request] {
        // alive_ goes away with the desk, so an expired pointer means that `this` must not be
        // touched.
        if (alive.expired()) {
            return;
        }
        if (std::find(open_.begin(), open_.end(), request) != open_.end()) {
            removeRequest(request);
            decline(request.requester, kNoAnswer);
        }
    });
}

void SeatDesk::removeRequest(const Request& request)
{
    std::erase(open_, request);
    // The timer is found by holder alone, so pass the request that is open for that holder;
    // another one would cancel the wrong timer.
    if (request.holder.kind == SeatHolder::Case::guest || request.holder.kind == SeatHolder::Case::host) {
        if (auto it = timers_.find(request.holder); it != timers_.end()) {
            // The timer may be the caller: keep the task alive until this call unwinds.
            it->second.release().cancel();
            timers_.erase(it);
        }
    }
    if (hostPrompt_ == request) {
        setHostPrompt(std::nullopt);
    }
}

void SeatDesk::dropRequests(const std::string& peer)
{
    // Works on a copy because removeRequest erases from open_ during the loop.
    const auto copy = open_;
    for (const auto& r : copy) {
        if (r.requester.peer == peer ||
            (r.holder.kind == SeatHolder::Case::guest && r.holder.peer == peer)) {
            removeRequest(r);
        }
    }
}

void SeatDesk::answer(std::optional<Request> request, bool accept)
{
    // Empty when nothing is open for the holder, as with an answer that comes after the 25
    // seconds.
    if (!request) {
        return;
    }
    // Taken off the desk before perform runs, so the timer can no longer refuse a request that was
    // accepted, and the hook finds the holder free for a new one.
    removeRequest(*request);
    if (accept) {
        if (perform) {
            perform(*request);
        }
    } else {
        decline(request->requester, kKeeps);
    }
}

void SeatDesk::answerHost(bool accept)
{
    auto it = std::find_if(open_.begin(), open_.end(),
                           [](const Request& r) { return r.holder.kind == SeatHolder::Case::host; });
    // Passes a copy, since answer erases the element that the iterator points to.
    answer(it == open_.end() ? std::nullopt : std::optional<Request>(*it), accept);
}

void SeatDesk::answerGuest(const std::string& peer, bool accept)
{
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Request& r) {
        return r.holder.kind == SeatHolder::Case::guest && r.holder.peer == peer;
    });
    answer(it == open_.end() ? std::nullopt : std::optional<Request>(*it), accept);
}

std::string localizedReason(const std::string& reason)
{
    static constexpr const char* known[] = {
        TableReasons::removed,
        TableReasons::versionsDiffer,
        TableReasons::full,
        TableReasons::closed,
        TableReasons::started,
        TableReasons::notStarted,
        SeatDesk::kNotAvailable,
        SeatDesk::kBusy,
        SeatDesk::kKeeps,
        SeatDesk::kNoAnswer,
        trNoop("There is no computer player to take the seat from."),
    };
    // These must match to the letter; the English text is also the key for the translation.
    for (const char* text : known) {
        if (reason == text) {
            return tr(text);
        }
    }
    // The sentences that carry a name: the name goes into the translated sentence as it came.
    struct Named {
        std::string_view prefix;
        std::string_view suffix;
        const char* format;
    };
    static constexpr Named named[] = {
        {"The game has already started, and there is no empty seat for \"", "\".",
         trNoop("The game has already started, and there is no empty seat for \"%@\".")},
        {"Someone called \"", "\" is already at the table. Choose another name and join again.",
         trNoop("Someone called \"%@\" is already at the table. Choose another name and join again.")},
    };
    const std::string_view text = reason;
    for (const auto& n : named) {
        // The strict comparison requires a name of at least one character and keeps prefix and
        // suffix from overlapping. From a sentence beginning "Someone called "Ann"", only Ann is
        // cut out and put into the translation.
        if (text.size() > n.prefix.size() + n.suffix.size() && text.starts_with(n.prefix) &&
            text.ends_with(n.suffix)) {
            const std::string name(text.substr(n.prefix.size(), text.size() - n.prefix.size() - n.suffix.size()));
            return trf(n.format, {name});
        }
    }
    return reason;
}

} // namespace parlorix
