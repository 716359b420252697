#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/online_service.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace parlorix {

// The player's friends on the online service with a small photo of each, and the ones picked
// to invite to a table. The friends sheet makes one per presentation and starts load() when
// shown. It never invites anybody and writes nothing. Main thread only.
class FriendsModel : public std::enable_shared_from_this<FriendsModel> {
public:
    enum class Status { failed, loading, signedOut, needsPermission, denied, empty, ready };

    struct Friend {
        std::string id;
        std::string name;
        std::optional<Bytes> photo;
        friend bool operator==(const Friend&, const Friend&) = default;
    };

    static constexpr int kSignInChecks = 12;
    static constexpr Duration kSignInPause = std::chrono::milliseconds(250);

    static std::shared_ptr<FriendsModel> create(OnlineService& service, Scheduler& scheduler);

    Status status() const { return status_; }
    // The sentence of Status::failed, shown as it came.
    const std::string& failure() const { return failure_; }
    const std::vector<Friend>& friends() const { return friends_; }
    const std::set<std::string>& selected() const { return selected_; }

    // The sign-in wait (12 checks, a pause after each that finds the player signed out), then
    // the friends, then their photos. Ends by setting the status once.
    void load();
    // Cuts the sign-in pauses short: the sheet went away.
    void cancel() { cancelled_ = true; }
    void toggle(const std::string& id);
    // The picked friends, in list order.
    std::vector<OnlineFriend> selectedFriends() const;

    Signal<> changed;

private:
    FriendsModel(OnlineService& service, Scheduler& scheduler) : service_(service), scheduler_(scheduler) {}
    void check(int done);
    void fetch();

    OnlineService& service_;
    Scheduler& scheduler_;
    Status status_ = Status::loading;
    std::string failure_;
    std::vector<Friend> friends_;
    std::set<std::string> selected_;
    bool cancelled_ = false;
    Task pause_;
};

} // namespace parlorix
