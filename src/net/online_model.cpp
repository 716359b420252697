/*
 * Runs the matchmaking before a table opens: waits for the sign-in, then trades invite, answer,
 * start and cancel envelopes until a link can be built. The matchmaking_ flag gates the whole
 * exchange: it goes up when the sign-in wait ends well, and once it is down, incoming envelopes
 * and connection reports are ignored here. A host moves its invitees between invited, accepted,
 * declined and gone, and play() turns the accepted ones into the link's players. A guest follows
 * one invitation, from one address. Results reach the owner through changed and matchFound, which
 * are emitted after the state is set.
 */
#include "net/online_model.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"

#include <algorithm>
#include <cstdio>
#include <random>

namespace parlorix {

std::string newMatchName()
{
    std::random_device device;
    // Two draws of 32 bits fill the high and low halves. The zero padding below keeps the name at
    // 16 digits even for a small value: 0x2a prints as 000000000000002a, and the 17th char holds
    // the terminator.
    const std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::shared_ptr<OnlineModel> OnlineModel::create(OnlineService& service, Scheduler& scheduler, Role role,
                                                 std::optional<OnlineInvite> invite,
                                                 std::vector<OnlineFriend> recipients, std::string playerName)
{
    // The signals are connected here and not in the constructor, because a weak pointer to the
    // model can be had only once a shared_ptr owns it.
    auto model = std::shared_ptr<OnlineModel>(
        new OnlineModel(service, scheduler, role, std::move(invite), std::move(recipients), std::move(playerName)));
    std::weak_ptr<OnlineModel> weak = model;
    // The handlers hold the model weakly, so a subscription does not keep it alive. Locking it for
    // the call keeps it from being destroyed halfway through a handler whose signals make the
    // owner let go of it.
    model->envelopeConnection_ = service.envelopeReceived.connect([weak](const std::string& from, const OnlineEnvelope& e) {
        if (auto self = weak.lock()) {
            self->received(from, e);
        }
    });
    model->unavailableConnection_ = service.peerUnavailable.connect([weak](const std::string& from) {
        if (auto self = weak.lock()) {
            self->unavailable(from);
        }
    });
    model->lostConnection_ = service.connectionLost.connect([weak] {
        if (auto self = weak.lock()) {
            self->lostConnection();
        }
    });
    // The wait holds the model until it is over, shown or not.
    scheduler.schedule(Duration::zero(), [model] { model->check(0); });
    return model;
}

OnlineModel::OnlineModel(OnlineService& service, Scheduler& scheduler, Role role, std::optional<OnlineInvite> invite,
                         std::vector<OnlineFriend> recipients, std::string playerName)
    : service_(service), scheduler_(scheduler), role_(role), invite_(std::move(invite)),
      recipients_(std::move(recipients)), playerName_(std::move(playerName)),
      status_(tr("Connecting to the online service…"))
{
    // Both sides must use the same match name, since received() drops envelopes that name another.
    // The guest therefore takes it from the invitation and the host makes a new one. A guest with
    // no invitation also gets a new name, but signInWaitOver() then fails it.
    if (role_ == Role::guest && invite_) {
        match_ = invite_->match;
        hostId_ = bareAddress(invite_->from);
    } else {
        match_ = newMatchName();
    }
}

OnlineModel::~OnlineModel()
{
    // Whoever answered, dropped or was asked again, nobody this match let in stays let in:
    // the link holds its own allowances for the players at the table.
    for (const auto& bare : allowed_) {
        service_.forgetPeer(bare);
    }
}

void OnlineModel::allow(const std::string& bare)
{
    // The service counts allowances per address, so a second accept from the same player must not
    // add another: this model gives back one per address. The set turns repeated calls into a
    // single count.
    if (allowed_.insert(bare).second) {
        service_.allowPeer(bare);
    }
}

void OnlineModel::release(const std::string& bare)
{
    // Does nothing for an address not held, so it cannot give back an allowance that belongs to
    // someone else, such as the link. Don't pass a reference to an element of allowed_: the erase
    // would destroy it before forgetPeer reads it.
    if (allowed_.erase(bare) > 0) {
        service_.forgetPeer(bare);
    }
}

// Uses up the checks one by one and leaves through the scheduler at each that finds the player
// signed out. Signed out throughout, that is 40 pauses of 250 ms, or 10 seconds. Signed in by the
// third check, two pauses have passed and checks 3 to 40 run in one go. done counts the checks
// made, so a resumed call carries on where the last one stopped.
void OnlineModel::check(int done)
{
    // Checks that find the player signed in cost no time; all of them are always made.
    while (done < kSignInChecks) {
        ++done;
        if (!service_.signedIn()) {
            scheduler_.schedule(kSignInPause, [self = shared_from_this(), done] { self->check(done); });
            return;
        }
    }
    signInWaitOver();
}

// Takes the untranslated English text, marked with trNoop where it is written, and translates it
// here. Text from the service's problem() is already in the player's language, so those paths set
// failed_ themselves.
void OnlineModel::fail(const std::string& english)
{
    failed_ = tr(english);
    changed.emit();
}

void OnlineModel::signInWaitOver()
{
    if (left_) {
        return; // the player left before the matchmaker opened: nobody is invited
    }
    if (!service_.signedIn()) {
        failed_ = service_.problem() ? *service_.problem() : tr("Sign in to the online service in Settings to play online.");
        changed.emit();
        return;
    }
    if (role_ == Role::guest) {
        // The inviter may have gone offline during the sign-in wait. The full address is checked
        // because the answer goes to that one client.
        if (!invite_ || !service_.isAvailable(invite_->from)) {
            fail(trNoop("That invitation is no longer valid."));
            return;
        }
        // Allowed before the answer goes out, so that the host's start or cancel gets through the
        // service even if the two are no longer friends by then.
        allow(hostId_);
        service_.sendPresence(invite_->from);
        OnlineEnvelope answer;
        answer.kind = OnlineEnvelope::Kind::answer;
        answer.match = match_;
        answer.accept = true;
        answer.name = nameIsDefault_ ? std::string() : playerName_;
        service_.sendEnvelope(invite_->from, answer);
        matchmaking_ = true;
        sheet_ = true;
        status_ = tr("Joining the table…");
        changed.emit();
        return;
    }
    // Must be set before invite() below, which does nothing while matchmaking is closed.
    matchmaking_ = true;
    sheet_ = true;
    status_ = tr("Invite your friends, then press Play.");
    invite(recipients_);
    changed.emit();
}

std::vector<OnlineFriend> OnlineModel::invitable() const
{
    std::vector<OnlineFriend> out;
    if (role_ != Role::host) {
        return out;
    }
    for (auto& one : service_.friends()) {
        // Friends who declined or are gone stay on offer, so the host can ask them again.
        const bool asked = std::any_of(invitees_.begin(), invitees_.end(), [&](const Invitee& i) {
            return i.id == one.id && (i.answer == Invitee::Answer::invited || i.answer == Invitee::Answer::accepted);
        });
        if (!asked) {
            out.push_back(std::move(one));
        }
    }
    return out;
}

OnlineModel::Invitee* OnlineModel::invitee(const std::string& id)
{
    // The pointer is into invitees_, so it is good only until an entry is added to that vector.
    const auto it = std::find_if(invitees_.begin(), invitees_.end(), [&](const Invitee& i) { return i.id == id; });
    return it == invitees_.end() ? nullptr : &*it;
}

void OnlineModel::send(const std::string& to, OnlineEnvelope::Kind kind, bool accept)
{
    OnlineEnvelope envelope;
    envelope.kind = kind;
    envelope.match = match_;
    envelope.accept = accept;
    envelope.name = nameIsDefault_ ? std::string() : playerName_;
    if (kind == OnlineEnvelope::Kind::invite) {
        envelope.body = tr("Join my Parlorix poker table!");
    }
    service_.sendEnvelope(to, envelope);
}

void OnlineModel::invite(const std::vector<OnlineFriend>& friends)
{
    if (role_ != Role::host || !matchmaking_) {
        return;
    }
    for (const auto& one : friends) {
        if (!isAccountAddress(one.id) || one.id == service_.account()) {
            continue;
        }
        // A friend already asked or accepted is skipped, so a repeated tap sends no second
        // invitation.
        Invitee* known = invitee(one.id);
        if (known && (known->answer == Invitee::Answer::invited || known->answer == Invitee::Answer::accepted)) {
            continue;
        }
        // Counted afresh for each friend, as the loop itself fills seats. Declined and gone
        // invitees take none: with five accepted, one invited and three declined, six seats are
        // taken and one more friend fits.
        const auto open = std::count_if(invitees_.begin(), invitees_.end(), [](const Invitee& i) {
            return i.answer == Invitee::Answer::invited || i.answer == Invitee::Answer::accepted;
        });
        if (static_cast<std::size_t>(open) >= kMaxGuests) {
            break;
        }
        // Asking someone again reuses their entry, which keeps ids unique in the list. The old
        // full address is cleared because the new answer may come from another client.
        if (known) {
            known->answer = Invitee::Answer::invited;
            known->address.clear();
        } else {
            invitees_.push_back(Invitee{one.id, one.name, Invitee::Answer::invited, {}});
        }
        // To the bare address: every client of the friend that is online sees it.
        send(one.id, OnlineEnvelope::Kind::invite);
    }
    changed.emit();
}

bool OnlineModel::canPlay() const
{
    return role_ == Role::host && matchmaking_
        && std::any_of(invitees_.begin(), invitees_.end(),
                       [](const Invitee& i) { return i.answer == Invitee::Answer::accepted; });
}

void OnlineModel::play()
{
    if (!canPlay()) {
        return;
    }
    std::map<std::string, std::string> players;
    // Those who accepted hear start at the client that answered, and they hear it before the link
    // is created below, so the link sends nothing ahead of it. Those who have not answered are
    // told at their bare address that the invitation is off.
    for (auto& one : invitees_) {
        if (one.answer == Invitee::Answer::accepted) {
            send(one.address, OnlineEnvelope::Kind::start);
            players.emplace(one.id, one.address);
        } else if (one.answer == Invitee::Answer::invited) {
            send(one.id, OnlineEnvelope::Kind::cancel);
            one.answer = Invitee::Answer::gone;
        }
    }
    found(std::move(players));
}

void OnlineModel::found(std::map<std::string, std::string> players)
{
    matchmaking_ = false;
    sheet_ = false;
    // A second match: the old link says bye before the new one takes its place.
    if (link_) {
        link_->close();
    }
    link_ = OnlineLink::create(service_, scheduler_, match_, std::move(players), linkTiming_);
    changed.emit();
    // Comes last, so that a handler finds the new link in link() and the sheet already closed.
    matchFound.emit();
}

void OnlineModel::cancel()
{
    if (!matchmaking_) {
        sheet_ = false;
        changed.emit();
        return;
    }
    // Closed before anything is sent, so an envelope that arrives in answer changes nothing here.
    matchmaking_ = false;
    sheet_ = false;
    if (role_ == Role::host) {
        for (auto& one : invitees_) {
            if (one.answer == Invitee::Answer::accepted) {
                send(one.address, OnlineEnvelope::Kind::cancel);
            } else if (one.answer == Invitee::Answer::invited) {
                send(one.id, OnlineEnvelope::Kind::cancel);
            }
        }
    } else if (invite_) {
        send(invite_->from, OnlineEnvelope::Kind::answer, false);
    }
    if (!hasTable_) {
        failed_ = tr("The invitation was cancelled.");
    }
    changed.emit();
}

void OnlineModel::leave()
{
    left_ = true;
    // Cancelling comes first, while matchmaking_ still says there are players to tell. When the
    // sign-in wait is still running there is nothing to cancel, and left_ stops it at its end.
    if (matchmaking_) {
        cancel();
    }
    sheet_ = false;
    if (link_) {
        link_->close();
    }
    changed.emit();
}

void OnlineModel::received(const std::string& from, const OnlineEnvelope& envelope)
{
    if (envelope.match != match_ || !matchmaking_) {
        return;
    }
    const std::string bare = bareAddress(from);
    if (role_ == Role::host) {
        if (envelope.kind != OnlineEnvelope::Kind::answer) {
            return;
        }
        Invitee* one = invitee(bare);
        // An answer counts only while the invitation is open, so the first one settles it. A
        // friend with two clients online gets the invitation on both, and the one that answers
        // first is the one the match uses.
        if (!one || one->answer != Invitee::Answer::invited) {
            return;
        }
        if (!envelope.accept) {
            one->answer = Invitee::Answer::declined;
        } else {
            one->answer = Invitee::Answer::accepted;
            // The full address is kept because start, cancel and the offline check in
            // unavailable() concern this one client, not the account.
            one->address = from;
            allow(bare);
            service_.sendPresence(from);
        }
        changed.emit();
        return;
    }
    // Guest: only the inviting address steers the invitation.
    if (!invite_ || from != invite_->from) {
        return;
    }
    if (envelope.kind == OnlineEnvelope::Kind::start) {
        // The guest's link has a single peer, the host, under the bare address that hostId() gives
        // the owner.
        found({{hostId_, invite_->from}});
    } else if (envelope.kind == OnlineEnvelope::Kind::cancel) {
        matchmaking_ = false;
        sheet_ = false;
        fail(trNoop("The invitation was cancelled."));
    }
}

void OnlineModel::lostConnection()
{
    if (!matchmaking_) {
        return; // a table on the link hears it from the link
    }
    // Nobody can answer or be invited any more; what the service says (in Settings too) is
    // what the sheet says.
    matchmaking_ = false;
    sheet_ = false;
    failed_ = service_.problem() ? *service_.problem() : tr("The online service connection failed.");
    changed.emit();
}

void OnlineModel::unavailable(const std::string& from)
{
    if (!matchmaking_) {
        return;
    }
    if (role_ == Role::guest) {
        if (invite_ && from == invite_->from) {
            matchmaking_ = false;
            sheet_ = false;
            fail(trNoop("That invitation is no longer valid."));
        }
        return;
    }
    Invitee* one = invitee(bareAddress(from));
    // The same account going offline on another client does not matter; only the address that
    // accepted does. Marking it gone frees the seat and puts the friend back in invitable().
    if (one && one->answer == Invitee::Answer::accepted && one->address == from) {
        one->answer = Invitee::Answer::gone;
        release(one->id);
        changed.emit();
    }
}

} // namespace parlorix
