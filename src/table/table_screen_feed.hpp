#pragma once

#include "poker/poker_action.hpp"
#include "poker/table_state.hpp"
#include "profile/settings_store.hpp"
#include "table/table_driver.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace parlorix {

class WatchPlay;

// The pace the table's effects run at: a watched computer table sped up plays them fast,
// otherwise the player's speed setting holds.
SettingsStore::Speed effectsSpeed(const WatchPlay* watch, SettingsStore::Speed setting);
// A watched table in clean mode hides the controls under the table.
bool isClean(const WatchPlay* watch);

// What the poker table screen does with its driver, apart from drawing: it starts the driver
// when shown, hands every new picture to the effects model (only when the picture really
// changed; the effects model hands it on to the hand recorder once the table shows it), stops
// the effects before the driver when hidden, and keeps the raise amount of the raise control.
// No Qt, so the order is tested on virtual time.
class TableScreenFeed {
public:
    struct Hooks {
        // Installs the effects model's way to play a queued pre-action.
        std::function<void(std::function<void(const PokerAction&)>)> setEffectsAct;
        // The effects model's update, with the pace.
        std::function<void(const TableState&, SettingsStore::Speed)> effects;
        std::function<void()> cancelEffects;
        // The player's speed setting, read at each feed.
        std::function<SettingsStore::Speed()> speedSetting;
    };

    TableScreenFeed(TableDriver& driver, Hooks hooks);

    TableDriver& driver() const { return driver_; }
    bool isShown() const { return shown_; }

    // The screen came into view: the effects model learns how to act, the driver starts, and
    // its picture (read only now, after the start) is fed.
    void show();
    // The screen left the view: running effects stop, then the driver.
    void hide();
    // The driver announced a change. Feeds its picture when it differs from the last one fed;
    // true when it did.
    bool driverChanged();

    // The last picture fed (the driver's own before the first show).
    const TableState& state() const { return last_ ? *last_ : driver_.state(); }

    // The raise control's wanted amount: 0 at first, the new minimum whenever the options
    // change to a present value, kept when they go away.
    std::int64_t raiseAmount() const { return raiseAmount_; }
    void setRaiseAmount(std::int64_t amount) { raiseAmount_ = amount; }

private:
    void feed(const TableState& state);

    TableDriver& driver_;
    Hooks hooks_;
    bool shown_ = false;
    std::optional<TableState> last_;
    std::int64_t raiseAmount_ = 0;
};

} // namespace parlorix
