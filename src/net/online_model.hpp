#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/online_link.hpp"
#include "net/online_service.hpp"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace parlorix {

// One online table from the moment the player chooses online play (or accepts an invitation)
// until the table host or guest lobby takes over. It waits for the sign-in, then runs our own
// matchmaker: the host invites friends and starts with those who accepted; a guest answers
// the invitation and waits for the host to start. When the match is found the model builds
// the OnlineLink and emits matchFound; its owner then puts a table host (role host) or a
// guest lobby greeting hostId (role guest) on the link.
//
// Invitations are by invitation only, and the inviting player always hosts. Losing our own
// connection to the service ends a matchmaker still open with the service's sentence.
class OnlineModel : public std::enable_shared_from_this<OnlineModel> {
public:
    enum class Role { host, guest };

    struct Invitee {
        enum class Answer { invited, accepted, declined, gone };
        std::string id;      // bare address
        std::string name;
        Answer answer = Answer::invited;
        std::string address; // the full address that accepted
        friend bool operator==(const Invitee&, const Invitee&) = default;
    };

    // The sign-in wait: this many checks, a pause after each that finds the player signed out.
    static constexpr int kSignInChecks = 40;
    static constexpr Duration kSignInPause = std::chrono::milliseconds(250);
    // A table seats eight: the host and seven guests.
    static constexpr std::size_t kMaxGuests = 7;

    static std::shared_ptr<OnlineModel> create(OnlineService& service, Scheduler& scheduler, Role role,
                                               std::optional<OnlineInvite> invite,
                                               std::vector<OnlineFriend> recipients, std::string playerName);
    ~OnlineModel();

    Role role() const { return role_; }
    // The matchmaker sheet is shown while this is true.
    bool sheet() const { return sheet_; }
    const std::string& status() const { return status_; }
    const std::optional<std::string>& failed() const { return failed_; }
    const std::vector<Invitee>& invitees() const { return invitees_; }
    // Friends the host may still invite from the sheet.
    std::vector<OnlineFriend> invitable() const;
    bool canPlay() const;
    const std::shared_ptr<OnlineLink>& link() const { return link_; }
    // Role guest: the host's peer id on the link.
    const std::string& hostId() const { return hostId_; }
    // Role guest: the name the inviter gave, as received (cut, plain).
    std::string inviterName() const { return invite_ ? invite_->fromName : std::string(); }
    const std::string& playerName() const { return playerName_; }
    const std::string& match() const { return match_; }
    bool hasTable() const { return hasTable_; }
    // The beat and silence of the link the match opens.
    void setLinkTiming(OnlineLink::Timing timing) { linkTiming_ = timing; }
    // The player kept the default name ("Player"): the invitations and answers carry no name,
    // and friends see the account they come from instead.
    void setNameIsDefault(bool isDefault) { nameIsDefault_ = isDefault; }

    // The sheet's controls. invite adds friends (role host, up to kMaxGuests in all).
    void invite(const std::vector<OnlineFriend>& friends);
    void play();
    void cancel();
    // The owner put a table host or guest lobby on the link.
    void setHasTable()
    {
        hasTable_ = true;
        changed.emit();
    }
    // The player leaves the online screen: the sheet goes, a pending matchmaker is cancelled
    // (nobody is invited when it had not opened yet), and the link closes.
    void leave();

    Signal<> changed;
    // The link is ready; any earlier link was closed first, so the owner closes its earlier
    // table host or guest lobby before building the new one.
    Signal<> matchFound;

private:
    OnlineModel(OnlineService& service, Scheduler& scheduler, Role role, std::optional<OnlineInvite> invite,
                std::vector<OnlineFriend> recipients, std::string playerName);
    void check(int done);
    void signInWaitOver();
    void received(const std::string& from, const OnlineEnvelope& envelope);
    void unavailable(const std::string& from);
    void lostConnection();
    void found(std::map<std::string, std::string> players);
    void fail(const std::string& english);
    void send(const std::string& to, OnlineEnvelope::Kind kind, bool accept = false);
    Invitee* invitee(const std::string& id);
    // Lets a player of this match reach us, or stops letting them; each is held once, and
    // every one still held is released when the model goes.
    void allow(const std::string& bare);
    void release(const std::string& bare);

    OnlineService& service_;
    Scheduler& scheduler_;
    Role role_;
    std::optional<OnlineInvite> invite_;
    std::vector<OnlineFriend> recipients_;
    std::string playerName_;
    std::string match_;
    std::string hostId_;
    bool sheet_ = false;
    bool matchmaking_ = false;
    bool left_ = false;
    bool hasTable_ = false;
    bool nameIsDefault_ = false;
    std::string status_;
    std::optional<std::string> failed_;
    std::vector<Invitee> invitees_;
    std::set<std::string> allowed_;
    std::shared_ptr<OnlineLink> link_;
    OnlineLink::Timing linkTiming_{OnlineLink::kBeatEvery, OnlineLink::kSilentAfter};
    ScopedConnection envelopeConnection_;
    ScopedConnection unavailableConnection_;
    ScopedConnection lostConnection_;
};

// A fresh match name: 16 random hexadecimal digits.
std::string newMatchName();

} // namespace parlorix
