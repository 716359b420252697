#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "core/tr_noop.hpp"
#include "net/online_model.hpp"
#include "table/hosting/guest_lobby.hpp"
#include "table/hosting/remote_table.hpp"
#include "table/hosting/table_host.hpp"

#include <memory>

namespace parlorix {

// An online table from the matchmaker to the table itself. When the online model finds the
// match it puts the table on the match's link: the inviter hosts (a TableHost without a start
// countdown, marked online), an invitee greets that host at once (a GuestLobby; the match is
// already connected, so no connection event comes). From then on the table plays exactly as a
// nearby one. A second match closes the first table before the new one opens. Main thread only.
class OnlineTable : public std::enable_shared_from_this<OnlineTable> {
public:
    struct Options {
        // The host's stores and seed; an online table is never saved to resume.
        TableHost::Options host;
        RemoteTable::Stores stores = RemoteTable::Stores::shared();
    };

    static constexpr const char* kCouldNotConnect =
        trNoop("Could not reach the host's table over the online service. Ask your friend to invite you again.");

    static std::shared_ptr<OnlineTable> create(std::shared_ptr<OnlineModel> model, Scheduler& scheduler,
                                               Options options);
    ~OnlineTable();
    OnlineTable(const OnlineTable&) = delete;
    OnlineTable& operator=(const OnlineTable&) = delete;

    OnlineModel& model() const { return *model_; }
    // Role host, once the match is found.
    const std::shared_ptr<TableHost>& host() const { return host_; }
    // Role guest, once the match is found.
    const std::shared_ptr<GuestLobby>& lobby() const { return lobby_; }
    // A new table host or guest lobby took over (the earlier one, if any, is already closed).
    Signal<> tableChanged;

    // The player leaves the online table: a host closes the table first (everyone hears "The
    // host closed the table."), a guest says it leaves; then the model's leave closes the link.
    void leave();

private:
    OnlineTable(std::shared_ptr<OnlineModel> model, Scheduler& scheduler, Options options);
    void matchFound();
    void closeTable();

    std::shared_ptr<OnlineModel> model_;
    Scheduler& scheduler_;
    Options options_;
    std::shared_ptr<TableHost> host_;
    std::shared_ptr<GuestLobby> lobby_;
    ScopedConnection foundConnection_;
    bool left_ = false;
};

} // namespace parlorix
