#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "play/dealer_mood.hpp"
#include "profile/settings_store.hpp"
#include "table/table_fx_events.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace parlorix {

// One hole card of the running deal: the order it flies in (from 0), its seat and round (0, 1).
struct DealFlight {
    std::int64_t id = 0;
    std::int64_t seat = 0;
    std::int64_t round = 0;
    friend bool operator==(const DealFlight&, const DealFlight&) = default;
};

// Chips tipped to the dealer, in the air. The id is fresh for every tip (the view's identity).
struct TipFlight {
    std::uint64_t id = 0;
    std::int64_t seat = 0;
    std::int64_t amount = 0;
    friend bool operator==(const TipFlight&, const TipFlight&) = default;
};

// A won pot being celebrated; start is on the model's scheduler clock.
struct Celebration {
    std::uint64_t id = 0;
    std::vector<std::int64_t> seats;
    bool meWon = false;
    bool big = false;
    TimePoint start{0};
    friend bool operator==(const Celebration&, const Celebration&) = default;
};

struct TableBanner {
    std::uint64_t id = 0;
    std::string icon;
    std::string title;
    std::string subtitle;
    friend bool operator==(const TableBanner&, const TableBanner&) = default;
};

// The timing of the deal and the board reveal at one effects pace.
struct DealPace {
    double cardInterval = 0.07;
    double leadIn = 0.45;
    double revealStep = 0.15;
    // The longest pause between two pictures that waited for a card, played after it: each
    // follows the one before after the time that parted them when they came, up to this.
    double replayStep = 0.22;
    static DealPace of(SettingsStore::Speed speed);
};

// The life of the poker table between two pictures: the deal and the board reveal, dealer lines
// and moods, banners, celebrations, all-in stamps, emote bubbles, tips, queued pre-actions and
// the table's sounds. The table screen feeds it every picture it receives and draws from what it
// publishes; every change of a published value is announced on `changed`. Main thread only.
class TableFXModel {
public:
    explicit TableFXModel(Scheduler& scheduler);
    ~TableFXModel();
    TableFXModel(const TableFXModel&) = delete;
    TableFXModel& operator=(const TableFXModel&) = delete;

    // Takes a new picture of the table and plays what changed since the last one.
    void update(const TableState& state, SettingsStore::Speed pace);
    // Cancels every running task (the table screen went away); published values stay.
    void cancelAll();
    // The picture the table presents now: the newest one, or while a board card is still face
    // down, the one that brought that card. The pictures that came after it (what was played on
    // that street, how the hand ended) wait for the card, then follow in the order they came.
    const std::optional<TableState>& presented() const { return presented_; }
    // The presented picture as it is drawn now (see below); `fallback` before any picture came.
    TableState shownNow(const TableState& fallback) const;
    // A picture as it is drawn now: hole cards not yet dealt, board cards not yet revealed, and
    // the log lines, advice and hand name that would give them away are held back. While a board
    // card is still face down, so is everything that tells how the hand ended, the showdown's
    // cards included.
    TableState shown(const TableState& state) const;
    // A card of the presented picture's board is still face down, and with it maybe pictures that
    // came after it: the player's buttons and keys wait for it.
    bool boardPending() const;
    // Called with each picture once the table shows all of it (its board face up, its result
    // told), in the order they came; pictures still waiting when the table stops follow at once.
    // The hand history keeps what the player has seen.
    std::function<void(const TableState&)> onShown;

    // Published values.
    const std::vector<DealFlight>& flights() const { return flights_; }
    std::int64_t launched() const { return launched_; }
    bool dealing() const { return dealing_; }
    const std::set<std::int64_t>& unlocked() const { return unlocked_; }
    std::int64_t shownBoard() const { return shownBoard_; }
    const std::optional<Celebration>& celebration() const { return celebration_; }
    std::optional<std::int64_t> allInSeat() const { return allInSeat_; }
    std::int64_t allInTick() const { return allInTick_; }
    bool shuffling() const { return shuffling_; }
    const std::optional<std::string>& dealerLine() const { return dealerLine_; }
    DealerMood dealerMood() const { return dealerMood_; }
    std::int64_t lastDealtSeat() const { return lastDealtSeat_; }
    const std::vector<TipFlight>& tipFlights() const { return tipFlights_; }
    const std::map<std::int64_t, std::int64_t>& bubbles() const { return bubbles_; }
    const std::optional<TableBanner>& tableBanner() const { return tableBanner_; }
    std::optional<PreAction> preAction() const { return preAction_; }

    // Written by the table screen: the action bar's toggles and the banner's dismissal.
    void setPreAction(std::optional<PreAction> p);
    void clearTableBanner();
    // How a queued pre-action is played (the table screen forwards it to its driver).
    std::function<void(PokerAction)> act;

    const std::optional<TableState>& last() const { return last_; }
    TimePoint dealEndsAt() const { return dealEndsAt_; }
    TimePoint now() const { return scheduler_.now(); }

    Signal<> changed;

private:
    void publish() { changed.emit(); }
    Task after(double secondsDelay, std::function<void()> fn);

    void dealerSays(std::string line, double delay);
    void setMood(DealerMood mood);
    void present(const TableState& state, SettingsStore::Speed pace);
    // Presents the oldest waiting picture and, unless it brings a card, sends the next after it.
    void presentWaiting();
    // Everything still waiting for the board is told at once (a new hand came, or the table stops).
    void showEverything(bool quietly);
    void shownWhole();
    bool boardTurning() const;
    void play(const FXEvent& e, std::int64_t handNumber, const TableState& s, SettingsStore::Speed pace);
    void react(const FXEvent& e, const TableState& s, SettingsStore::Speed pace);
    void releaseHeldResult();
    void allInStamp(std::int64_t seat);
    void celebrate(const fx::HandWon& won);
    void showBubble(std::int64_t seat, std::int64_t code);
    void tip(const TipInfo& info, const TableState& s);
    void showBanner(TableBanner banner, double delay);
    void dropStalePreAction(const std::optional<TableState>& old, const TableState& s);
    void armPreAction();

    void startDeal(const TableState& s, SettingsStore::Speed pace);
    void launch(std::size_t index, double interval);
    void land(std::int64_t seat);
    void scheduleBoardReveal(const TableState& s, SettingsStore::Speed pace, bool newHand);
    void revealStep(double step);

    Scheduler& scheduler_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t nextId_ = 1;

    std::vector<DealFlight> flights_;
    std::int64_t launched_ = 0;
    bool dealing_ = false;
    std::set<std::int64_t> unlocked_;
    std::int64_t shownBoard_ = 0;
    std::optional<Celebration> celebration_;
    std::optional<std::int64_t> allInSeat_;
    std::int64_t allInTick_ = 0;
    bool shuffling_ = false;
    std::optional<std::string> dealerLine_;
    DealerMood dealerMood_ = DealerMood::calm;
    std::int64_t lastDealtSeat_ = 0;
    std::vector<TipFlight> tipFlights_;
    std::map<std::int64_t, std::int64_t> bubbles_;
    std::optional<TableBanner> tableBanner_;
    std::optional<PreAction> preAction_;

    std::optional<TableState> last_;
    std::optional<TableState> presented_;
    // Pictures that came while a card of the presented one was face down (or while those before
    // them still waited), oldest first, with the instant each came.
    struct Waiting {
        TableState state;
        TimePoint came;
    };
    std::deque<Waiting> waiting_;
    // The presented picture has not yet been handed to onShown.
    bool presentedUnshown_ = false;
    // The seats whose cards were known before the presented picture's newest board card came: a
    // showdown's cards turn after the board.
    std::vector<bool> cardsKnownBefore_;
    SettingsStore::Speed lastPace_ = SettingsStore::Speed::normal;
    // The hand's result (and what follows from it) that came while the board was still being
    // turned, with the hand number it came in: played when the last card shows.
    std::vector<std::pair<FXEvent, std::int64_t>> heldResult_;
    Task dealTask_, boardTask_, autoTask_, celebrationTask_, stampTask_, bannerTask_, lineTask_, moodTask_,
        replayTask_;
    std::vector<Task> unlockTasks_;
    std::map<std::int64_t, Task> bubbleTasks_;
    TimePoint dealEndsAt_{std::numeric_limits<TimePoint::rep>::min() / 2};
};

} // namespace parlorix
