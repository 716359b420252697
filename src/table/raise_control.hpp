#pragma once

#include "poker/poker_action.hpp"
#include "poker/table_state.hpp"
#include "table/number_style.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The amounts of the raise control under the table. The screen keeps one wanted amount
// (`raiseAmount`); whatever it shows or sends is that amount clamped into the legal range.
namespace RaiseControl {

// max(amount, minRaiseTo), then min(…, maxRaiseTo): with minRaiseTo above maxRaiseTo the
// result is maxRaiseTo.
std::int64_t clamp(std::int64_t amount, const OptionsInfo& options);
// currentBet + fraction × (pot + callAmount), the product cut toward zero, then clamped.
std::int64_t potFraction(const OptionsInfo& options, std::int64_t pot, double fraction);

struct Preset {
    std::string title; // "Min", "½ Pot", "¾ Pot", "Pot", "All-in"
    std::int64_t amount = 0;
    bool highlighted = false;
};
// The five preset chips for the wanted amount, in strip order.
std::vector<Preset> presets(const OptionsInfo& options, std::int64_t pot, std::int64_t raiseAmount);

// The stepper row shows only with room to move.
bool showsStepper(const OptionsInfo& options);
// "+" and "−" move by the larger of the big blind and the options' small blind, at least 1.
std::int64_t step(const OptionsInfo& options, std::int64_t bigBlind);
// The slider moves by the small blind, 1 when that is below 2.
std::int64_t sliderStep(const OptionsInfo& options);
std::int64_t stepDown(std::int64_t raiseAmount, const OptionsInfo& options, std::int64_t bigBlind);
std::int64_t stepUp(std::int64_t raiseAmount, const OptionsInfo& options, std::int64_t bigBlind);
std::int64_t doubled(std::int64_t raiseAmount, const OptionsInfo& options);
std::int64_t fromSlider(double value, const OptionsInfo& options);

} // namespace RaiseControl

// The middle button: "Check", "Call 20" or "All-in 20" when calling takes every chip.
std::string checkCallLabel(const TableState& state, const OptionsInfo& options,
                           const NumberStyle& numbers = NumberStyle::english());
// The raise button for the clamped amount: "Bet 40", "Raise 80" or "All-in 500".
std::string raiseLabel(const TableState& state, const OptionsInfo& options, std::int64_t clampedAmount,
                       const NumberStyle& numbers = NumberStyle::english());

// The keys of the table: f, c and r press the action bar's buttons, Return the default button
// of what the bottom area shows ("Deal Now"). A key works exactly while its button is on screen
// and the bottom area takes input; keys with modifiers do nothing.
enum class TableKey : std::uint8_t { f, c, r, enter };
enum class KeyTarget : std::uint8_t { fold, check, call, raise, dealNow };
struct KeyContext {
    const TableState* state = nullptr;
    bool watched = false;   // a watched computer table
    bool canPreAct = false; // the pre-action row's rule
    bool enabled = true;    // false while the deal animation runs
    bool modifiers = false; // a modifier key is held
    bool overlay = false;   // a sheet, question or dialog covers the table
};
std::optional<KeyTarget> keyTarget(TableKey key, const KeyContext& context);
// The action a target sends for the clamped raise amount; none for "Deal Now".
std::optional<PokerAction> actionFor(KeyTarget target, std::int64_t clampedAmount);

} // namespace parlorix
