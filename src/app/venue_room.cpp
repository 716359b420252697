/*
 * Maps each venue room to its raw name, its translated texts, its colours and its door symbol. The
 * functions share no state beyond the constant palette, and each answers from the room alone. Raw
 * names are fixed identifiers that venueRoomFromRaw can read back, while titles and blurbs go
 * through the translation lookup and must not be used as keys.
 */
#include "app/venue_room.hpp"

#include "core/localizer.hpp"

namespace parlorix {

namespace {

constexpr SrgbColor kMint{0.561, 0.89, 0.784, 1};
constexpr SrgbColor kGold{1, 0.89, 0.48, 1};
constexpr SrgbColor kPeach{1, 0.725, 0.639, 1};
constexpr SrgbColor kLavender{0.725, 0.651, 0.941, 1};
constexpr SrgbColor kPink{1, 0.36, 0.54, 1};

} // namespace

// These strings are what venueRoomFromRaw compares against, so changing one makes names stored
// earlier unreadable.
std::string_view rawValue(VenueRoom room)
{
    switch (room) {
    case VenueRoom::pokerRoom: return "pokerRoom";
    case VenueRoom::twentyOne: return "twentyOne";
    case VenueRoom::solitaire: return "solitaire";
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new room has no case.
    return "pokerRoom";
}

std::optional<VenueRoom> venueRoomFromRaw(std::string_view raw)
{
    // Goes through rawValue, so the spellings live in one place. The match is case-sensitive, and
    // a room missing from kAllVenueRooms could be written but not read back.
    for (VenueRoom r : kAllVenueRooms) {
        if (rawValue(r) == raw) return r;
    }
    return std::nullopt;
}

std::string title(VenueRoom room)
{
    switch (room) {
    case VenueRoom::pokerRoom: return tr("Poker");
    case VenueRoom::twentyOne: return tr("21");
    case VenueRoom::solitaire: return tr("Solitaire");
    }
    return {};
}

std::string blurb(VenueRoom room)
{
    switch (room) {
    case VenueRoom::pokerRoom:
        return tr("Casual Texas Hold'em with stars. Play the computer, or watch it play.");
    case VenueRoom::twentyOne:
        // The adjacent literals join into one string, which is the lookup key: a change in either
        // half needs the translations changed too.
        return tr("Get closer to 21 than the dealer. One star a round, no betting, tips on. Share a table with "
                  "friends.");
    case VenueRoom::solitaire:
        return tr("Klondike, FreeCell and Spider. Undo, hints and deals that can always be won, or sit back and "
                  "watch the computer solve them.");
    }
    return {};
}

SrgbColor accent(VenueRoom room)
{
    switch (room) {
    case VenueRoom::pokerRoom: return kMint;
    case VenueRoom::twentyOne: return kGold;
    case VenueRoom::solitaire: return kPeach;
    }
    return kMint;
}

std::array<SrgbColor, 2> backdropColors(VenueRoom room)
{
    switch (room) {
    case VenueRoom::pokerRoom: return {SrgbColor{0.2, 0.55, 0.62, 1}, SrgbColor{0.4, 0.38, 0.76, 1}};
    case VenueRoom::twentyOne: return {SrgbColor{0.66, 0.3, 0.62, 1}, SrgbColor{0.84, 0.38, 0.54, 1}};
    case VenueRoom::solitaire: return {SrgbColor{0.8, 0.42, 0.4, 1}, SrgbColor{0.62, 0.36, 0.7, 1}};
    }
    // An unknown value gets two default-constructed colours here, not the poker room's pair,
    // whereas accent falls back to mint.
    return {};
}

SrgbColor secondTint(VenueRoom room)
{
    // Not a switch: a room added later gets pink without any compiler warning.
    return room == VenueRoom::pokerRoom ? kLavender : kPink;
}

std::string_view doorIcon(VenueRoom room)
{
    switch (room) {
    case VenueRoom::pokerRoom: return "trophy.fill";
    case VenueRoom::twentyOne: return "suit.spade.fill";
    case VenueRoom::solitaire: return "rectangle.on.rectangle.angled";
    }
    return "";
}

} // namespace parlorix
