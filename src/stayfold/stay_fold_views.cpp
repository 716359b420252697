/*
 * Turns a hand or game into what one viewer gets to see and carries that view through JSON and
 * back. viewOf masks cards first and then turns every list and seat number by the same offset, so
 * that index 0 means the viewer throughout a view. The JSON writers and readers mirror each other
 * field by field, and a reader throws on an unknown street instead of returning a partly filled
 * view.
 */
#include "stayfold/stay_fold_views.hpp"

#include "cardtables/card_table_types.hpp"

namespace parlorix {

SFHandView viewOf(const StayFoldHand& hand, std::int64_t viewer, bool watching)
{
    const auto n = static_cast<std::int64_t>(hand.seats.size());
    // With four seats and viewer 2, table seat 2 becomes 0 and seat 3 becomes 1. Watchers use
    // offset 0 and keep the table order.
    const std::int64_t offset = watching ? 0 : viewer;
    // A walkover ends the hand without a showdown, so its result does not reveal any cards.
    const bool shownDown = hand.result && !hand.result->walkover;
    std::vector<SFSeat> seats = hand.seats;
    for (std::int64_t i = 0; i < n; ++i) {
        auto& seat = seats[static_cast<std::size_t>(i)];
        const bool own = !watching && i == viewer;
        // The loop works on a copy in table order, so i can be compared with viewer directly; this
        // must stay ahead of the rotation. Folded seats remain masked even at a showdown. Cards
        // are replaced, not removed, so the number of hole cards still shows.
        if (!own && !(shownDown && !seat.folded)) {
            for (auto& card : seat.hole) {
                card = kHiddenCard;
            }
        }
    }
    SFHandView view;
    view.seats = rotatedValues(seats, offset);
    view.board = hand.board;
    view.street = hand.street;
    if (hand.result) {
        view.result = hand.result->rotated(offset, n);
    }
    view.streetLevel = hand.streetLevel;
    // The button is always a seat, so the optional can be read directly. The turn may be absent
    // and stays optional.
    view.button = *rotatedSeat(hand.button, offset, n);
    view.turn = rotatedSeat(hand.turn, offset, n);
    return view;
}

SFGameView viewOf(const StayFoldGame& game, std::int64_t viewer, bool watching)
{
    const auto n = static_cast<std::int64_t>(game.names.size());
    const std::int64_t offset = watching ? 0 : viewer;
    SFGameView view;
    view.names = rotatedValues(game.names, offset);
    view.stars = rotatedValues(game.stars, offset);
    view.handNumber = game.handNumber;
    view.button = *rotatedSeat(game.button, offset, n);
    view.peeksLeft = game.peeksLeft;
    view.wins = rotatedValues(game.wins, offset);
    view.outAfter = rotatedValues(game.outAfter, offset);
    return view;
}

Json toJson(const SFHandView& view)
{
    Json seats = Json::array();
    for (const auto& s : view.seats) {
        seats.push_back(toJson(s));
    }
    Json j{{"seats", seats},
           {"board", toJson(view.board)},
           {"street", static_cast<int>(view.street)},
           {"streetLevel", view.streetLevel},
           {"button", view.button}};
    // Result and turn are left out when absent. The reader accepts a missing member and a null
    // alike.
    if (view.result) {
        j["result"] = toJson(*view.result);
    }
    if (view.turn) {
        j["turn"] = *view.turn;
    }
    return j;
}

SFHandView sfHandViewFromJson(const Json& j)
{
    json::requireObject(j);
    SFHandView v;
    v.seats = json::list(json::member(j, "seats"), sfSeatFromJson);
    v.board = cardsFromJson(json::member(j, "board"));
    const auto street = sfStreetFromRaw(json::integerMember<std::int64_t>(j, "street"));
    if (!street) {
        throw DecodeError("unknown street");
    }
    v.street = *street;
    if (const Json* r = json::optionalMember(j, "result"); r && !r->is_null()) {
        v.result = sfResultFromJson(*r);
    }
    v.streetLevel = json::integerMember<std::int64_t>(j, "streetLevel");
    v.button = json::integerMember<std::int64_t>(j, "button");
    if (const Json* t = json::optionalMember(j, "turn"); t && !t->is_null()) {
        v.turn = json::integer<std::int64_t>(*t);
    }
    return v;
}

Json toJson(const SFGameView& view)
{
    Json outAfter = Json::array();
    for (const auto& o : view.outAfter) {
        // A null holds the place of a seat without a value, so positions keep matching the names.
        outAfter.push_back(o ? Json(*o) : Json(nullptr));
    }
    return Json{{"names", view.names}, {"stars", view.stars},         {"handNumber", view.handNumber},
                {"button", view.button}, {"peeksLeft", view.peeksLeft}, {"wins", view.wins},
                {"outAfter", outAfter}};
}

SFGameView sfGameViewFromJson(const Json& j)
{
    json::requireObject(j);
    SFGameView v;
    v.names = json::list(json::member(j, "names"), [](const Json& x) { return json::text(x); });
    v.stars = json::integers<std::int64_t>(json::member(j, "stars"));
    v.handNumber = json::integerMember<std::int64_t>(j, "handNumber");
    v.button = json::integerMember<std::int64_t>(j, "button");
    v.peeksLeft = json::integerMember<std::int64_t>(j, "peeksLeft");
    v.wins = json::integers<std::int64_t>(json::member(j, "wins"));
    v.outAfter = json::list(json::member(j, "outAfter"), [](const Json& x) -> std::optional<std::int64_t> {
        if (x.is_null()) {
            return std::nullopt;
        }
        return json::integer<std::int64_t>(x);
    });
    return v;
}

} // namespace parlorix
