#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// One entry of the emote tray: an emoji or a short phrase. Never sent or stored; codes are.
struct Emote {
    std::int64_t code = 0;
    bool isPhrase = false;

    // The 14 emotes, codes 0 to 13 ascending: emoji 0–7, phrases 8–13.
    static const std::vector<Emote>& all();
    // The emoji as it is, a phrase translated; any other code gives the empty text.
    static std::string text(std::int64_t code);

    friend bool operator==(const Emote&, const Emote&) = default;
};

// The log line of a seat's action: its name and the English action text ("Fold", "Check",
// "Call n", "Bet n", "Raise to n", "All-in n"), worded as the language words it, amounts
// grouped. English reads "Ana: Call 20"; the seat named "You" has lines of its own. Any other
// action text is shown as it is after the name.
std::string actionLogLine(std::string_view name, std::string_view action);
// The badge form, what the seat did: "Folded", "Checked", "Called n", "Bet n", "Raised n",
// "All-in n", translated; any other text comes back unchanged.
std::string shortActionLabel(std::string_view text);
// "1st", "2nd", "3rd", "4th", …, translated.
std::string ordinalPlace(std::int64_t place);
// The log line of a seat out of a tournament: "Ana finishes 5th"; the player's own seat, named
// "You", reads "You finish 5th".
std::string placeLine(std::string_view name, std::int64_t place);

} // namespace parlorix
