#pragma once

#include "core/scheduler.hpp"
#include "net/peer_link.hpp"
#include "poker/game_mode.hpp"
#include "table/table_driver.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace parlorix {

class ProgressStore;
class StatsStore;

// A guest's copy of a poker table that runs on another device: keeps the latest picture the
// host sent for the table screen, turns the guest's clicks into messages to the host, and
// records the guest's own results locally, once per hand, tip and tournament. The guest lobby
// creates it when the game starts, feeds it every state and sets how it ended. Main thread only.
class RemoteTable final : public TableDriver {
public:
    struct Stores {
        StatsStore* stats = nullptr;
        ProgressStore* progress = nullptr;
        static Stores shared();
    };

    RemoteTable(Scheduler& scheduler, std::shared_ptr<PeerLink> link, std::string hostID, std::string playerName,
                const GameMode& mode, Stores stores = Stores::shared());

    // TableDriver
    const TableState& state() const override { return state_; }
    TimePoint receivedAt() const override { return receivedAt_; }
    bool isLocal() const override { return false; }
    void start() override {}
    void stop() override;
    void act(const PokerAction& action) override;
    void dealNextHand() override {}
    void rebuy() override;
    void restart() override {}
    void useTimeBank() override;
    void sendEmote(std::int64_t code) override;
    void tipDealer() override;
    bool canTakeSeat() const override;
    void takeSeat() override;
    void requestSeat(std::int64_t seat) override;
    std::optional<std::string> seatPrompt() const override { return seatPrompt_; }
    void answerSeatPrompt(bool accept) override;
    std::optional<std::string> seatNotice() const override { return seatNotice_; }
    WatchPlay* watch() const override { return nullptr; }
    void republish() override {}
    bool playedOnline() const override { return online_; }
    void setPlayedOnline(bool online) { online_ = online; }

    // A new picture from the host.
    void receive(const TableState& s);

    const std::optional<std::string>& endedReason() const { return endedReason_; }
    bool connectionLost() const { return connectionLost_; }
    void setEnded(std::string reason, bool connectionLost);
    void setSeatPrompt(std::optional<std::string> name);
    void setSeatNotice(std::optional<std::string> notice);

    const std::string& hostID() const { return hostID_; }
    const std::string& playerName() const { return playerName_; }

private:
    void send(NetMessage message);

    Scheduler& scheduler_;
    TableState state_;
    TimePoint receivedAt_;
    std::optional<std::string> endedReason_;
    bool connectionLost_ = false;
    bool online_ = false;
    std::optional<std::string> seatPrompt_;
    std::optional<std::string> seatNotice_;
    std::shared_ptr<PeerLink> link_;
    std::string hostID_;
    std::string playerName_;
    Stores stores_;
    std::int64_t recordedHand_ = 0;
    bool recordedPlace_ = false;
    std::int64_t lastHandNumber_ = 0;
    std::int64_t lastTipSeq_ = 0;
    bool firstState_ = true;
};

} // namespace parlorix
