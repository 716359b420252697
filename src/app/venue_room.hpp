#pragma once

#include "profile/srgb_color.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// The three rooms off the concourse. Stored and passed by their raw names.
enum class VenueRoom { pokerRoom, twentyOne, solitaire };

inline constexpr std::array<VenueRoom, 3> kAllVenueRooms{VenueRoom::pokerRoom, VenueRoom::twentyOne,
                                                         VenueRoom::solitaire};

std::string_view rawValue(VenueRoom room);
// Exactly "pokerRoom", "twentyOne" or "solitaire"; anything else gives none.
std::optional<VenueRoom> venueRoomFromRaw(std::string_view raw);

// Looked up in the chosen language.
std::string title(VenueRoom room);
std::string blurb(VenueRoom room);
// The palette colour that tints the room's door, tiles and glow.
SrgbColor accent(VenueRoom room);
// The room backdrop's colours, top then bottom.
std::array<SrgbColor, 2> backdropColors(VenueRoom room);
// The second glow of the room backdrop (bottom trailing corner).
SrgbColor secondTint(VenueRoom room);
// The door's symbol image.
std::string_view doorIcon(VenueRoom room);

} // namespace parlorix
