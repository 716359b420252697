/*
 * Picks the end-of-game panel from one table state: title, subtitle, an optional note and the
 * buttons in the order they are pushed. The checks run in a fixed order: a finished game first,
 * then a viewer already placed in a running sit-and-go, then one who needs chips, and otherwise no
 * panel. Nothing is kept between calls, so the panel depends on the arguments and the current
 * language alone.
 */
#include "table/end_panel.hpp"

#include "core/localizer.hpp"
#include "table/table_session.hpp"
#include "table/table_texts.hpp"

namespace parlorix {

std::optional<std::int64_t> rebuyAmount(const GameMode& mode)
{
    if (mode.isSitAndGo()) return std::nullopt;
    return TableSession::kTopUp;
}

namespace {

// The amount comes from rebuyAmount, so at a sit-and-go this adds no button. Callers run it before
// pushing their leaving button, which puts the rebuy first.
void addRebuy(EndPanel& panel, const GameMode& mode, const NumberStyle& numbers)
{
    if (const auto amount = rebuyAmount(mode)) {
        panel.actions.push_back({EndPanel::Button::rebuy, trf("Rebuy %@", {numbers.grouped(*amount)}),
                                 EndPanel::Style::call});
    }
}

} // namespace

std::optional<EndPanel> EndPanel::of(const TableState& state, bool isLocal, const NumberStyle& numbers)
{
    const bool sng = state.mode.isSitAndGo();
    EndPanel p;
    // Tested first because a finished sit-and-go can also carry the viewer's place, and the busted
    // panel below would then say that the game goes on.
    if (state.phase.kind == PhaseInfo::Case::gameOver) {
        p.kind = Kind::gameOver;
        if (!sng) {
            p.title = state.needsRebuy ? tr("Out of chips") : tr("Waiting for a rebuy");
            p.subtitle = state.needsRebuy ? tr("Rebuy to keep playing, or head back to the menu.")
                                          : tr("Play continues when a player buys back in or leaves.");
            if (state.needsRebuy) addRebuy(p, state.mode, numbers);
        } else {
            // An empty place compares unequal to 1, so a viewer without one falls through to the
            // search for the winner's name.
            if (state.myPlace == 1) {
                p.title = tr("You won the tournament!");
                p.subtitle = tr("Well played.");
            } else {
                if (state.myPlace) {
                    p.title = trf("You finished %@", {ordinalPlace(*state.myPlace)});
                } else {
                    // Stays the title when no seat has place 1.
                    p.title = tr("Game over");
                    for (const SeatInfo& seat : state.seats) {
                        if (seat.place == 1) {
                            p.title = trf("%@ won the tournament", {seat.name});
                            break;
                        }
                    }
                }
                p.subtitle = trf("Out of %lld players.", {static_cast<long long>(state.seats.size())});
            }
            if (isLocal) {
                p.actions.push_back(state.multiplayer
                                        ? Action{Button::rematch, tr("Rematch"), Style::gold}
                                        : Action{Button::playAgain, tr("Play Again"), Style::gold});
            } else if (state.multiplayer) {
                p.note = tr("The host can start a rematch.");
            }
        }
        p.actions.push_back({Button::menu, tr("Menu"), Style::quiet});
        return p;
    }
    if (state.myPlace && sng) {
        p.kind = Kind::busted;
        p.title = trf("You finished %@", {ordinalPlace(*state.myPlace)});
        p.subtitle = tr("The game goes on without you. You can watch from here.");
        p.actions.push_back({Button::leaveTable, tr("Leave Table"), Style::quiet});
        return p;
    }
    if (state.needsRebuy) {
        p.kind = Kind::outOfChips;
        p.title = tr("Out of chips");
        addRebuy(p, state.mode, numbers);
        p.actions.push_back({Button::leaveTable, tr("Leave Table"), Style::quiet});
        return p;
    }
    return std::nullopt;
}

} // namespace parlorix
