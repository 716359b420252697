// The table-picture reader (state messages, hand-history frames) on arbitrary bytes: every
// seat number of an accepted picture names one of its seats, and its counts, places and
// seconds are ones a table can have.
#include "poker/table_state.hpp"
#include "round_trip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace parlorix;
    const auto state = roundTrip(data, size, decodeTableState, encodeTableState);
    if (!state) {
        return 0;
    }
    const auto count = static_cast<std::int64_t>(state->seats.size());
    const auto players = state->mode.players();
    const auto inside = [&](std::int64_t seat) { return seat >= 0 && seat < count; };
    // A table of two to nine, with no seats yet or one per player, seat i numbered i.
    require(players >= 2 && players <= 9);
    require(count == 0 || count == players);
    for (std::int64_t i = 0; i < count; ++i) {
        const SeatInfo& seat = state->seats[static_cast<std::size_t>(i)];
        require(seat.id == i);
        require(!seat.place || (*seat.place >= 1 && *seat.place <= players));
    }
    require(!state->myPlace || (*state->myPlace >= 1 && *state->myPlace <= players));
    require(!state->turnSecondsLeft || *state->turnSecondsLeft >= 0);
    require(!state->turnTotal || *state->turnTotal >= 0);
    require(!state->nextHandIn || *state->nextHandIn >= 0);
    require(!state->mySeat || inside(*state->mySeat));
    require(state->phase.kind != PhaseInfo::Case::waiting || inside(state->phase.seat));
    require(!state->action || inside(state->action->seat));
    require(!state->emote || inside(state->emote->seat));
    require(!state->tip || inside(state->tip->seat));
    require(!state->myResult || !state->myResult->handScore ||
            (*state->myResult->handScore >> 20) <= 8);
    return 0;
}
