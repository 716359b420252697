// The table-picture reader (state messages, hand-history frames) on arbitrary bytes: every
// seat number of an accepted picture names one of its seats.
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
    const auto inside = [&](std::int64_t seat) { return seat >= 0 && seat < count; };
    for (const SeatInfo& seat : state->seats) {
        require(inside(seat.id));
    }
    require(!state->mySeat || inside(*state->mySeat));
    require(state->phase.kind != PhaseInfo::Case::waiting || inside(state->phase.seat));
    require(!state->action || inside(state->action->seat));
    require(!state->emote || inside(state->emote->seat));
    require(!state->tip || inside(state->tip->seat));
    require(!state->myResult || !state->myResult->handScore ||
            (*state->myResult->handScore >> 20) <= 8);
    return 0;
}
