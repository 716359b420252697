/*
 * Lets a test play the part of the table behind the TableDriver interface. Requests are appended
 * to a log in the order they arrive, and the answers come from public fields and the last
 * published state. A request changes no state by itself, so the test must publish the picture that
 * would follow from it.
 */
#pragma once

#include "table/table_driver.hpp"

#include <string>
#include <vector>

namespace parlorix::testing {

// A driver that records what the screen asks of it and publishes the pictures a test sets.
class FakeTableDriver : public TableDriver {
public:
    explicit FakeTableDriver(TableState s) : state_(std::move(s)) {}

    // The new state is stored before the signal goes out, so a listener that reads state() gets
    // the new picture.
    void publish(TableState s)
    {
        state_ = std::move(s);
        changed.emit();
    }

    const TableState& state() const override { return state_; }
    TimePoint receivedAt() const override { return receivedAt_; }
    bool isLocal() const override { return local; }
    void start() override { calls.push_back("start"); }
    void stop() override { calls.push_back("stop"); }
    void act(const PokerAction& action) override
    {
        calls.push_back("act");
        // The log entry carries no detail, so the nth "act" in calls belongs to the nth element
        // here.
        actions.push_back(action);
    }
    void dealNextHand() override { calls.push_back("dealNextHand"); }
    void rebuy() override { calls.push_back("rebuy"); }
    void restart() override { calls.push_back("restart"); }
    void useTimeBank() override { calls.push_back("useTimeBank"); }
    void sendEmote(std::int64_t code) override { calls.push_back("emote " + std::to_string(code)); }
    void tipDealer() override { calls.push_back("tip"); }
    bool canTakeSeat() const override { return takeable; }
    void takeSeat() override { calls.push_back("takeSeat"); }
    void requestSeat(std::int64_t seat) override { calls.push_back("requestSeat " + std::to_string(seat)); }
    std::optional<std::string> seatPrompt() const override { return prompt; }
    void answerSeatPrompt(bool accept) override { calls.push_back(accept ? "answer yes" : "answer no"); }
    std::optional<std::string> seatNotice() const override { return notice; }
    WatchPlay* watch() const override { return watchPlay; }
    void republish() override { calls.push_back("republish"); }

    std::vector<std::string> calls;
    std::vector<PokerAction> actions;
    // Tests set these fields directly; doing so emits nothing, so listeners hear no signal until
    // publish is called.
    bool local = true;
    bool takeable = false;
    std::optional<std::string> prompt;
    std::optional<std::string> notice;
    // Not owned: the test must keep the object alive while the driver hands it out.
    WatchPlay* watchPlay = nullptr;
    TimePoint receivedAt_{};

private:
    TableState state_;
};

} // namespace parlorix::testing
