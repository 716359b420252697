/*
 * Takes in the host's pictures and sends the guest's requests back over the link. A request leaves
 * state_ untouched; what it brought about shows when a later picture arrives through receive. That
 * method also compares each picture with markers for the last recorded hand, place and tip,
 * because the same result can come in many pictures. Prompt, notice and ending are kept beside the
 * picture, and their setters announce the change themselves.
 */
#include "table/hosting/remote_table.hpp"

#include "net/seat_keys.hpp"
#include "poker/hand_value.hpp"
#include "profile/progress_store.hpp"
#include "profile/stats_store.hpp"

#include <algorithm>

namespace parlorix {

namespace {

// The category of a shown-down score; a score made under the alternative order (bit 24) has
// flush and full house swapped back to their usual numbers.
HandCategory categoryOf(std::uint32_t score)
{
    // The category is in bits 20 to 23. For 0x1500000 this gives 5, and since bit 24 is set the
    // result is 6.
    auto raw = static_cast<std::int64_t>((score >> 20) & 0xF);
    if ((score >> 24) & 1) {
        if (raw == 5) {
            raw = 6;
        } else if (raw == 6) {
            raw = 5;
        }
    }
    return handCategoryFromRaw(raw).value_or(HandCategory::highCard);
}

} // namespace

RemoteTable::Stores RemoteTable::Stores::shared()
{
    return {&StatsStore::shared(), &ProgressStore::shared()};
}

RemoteTable::RemoteTable(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID,
                         std::string playerName, const GameMode& mode, Stores stores)
    : scheduler_(scheduler), state_(TableState::initial(mode)), receivedAt_(scheduler.now()), link_(std::move(link)),
      hostID_(std::move(hostID)), playerName_(std::move(playerName)), stores_(stores)
{
}

void RemoteTable::send(NetMessage message)
{
    link_->send(message, hostID_);
}

void RemoteTable::stop()
{
    // The message has to go first, as the close ends the link it travels on.
    send(NetMessage{NetMessage::Leave{}});
    link_->close();
}

void RemoteTable::act(const PokerAction& action) { send(NetMessage{NetMessage::Action{action}}); }
void RemoteTable::rebuy() { send(NetMessage{NetMessage::Rebuy{}}); }
void RemoteTable::useTimeBank() { send(NetMessage{NetMessage::TimeBank{}}); }
void RemoteTable::sendEmote(std::int64_t code) { send(NetMessage{NetMessage::Emote{code}}); }
void RemoteTable::tipDealer() { send(NetMessage{NetMessage::Tip{}}); }

bool RemoteTable::canTakeSeat() const
{
    // Only a guest without a seat may take one, and only from a computer player who is not out.
    return !state_.mySeat && std::any_of(state_.seats.begin(), state_.seats.end(),
                                         [](const SeatInfo& s) { return s.isBot && !s.out; });
}

void RemoteTable::takeSeat()
{
    // Clears the last notice, so that one shown afterwards belongs to this request.
    setSeatNotice(std::nullopt);
    send(NetMessage{NetMessage::Hello{playerName_}});
}

void RemoteTable::requestSeat(std::int64_t seat)
{
    setSeatNotice(std::nullopt);
    send(NetMessage{NetMessage::AskSeat{seat, playerName_}});
}

void RemoteTable::answerSeatPrompt(bool accept)
{
    // The question disappears at once, without waiting for the host to confirm the answer.
    setSeatPrompt(std::nullopt);
    send(NetMessage{NetMessage::SeatReply{accept}});
    if (accept) {
        // The seat goes to the one who asked: its secret gets nothing back any more.
        SeatKeys::shared().forget(hostID_);
    }
}

void RemoteTable::setEnded(std::string reason, bool lost)
{
    endedReason_ = std::move(reason);
    connectionLost_ = lost;
    changed();
}

void RemoteTable::setSeatPrompt(std::optional<std::string> name)
{
    seatPrompt_ = std::move(name);
    changed();
}

void RemoteTable::setSeatNotice(std::optional<std::string> notice)
{
    seatNotice_ = std::move(notice);
    changed();
}

void RemoteTable::receive(const TableState& s)
{
    // The first picture sets the baseline: if it already carries the result of hand 12, only hand
    // 13 and later are recorded. Without this, a guest arriving in mid-game could record an old
    // result again.
    if (firstState_) {
        firstState_ = false;
        recordedHand_ = s.myResult ? s.myResult->handNumber : 0;
        recordedPlace_ = s.myPlace.has_value();
        lastTipSeq_ = s.tip ? s.tip->seq : 0;
    }
    // A falling hand number means the count began again. With 40 still recorded, the new hands 1
    // to 40 would all be skipped.
    if (s.handNumber < lastHandNumber_) {
        recordedHand_ = 0;
    }
    lastHandNumber_ = s.handNumber;
    // A picture without a place makes the guest ready to record the next tournament.
    if (!s.myPlace) {
        recordedPlace_ = false;
    }
    // Stored before the announcement at the end, so listeners read the new picture and its time.
    state_ = s;
    receivedAt_ = scheduler_.now();

    // The marker moves on for everybody's tips, but only one from the guest's own seat is
    // recorded.
    if (s.tip && s.tip->seq > lastTipSeq_) {
        lastTipSeq_ = s.tip->seq;
        if (s.mySeat && *s.mySeat == s.tip->seat && stores_.progress) {
            stores_.progress->recordTip();
        }
    }
    if (s.myResult && s.myResult->handNumber > recordedHand_) {
        const MyResult& r = *s.myResult;
        recordedHand_ = r.handNumber;
        if (stores_.stats) {
            stores_.stats->recordHand(r.won, r.net, r.pot, r.handScore);
        }
        if (stores_.progress) {
            bool allIn = false;
            // The seat number comes from the host, so it is checked before it is used as an index;
            // outside the range, allIn stays false.
            if (s.mySeat && *s.mySeat >= 0 && *s.mySeat < static_cast<std::int64_t>(s.seats.size())) {
                allIn = s.seats[static_cast<std::size_t>(*s.mySeat)].allIn;
            }
            std::optional<HandCategory> category;
            if (r.handScore) {
                category = categoryOf(*r.handScore);
            }
            stores_.progress->recordHand(r.won, r.pot, s.bigBlind, r.handScore.has_value(), category, allIn);
        }
    }
    if (s.myPlace && s.mode.isSitAndGo() && !recordedPlace_) {
        recordedPlace_ = true;
        // Counts every seat in the picture, including players who are out.
        const auto players = static_cast<std::int64_t>(s.seats.size());
        if (stores_.stats) {
            stores_.stats->recordTournament(*s.myPlace, players);
        }
        if (stores_.progress) {
            stores_.progress->recordTournament(*s.myPlace, players, s.mode.structure());
        }
    }
    changed();
}

} // namespace parlorix
