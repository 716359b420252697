/*
 * Keeps the local player's published state and decides which peer stanzas get in. A backend feeds
 * deliver(), which drops strangers, files invitations from friends and emits the rest as
 * envelopeReceived. An accepted invitation moves from invites_ to acceptedInvite_, where
 * takeAcceptedInvite() picks it up once. The setters emit changed after the new values are in
 * place.
 */
#include "net/online_service.hpp"

#include <algorithm>

namespace parlorix {

void OnlineService::setAcceptedInvite(std::optional<OnlineInvite> invite)
{
    if (acceptedInvite_ == invite) {
        return;
    }
    acceptedInvite_ = std::move(invite);
    changed.emit();
}

void OnlineService::acceptInvite(OnlineInvite invite)
{
    std::erase(invites_, invite);
    // A later acceptance replaces one nobody has acted on yet.
    acceptedInvite_ = invite;
    changed.emit();
}

void OnlineService::declineInvite(OnlineInvite invite)
{
    std::erase(invites_, invite);
    OnlineEnvelope answer;
    answer.kind = OnlineEnvelope::Kind::answer;
    answer.match = invite.match;
    answer.accept = false;
    sendEnvelope(invite.from, answer);
    changed.emit();
}

std::optional<OnlineInvite> OnlineService::takeAcceptedInvite(bool canOpen)
{
    auto invite = std::move(acceptedInvite_);
    // Moving from an optional leaves it holding an emptied value, so without the reset the same
    // invitation would still seem to be waiting.
    acceptedInvite_.reset();
    if (!invite) {
        return std::nullopt;
    }
    if (!canOpen) {
        // declineInvite emits changed itself, so this path needs no emit of its own.
        declineInvite(*invite);
        return std::nullopt;
    }
    changed.emit();
    return invite;
}

std::string OnlineService::friendName(std::string_view bareAddress) const
{
    for (const auto& one : friends()) {
        if (one.id == bareAddress) {
            return cutPeerText(one.name.empty() ? one.id : one.name);
        }
    }
    return cutPeerText(bareAddress);
}

void OnlineService::forgetPeer(const std::string& bareAddress)
{
    const auto it = allowed_.find(bareAddress);
    // Allowances are counted, as two holders may need the same player: with a count of 2 the first
    // call leaves 1 and the player stays allowed, the second erases the entry. A call for an
    // address not held is ignored. The entry goes before peerForgotten runs, so an override
    // already sees the player as not allowed.
    if (it != allowed_.end() && --it->second <= 0) {
        allowed_.erase(it);
        peerForgotten(bareAddress);
    }
}

void OnlineService::setSignedIn(bool signedIn, std::string account)
{
    signedIn_ = signedIn;
    account_ = signedIn ? std::move(account) : std::string();
    if (signedIn) {
        problem_.reset();
    } else {
        // Invitations and the photo belong to the account that was signed in. problem_ is kept,
        // since it may say why the sign-in ended.
        invites_.clear();
        photo_.clear();
    }
    changed.emit();
}

void OnlineService::setProblem(std::optional<std::string> problem)
{
    problem_ = std::move(problem);
    changed.emit();
}

void OnlineService::setPhoto(Bytes photo)
{
    photo_ = std::move(photo);
    changed.emit();
}

void OnlineService::deliver(const std::string& from, const OnlineEnvelope& envelope)
{
    const std::string bare = bareAddress(from);
    const bool friendly = isFriend(bare);
    if (!friendly && allowed_.count(bare) == 0) {
        return;
    }
    if (envelope.kind != OnlineEnvelope::Kind::invite) {
        envelopeReceived.emit(from, envelope);
        return;
    }
    // Being allowed for a match is not enough to invite: a player who is not a friend gets other
    // kinds through, but not this one.
    if (!friendly || envelope.match.empty() || envelope.match.size() > 64) {
        return;
    }
    // Named as the player knows the sender: a contact could write another contact's name.
    OnlineInvite invite{from, friendName(bare), envelope.match};
    // One invitation per inviter: a newer one replaces what they sent before.
    std::erase_if(invites_, [&](const OnlineInvite& held) { return bareAddress(held.from) == bare; });
    invites_.push_back(std::move(invite));
    // The newest is at the back, so the front is the oldest. With eight held, one from a ninth
    // inviter pushes out the first, while a repeat from a known inviter leaves the count at eight.
    if (invites_.size() > kMaxHeldInvites) {
        invites_.erase(invites_.begin());
    }
    changed.emit();
}

void OnlineService::reportConnectionLost()
{
    connectionLost.emit();
}

} // namespace parlorix
