#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "net/online_wire.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// An invitation to a friend's table: who sent it (their full chat address), the name the
// player knows them by (never the one they wrote for themselves), and the match it names.
struct OnlineInvite {
    std::string from;
    std::string fromName;
    std::string match;
    friend bool operator==(const OnlineInvite&, const OnlineInvite&) = default;
};

// A friend: a contact subscribed to us and we to them. id is the bare chat address.
struct OnlineFriend {
    std::string id;
    std::string name;
    friend bool operator==(const OnlineFriend&, const OnlineFriend&) = default;
};

// The local player on the online service, as the app, the online model, the friends model
// and the online link see it. One object for the life of the process; the chat backend in
// platform/ fills it, tests use an in-process fake. Main thread only.
//
// Trust: stanzas of our protocol reach the app only from friends and from players of a match
// we are in (allowPeer); anything else is dropped before it is read. Invitations come only
// from friends.
class OnlineService {
public:
    using FriendsDone = std::function<void(std::optional<std::vector<OnlineFriend>> friends, std::string error)>;
    using PhotoDone = std::function<void(std::optional<Bytes> photo)>;

    virtual ~OnlineService() = default;

    bool signedIn() const { return signedIn_; }
    // Why the player is not signed in, in the chosen language.
    const std::optional<std::string>& problem() const { return problem_; }
    // The player's own picture (image file bytes), empty when there is none.
    const Bytes& photo() const { return photo_; }
    // The bare address the player is signed in as, empty when signed out.
    const std::string& account() const { return account_; }
    // Invitations received and not yet answered, oldest first.
    const std::vector<OnlineInvite>& invites() const { return invites_; }
    // The invitation the player just accepted and nobody has acted on yet.
    const std::optional<OnlineInvite>& acceptedInvite() const { return acceptedInvite_; }
    void setAcceptedInvite(std::optional<OnlineInvite> invite);

    // The player accepts or declines a received invitation; declining tells the inviter.
    // (By value: callers pass an element of invites(), which these erase.)
    void acceptInvite(OnlineInvite invite);
    void declineInvite(OnlineInvite invite);

    // The root view acts on an accepted invitation: it is cleared, and handed back only when
    // the player may be taken to the table now (over the concourse or a room); otherwise the
    // inviter is told no, as if the player had declined.
    std::optional<OnlineInvite> takeAcceptedInvite(bool canOpen);

    // Emitted after any published field above changes.
    Signal<> changed;

    // Whether a sign-in is under way (or may still come by itself), so that waiting for it is
    // worth it. A service with no account to sign in with says no, and the friends list says
    // "sign in" at once instead of after its wait.
    virtual bool mightSignIn() const { return true; }

    // Friends in the server's roster order, as known now.
    virtual std::vector<OnlineFriend> friends() const = 0;
    // The same, asked of the server: answers on the main thread, later or at once, with the
    // list or a sentence saying why there is none.
    virtual void loadFriends(FriendsDone done) = 0;
    // A friend's photo from their published card; nothing when they have none.
    virtual void loadPhoto(const std::string& id, PhotoDone done) = 0;
    virtual bool isFriend(std::string_view bareAddress) const = 0;
    // The name the player knows a friend by: the name in his contact list, or the address when
    // that has none (cut, plain).
    virtual std::string friendName(std::string_view bareAddress) const;
    // Whether this full address is online now, as its presence last said.
    virtual bool isAvailable(std::string_view fullAddress) const = 0;

    // Sends one stanza of ours; silently nothing when signed out.
    virtual void sendEnvelope(const std::string& to, const OnlineEnvelope& envelope) = 0;
    // Tells a match player we are here, so the server reports our drop to them and theirs
    // to us.
    virtual void sendPresence(const std::string& to) = 0;

    // Players of a match we are in may reach us even when they are no longer friends.
    void allowPeer(const std::string& bareAddress) { ++allowed_[bareAddress]; }
    void forgetPeer(const std::string& bareAddress);
    bool isAllowedPeer(std::string_view bareAddress) const { return allowed_.find(bareAddress) != allowed_.end(); }

    // A stanza of ours from a friend or a match player (from = full address).
    Signal<const std::string&, const OnlineEnvelope&> envelopeReceived;
    // A full address went offline.
    Signal<const std::string&> peerUnavailable;
    // Our own connection to the server is gone.
    Signal<> connectionLost;

protected:
    // Backends call these on the main thread.
    void setSignedIn(bool signedIn, std::string account);
    void setProblem(std::optional<std::string> problem);
    void setPhoto(Bytes photo);
    // Applies the trust rule, then files invitations or emits envelopeReceived.
    void deliver(const std::string& from, const OnlineEnvelope& envelope);
    void reportUnavailable(const std::string& from) { peerUnavailable.emit(from); }
    void reportConnectionLost();
    // A match player is no longer allowed (the last match he was in ended).
    virtual void peerForgotten(const std::string& /*bareAddress*/) {}

private:
    bool signedIn_ = false;
    std::optional<std::string> problem_;
    Bytes photo_;
    std::string account_;
    std::vector<OnlineInvite> invites_;
    std::optional<OnlineInvite> acceptedInvite_;
    std::map<std::string, int, std::less<>> allowed_;
};

// At most this many unanswered invitations are kept; the oldest goes first.
inline constexpr std::size_t kMaxHeldInvites = 8;

} // namespace parlorix
