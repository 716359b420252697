#pragma once

#include "core/defaults.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/star_store.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parlorix {

// What a 21 table uses of the player's profile, settings and sound: the settings, the star
// wallet, the card-game records and the progress are the profile's own stores; sound comes
// through the small calls below.
class BlackjackServices {
public:
    enum class Cue { deal, flip, chip, check, turn, win, bigWin, lose, shuffle };

    virtual ~BlackjackServices() = default;

    virtual const SettingsStore& settings() const = 0;
    // The player's own wallet; a watched table makes a throwaway one of its own.
    virtual StarStore& wallet() = 0;
    virtual CardGameStore& cardGames() = 0;
    // Experience and the daily missions.
    virtual ProgressStore& progress() = 0;

    // Sound and the level-change haptic (the caller checks the haptics setting).
    virtual void play(Cue cue, double delay, double volume) = 0;
    virtual void levelHaptic() = 0;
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
