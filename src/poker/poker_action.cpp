/*
 * Converts streets and player actions to and from JSON, and gives a street its translated title. A
 * street travels as its number, an action as an object keyed by the action's name. Both readers
 * throw on input that names no enumerator, so the casts below only see checked values.
 */
#include "poker/poker_action.hpp"

#include "core/localizer.hpp"

namespace parlorix {

std::optional<Street> streetFromRaw(std::int64_t raw)
{
    // 4 is showdown, the last street, so -1 or 5 gives nullopt; a new street must widen this
    // range.
    if (raw < 0 || raw > 4) return std::nullopt;
    return static_cast<Street>(raw);
}

std::string title(Street s)
{
    switch (s) {
    case Street::preflop: return tr("Preflop");
    case Street::flop: return tr("Flop");
    case Street::turn: return tr("Turn");
    case Street::river: return tr("River");
    case Street::showdown: return tr("Showdown");
    }
    return {};
}

Json toJson(Street s)
{
    return Json(rawValue(s));
}

Street streetFromJson(const Json& j)
{
    const auto s = streetFromRaw(json::integer<std::int64_t>(j));
    if (!s) throw DecodeError("street out of range");
    return *s;
}

namespace {

// Indexed by Kind when writing and cast back to it when reading, so the order must match the enum.
constexpr const char* kActionNames[] = {"fold", "check", "call", "raise"};

} // namespace

Json toJson(const PokerAction& a)
{
    Json payload = Json::object();
    if (a.kind == PokerAction::Kind::raise) payload["to"] = a.to;
    return json::enumCase(kActionNames[static_cast<int>(a.kind)], payload);
}

PokerAction pokerActionFromJson(const Json& j)
{
    json::requireObject(j);
    std::optional<PokerAction::Kind> kind;
    const Json* payload = nullptr;
    int found = 0;
    for (int k = 0; k < 4; ++k) {
        const auto it = j.find(kActionNames[k]);
        if (it == j.end()) continue;
        ++found;
        kind = static_cast<PokerAction::Kind>(k);
        payload = &*it;
    }
    // No action key, or two such as fold beside call, is refused; past this point kind and payload
    // are set.
    if (found != 1) throw DecodeError(json::kInvalidCaseCount);
    json::requireObject(*payload);
    if (*kind == PokerAction::Kind::raise) return PokerAction::raise(json::integerMember<std::int64_t>(*payload, "to"));
    return PokerAction{*kind, 0};
}

} // namespace parlorix
