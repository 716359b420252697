/*
 * Loads the player's friends once sign-in is settled, adds their photos afterwards and tracks
 * which friends are selected. load() starts check(), which waits in steps for the sign-in and then
 * either reports signedOut or goes on to fetch(). Replies arrive through callbacks, and the state
 * is set before changed is emitted. The selection is kept as ids, apart from the list.
 */
#include "net/friends_model.hpp"

namespace parlorix {

std::shared_ptr<FriendsModel> FriendsModel::create(OnlineService& service, Scheduler& scheduler)
{
    // The model must live in a shared_ptr: fetch() relies on weak_from_this(), which would
    // otherwise be empty and make its callbacks ignore every reply.
    return std::shared_ptr<FriendsModel>(new FriendsModel(service, scheduler));
}

void FriendsModel::load()
{
    check(0);
}

void FriendsModel::check(int done)
{
    while (done < kSignInChecks) {
        ++done;
        // Pauses only while a sign-in may still come; otherwise the loop runs out at once. The
        // count travels with the scheduled call, so the checks stay limited across pauses.
        if (!service_.signedIn() && service_.mightSignIn() && !cancelled_) {
            pause_ = startTask(scheduler_, kSignInPause, [this, done] { check(done); });
            return;
        }
    }
    // Asked once more because the call after the last pause arrives with the count used up and
    // skips the loop.
    if (!service_.signedIn()) {
        status_ = Status::signedOut;
        changed.emit();
        return;
    }
    fetch();
}

void FriendsModel::fetch()
{
    std::weak_ptr<FriendsModel> weak = weak_from_this();
    service_.loadFriends([weak](std::optional<std::vector<OnlineFriend>> list, const std::string& error) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (!list) {
            // A server that gives no reason leaves the player to allow it: nothing to show.
            self->status_ = error.empty() ? Status::needsPermission : Status::failed;
            self->failure_ = error;
            self->changed.emit();
            return;
        }
        self->friends_.clear();
        for (const auto& one : *list) {
            self->friends_.push_back(Friend{one.id, one.name, std::nullopt});
        }
        self->status_ = self->friends_.empty() ? Status::empty : Status::ready;
        // The names go out before any photo is requested; each photo that finds its friend emits
        // again.
        self->changed.emit();
        for (const auto& one : *list) {
            self->service_.loadPhoto(one.id, [weak, id = one.id](std::optional<Bytes> photo) {
                auto model = weak.lock();
                if (!model || !photo || photo->empty()) {
                    return;
                }
                // The first friend with that id only.
                for (auto& f : model->friends_) {
                    // Matched by id and not by position, as the list may have been rebuilt since
                    // the photo was requested.
                    if (f.id == id) {
                        f.photo = std::move(*photo);
                        model->changed.emit();
                        return;
                    }
                }
            });
        }
    });
}

void FriendsModel::toggle(const std::string& id)
{
    // erase returns how many ids it removed, so zero means this one was not selected and is now
    // added.
    if (!selected_.erase(id)) {
        selected_.insert(id);
    }
    changed.emit();
}

std::vector<OnlineFriend> FriendsModel::selectedFriends() const
{
    std::vector<OnlineFriend> out;
    // Walks the friends and not the selection, so the result keeps the list's order and leaves out
    // selected ids that are no longer listed.
    for (const auto& f : friends_) {
        if (selected_.count(f.id) != 0) {
            out.push_back(OnlineFriend{f.id, f.name});
        }
    }
    return out;
}

} // namespace parlorix
