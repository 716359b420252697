// The saved-game reader on arbitrary bytes, as if "saved-poker.json" had been damaged or
// edited: the button and the time-bank seats of an accepted game name its seats.
#include "table/saved_poker_game.hpp"
#include "round_trip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace parlorix;
    const auto game = roundTrip(data, size, decodeSavedPokerGame, encodeSavedPokerGame);
    if (!game) {
        return 0;
    }
    const auto count = static_cast<std::int64_t>(game->seats.size());
    require(count == 0 ? game->button == 0 : game->button >= 0 && game->button < count);
    for (const auto& [seat, banks] : game->timeBanks) {
        require(seat >= 0 && seat < count);
    }
    return 0;
}
