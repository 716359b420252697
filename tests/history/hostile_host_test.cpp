// A guest's hand history fed by a scripted host over the in-process link, as a joined table's
// screen feeds it: every picture the remote table publishes goes to the hand recorder. A host
// that never ends its hand, or sends seat names far past what a table gives, leaves a record of
// bounded size, and the history file that holds such a hand reads back whole after a restart.
#include "history/hand_history_store.hpp"
#include "history/hand_recorder.hpp"
#include "history_fixtures.hpp"

#include "core/atomic_file.hpp"
#include "core/defaults.hpp"
#include "core/manual_scheduler.hpp"
#include "net/loopback_hub.hpp"
#include "profile/progress_store.hpp"
#include "profile/stats_store.hpp"
#include "table/hosting/guest_lobby.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// A host that sends whatever pictures the test writes, and a guest whose table screen records
// each one.
class ScriptedHost {
public:
    explicit ScriptedHost(HandHistoryStore& store) : recorder_(store)
    {
        lobbyFeed_ = lobby_->changed.connect([this] {
            if (lobby_->table() && !tableFeed_.connected()) {
                // The screen opens on the table's first picture, then records every new one.
                recorder_.observe(lobby_->table()->state());
                tableFeed_ = lobby_->table()->changed.connect([this] { recorder_.observe(lobby_->table()->state()); });
            }
        });
    }

    void send(const TableState& picture)
    {
        hostLink_->send(NetMessage{NetMessage::State{picture}}, "guest");
        clock.runPosted();
    }

    // Nine seats at hand `number`, the guest in seat 0 with two cards, seat names `nameLength`
    // characters long.
    static TableState deal(std::int64_t number, std::size_t nameLength = 0)
    {
        TableState s = TableState::initial(GameMode::cash(9));
        for (std::int64_t i = 0; i < 9; ++i) {
            std::string name = "Seat " + std::to_string(i);
            if (nameLength > name.size()) name += std::string(nameLength - name.size(), 'x');
            s.seats.push_back(SeatInfo{.id = i, .name = name, .stack = 1000, .inHand = true, .hasCards = true});
        }
        s.seats[0].cards = std::vector<Card>{{14, Suit::spades}, {13, Suit::spades}};
        s.mySeat = 0;
        s.handNumber = number;
        s.smallBlind = 10;
        s.bigBlind = 20;
        s.phase = PhaseInfo::waiting(1);
        return s;
    }

    static TableState acted(TableState s, std::int64_t seq)
    {
        const std::int64_t seat = seq % 9;
        s.action = ActedInfo{seq, seat, ActedInfo::Kind::call, false, 20, 0};
        s.seats[static_cast<std::size_t>(seat)].lastAction = "Call 20";
        return s;
    }

    static TableState result(TableState s)
    {
        s.action.reset();
        s.seats[0].isWinner = true;
        s.seats[0].won = 180;
        s.banner = {"You win 180"};
        s.phase = PhaseInfo::handOver();
        return s;
    }

    // One ordinary hand: the deal, three calls and the result.
    void playHand(std::int64_t number)
    {
        TableState s = deal(number);
        send(s);
        for (std::int64_t seq = 1; seq <= 3; ++seq) send(s = acted(s, number * 100 + seq));
        send(result(s));
    }

    const HandRecorder& recorder() const { return recorder_; }

    ManualScheduler clock;

private:
    MemoryDefaults defaults_;
    StatsStore stats_{defaults_};
    ProgressStore progress_{defaults_};
    std::shared_ptr<LoopbackHub> hub_ = LoopbackHub::create(clock);
    std::shared_ptr<LoopbackHub::Link> hostLink_ = hub_->makeHostLink("host");
    std::shared_ptr<GuestLobby> lobby_ =
        GuestLobby::create(clock, hub_->makeLink("guest"), "host", "Ann", false, {&stats_, &progress_});
    HandRecorder recorder_;
    ScopedConnection lobbyFeed_;
    ScopedConnection tableFeed_;
};

std::size_t longestName(const HandRecord& r)
{
    std::size_t longest = 0;
    for (const ReplayFrame& f : r.frames) {
        for (const SeatInfo& seat : f.state.seats) longest = std::max(longest, seat.name.size());
    }
    return longest;
}

} // namespace

TEST(HostileHost, TenThousandPicturesOfOneHandKeepARecordOfBoundedSize)
{
    ManualScheduler storeClock;
    HandHistoryStore store(storeClock, std::nullopt);
    ScriptedHost host(store);
    TableState s = ScriptedHost::deal(1);
    host.send(s);
    ASSERT_TRUE(host.recorder().current());

    std::size_t sizeAtCap = 0;
    for (std::int64_t seq = 1; seq <= 10'000; ++seq) {
        // Every hundredth picture names the seats with 20,000 characters each (180 KB a
        // picture, well inside a message).
        TableState picture = ScriptedHost::acted(seq % 100 == 0 ? ScriptedHost::deal(1, 20'000) : s, seq);
        host.send(picture);
        const HandRecord& open = *host.recorder().current();
        ASSERT_LT(open.frames.size(), HandRecorder::kMaxFrames) << "at picture " << seq;
        if (seq == 1'000) sizeAtCap = encodedSize(open);
        if (seq % 1'000 == 0) {
            // Full since the 255th picture, and no larger for the next thousands.
            EXPECT_EQ(open.frames.size(), HandRecorder::kMaxFrames - 1);
            EXPECT_LE(longestName(open), kSeatNameBytes);
            EXPECT_EQ(encodedSize(open), sizeAtCap);
        }
    }
    EXPECT_LE(sizeAtCap, 1u << 20);
    EXPECT_TRUE(host.recorder().current()->vpip); // the player's own actions still count
    host.send(ScriptedHost::result(s));
    ASSERT_EQ(store.records().size(), 1u);
    const HandRecord& kept = store.records().front();
    EXPECT_EQ(kept.frames.size(), HandRecorder::kMaxFrames);
    EXPECT_EQ(kept.frames.back().caption, "You win 180"); // the result still ends the hand
    EXPECT_FALSE(host.recorder().current());
}

TEST(HostileHost, FiveHandsAndAHostileOneSurviveARestart)
{
    TempFolder dir;
    const fs::path file = dir.path() / HandHistoryStore::kFileName;
    std::vector<HandRecord> written;
    {
        ManualScheduler storeClock;
        HandHistoryStore store(storeClock, file);
        store.flush();
        ScriptedHost host(store);
        for (std::int64_t hand = 1; hand <= 5; ++hand) host.playHand(hand);
        ASSERT_EQ(store.records().size(), 5u);
        // Hand 6: 902 actions with seat names of 2,000 characters.
        TableState s = ScriptedHost::deal(6, 2'000);
        host.send(s);
        for (std::int64_t seq = 1; seq <= 902; ++seq) host.send(s = ScriptedHost::acted(s, 600 + seq));
        host.send(ScriptedHost::result(s));
        ASSERT_EQ(store.records().size(), 6u);
        written = store.records();
        store.flush();
    }
    ASSERT_LE(fs::file_size(file), json::kDefaultMaxBytes);

    ManualScheduler storeClock;
    HandHistoryStore again(storeClock, file);
    again.flush();
    EXPECT_EQ(encodeHandRecords(again.records()), encodeHandRecords(written)); // dates as the file holds them
    EXPECT_EQ(again.records().front().handNumber, 6);
    EXPECT_EQ(again.records().front().frames.size(), HandRecorder::kMaxFrames);
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
}
