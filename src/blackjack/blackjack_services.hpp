#pragma once

#include "core/defaults.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parlorix {

// What a 21 table uses of the player's profile, settings and sound. The table talks to these
// small interfaces so the rules and the flow run the same on virtual time in tests as under
// the real stores.

// The star wallet the local player bets from.
class BlackjackWallet {
public:
    virtual ~BlackjackWallet() = default;
    virtual std::int64_t stars() const = 0;
    // Takes n stars when n >= 0 and the wallet holds them; otherwise changes nothing.
    virtual bool spend(std::int64_t n) = 0;
    // Adds amount (may be negative); raises the biggest win and the peak when beaten.
    virtual void add(std::int64_t amount, std::int64_t win) = 0;
};

struct BlackjackRecord {
    std::int64_t played = 0;
    std::int64_t won = 0;
    std::int64_t points = 0;
    std::int64_t bestPoints = 0;
    friend bool operator==(const BlackjackRecord&, const BlackjackRecord&) = default;
};

struct BlackjackColor {
    double red = 1, green = 1, blue = 1;
    friend bool operator==(const BlackjackColor&, const BlackjackColor&) = default;
};

struct BlackjackBanner {
    std::uint64_t id = 0; // new for every banner
    std::string text;     // already localized
    std::string icon;     // symbol name
    BlackjackColor tint;
    friend bool operator==(const BlackjackBanner&, const BlackjackBanner&) = default;
};

class BlackjackServices {
public:
    enum class Difficulty { easy, normal, hard };
    enum class Speed { slow, normal, fast };
    enum class Cue { deal, flip, chip, check, turn, win, bigWin, lose, shuffle };
    enum class Mission { playHands, winHands };

    virtual ~BlackjackServices() = default;

    // Settings.
    virtual Difficulty difficulty() const = 0;
    virtual Speed speed() const = 0;
    virtual int soloClock() const = 0; // seconds; 0 means no clock
    virtual bool hapticsOn() const = 0;
    virtual std::string displayName() const = 0;

    // Wallets: the player's own, and a fresh one over an in-memory domain for a watched table,
    // so watching can never touch stored settings.
    virtual BlackjackWallet& sharedWallet() = 0;
    virtual std::unique_ptr<BlackjackWallet> makeWatchWallet() = 0;

    // Sound and the level-change haptic (the caller checks the haptics setting).
    virtual void play(Cue cue, double delay, double volume) = 0;
    virtual void levelHaptic() = 0;

    // The "blackjack" card-game record: read it, and store it back with the whole map.
    virtual BlackjackRecord record() const = 0;
    virtual void storeRecord(const BlackjackRecord& record) = 0;

    // Experience and the daily missions.
    virtual void refreshMissions() = 0;
    virtual void addXP(std::int64_t amount) = 0;
    virtual void advanceMissions(Mission kind, std::int64_t amount) = 0;
    virtual void saveProgress() = 0;
};

// Pause and speed of a table the computers play on their own.
class BlackjackWatch final : public PauseSource {
public:
    enum class Speed { normal, fast, turbo };

    bool isPaused() const override { return paused_; }
    Speed speed() const { return speed_; }
    double factor() const { return speed_ == Speed::normal ? 1.0 : speed_ == Speed::fast ? 2.0 : 4.0; }

    void setPaused(bool p)
    {
        paused_ = p;
        changed();
    }
    void setSpeed(Speed s)
    {
        speed_ = s;
        changed();
    }

    Signal<> changed;

private:
    bool paused_ = false;
    Speed speed_ = Speed::normal;
};

// A countdown for one seat's turn: when it runs out it calls its expiry action once.
class BlackjackTurnClock {
public:
    explicit BlackjackTurnClock(Scheduler& scheduler) : scheduler_(scheduler) {}

    // Seconds above 0 start a countdown (replacing a running one); 0 or less clears it.
    void start(double seconds, std::function<void()> onExpire);
    void stop(bool resetStreak);
    // Adds time to a running countdown; nothing while stopped.
    void extend(double seconds);
    bool isRunning() const { return deadline_.has_value(); }
    std::optional<TimePoint> deadline() const { return deadline_; }
    double total() const { return total_; }
    int expiredInARow() const { return expiredInARow_; }

    Signal<> changed;

private:
    void arm();

    Scheduler& scheduler_;
    std::optional<TimePoint> deadline_;
    double total_ = 0;
    int expiredInARow_ = 0;
    std::function<void()> onExpire_;
    Task task_;
};

// The friends' table as the host sees it: names and kinds by table-setup seat (the host is 0).
struct BlackjackTableSetup {
    struct Kind {
        enum class Type { local, bot, remote };
        Type type = Type::bot;
        std::string peer; // remote only

        static Kind local() { return {Type::local, {}}; }
        static Kind bot() { return {Type::bot, {}}; }
        static Kind remote(std::string peer) { return {Type::remote, std::move(peer)}; }
        bool isRemote(const std::string& p) const { return type == Type::remote && peer == p; }
    };
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    std::function<void(const std::string& peer, const Bytes& bytes)> send;
};

// A guest's line to the host.
struct BlackjackGuestPort {
    std::function<void(const Bytes& bytes)> sendAction;
    std::function<void()> leave;
};

} // namespace parlorix
