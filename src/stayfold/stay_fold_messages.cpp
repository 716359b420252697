/*
 * Converts moves and table snapshots to JSON bytes and back. Encoding goes from a struct through
 * toJson to text and then bytes; decoding runs the other way under a size and a depth limit. The
 * FromJson functions deal with the shape of the data, and a decoded snapshot must then pass
 * isPlausible, which compares its lists, seat numbers and amounts with one another before a caller
 * gets it.
 */
#include "stayfold/stay_fold_messages.hpp"

#include <string_view>

namespace parlorix {

namespace {

// Missing text becomes an empty buffer, so a caller of the encoders sees a failed dump as zero
// bytes rather than as an exception.
Bytes toBytes(const std::optional<std::string>& text)
{
    if (!text) {
        return {};
    }
    return Bytes(text->begin(), text->end());
}

// The view borrows the buffer, so the bytes must outlive its use; both decoders pass it straight
// on within one expression.
std::string_view asText(const Bytes& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Guests decode what hosts send; a snapshot is a few kilobytes.
constexpr std::size_t kMaxBytes = 256 * 1024;
constexpr int kMaxDepth = 16;

} // namespace

Json toJson(const StayFoldAction& action)
{
    return json::enumCase("choose", json::unlabelled(std::string(rawValue(action.choose))));
}

// Throws DecodeError when the move is absent or its word is not one of the three choices. Further
// members beside "choose" are not looked at.
StayFoldAction stayFoldActionFromJson(const Json& j)
{
    json::requireObject(j);
    const Json* choose = json::optionalMember(j, "choose");
    if (!choose) {
        throw DecodeError(json::kInvalidCaseCount);
    }
    json::requireObject(*choose);
    const auto choice = sfChoiceFromRaw(json::text(json::member(*choose, "_0")));
    if (!choice) {
        throw DecodeError("unknown choice");
    }
    return StayFoldAction{*choice};
}

Bytes encodeStayFoldAction(const StayFoldAction& action)
{
    return toBytes(json::dumpFinite(toJson(action)));
}

std::optional<StayFoldAction> decodeStayFoldAction(const Bytes& bytes)
{
    return json::decodeText(asText(bytes), stayFoldActionFromJson, kMaxDepth, kMaxBytes);
}

Json toJson(const StayFoldSnapshot& s)
{
    Json said = Json::array();
    // Silent seats are written as null instead of being skipped, because an entry's position in
    // the list is what ties it to a seat.
    for (const auto& k : s.said) {
        said.push_back(k ? Json(*k) : Json(nullptr));
    }
    Json reactions = Json::array();
    for (const auto& r : s.reactions) {
        reactions.push_back(r ? Json(*r) : Json(nullptr));
    }
    Json j{{"game", toJson(s.game)},       {"hand", toJson(s.hand)},       {"stage", s.stage},
           {"said", said},                 {"bannerID", s.bannerID},       {"allInBurst", s.allInBurst},
           {"reactions", reactions},       {"bots", s.bots},               {"gameSerial", s.gameSerial}};
    // Optional members without a value are left out of the object altogether. The decoder treats a
    // missing member and an explicit null alike, so both forms read back as empty.
    if (s.lastDeltas) j["lastDeltas"] = *s.lastDeltas;
    if (s.thinking) j["thinking"] = *s.thinking;
    if (s.banner) j["banner"] = toJson(*s.banner);
    if (s.allInSeat) j["allInSeat"] = *s.allInSeat;
    if (s.turnSeconds) j["turnSeconds"] = *s.turnSeconds;
    if (s.watching) j["watching"] = *s.watching;
    return j;
}

// Fills the snapshot from its members without comparing them: list lengths, seat numbers and star
// counts may still disagree here, so data from another player should come through
// decodeStayFoldSnapshot.
StayFoldSnapshot stayFoldSnapshotFromJson(const Json& j)
{
    json::requireObject(j);
    const auto optionalInt = [&](std::string_view key) -> std::optional<std::int64_t> {
        const Json* v = json::optionalMember(j, key);
        if (!v || v->is_null()) {
            return std::nullopt;
        }
        return json::integer<std::int64_t>(*v);
    };
    StayFoldSnapshot s;
    s.game = sfGameViewFromJson(json::member(j, "game"));
    s.hand = sfHandViewFromJson(json::member(j, "hand"));
    s.stage = json::text(json::member(j, "stage"));
    s.said = json::list(json::member(j, "said"), [](const Json& v) -> std::optional<std::string> {
        if (v.is_null()) {
            return std::nullopt;
        }
        return json::text(v);
    });
    if (const Json* d = json::optionalMember(j, "lastDeltas"); d && !d->is_null()) {
        s.lastDeltas = json::list(*d, [](const Json& v) { return json::integer<std::int64_t>(v); });
    }
    s.thinking = optionalInt("thinking");
    if (const Json* b = json::optionalMember(j, "banner"); b && !b->is_null()) {
        s.banner = bannerInfoFromJson(*b);
    }
    s.bannerID = json::integerMember<std::int64_t>(j, "bannerID");
    s.allInSeat = optionalInt("allInSeat");
    s.allInBurst = json::integerMember<std::int64_t>(j, "allInBurst");
    s.reactions = json::list(json::member(j, "reactions"), [](const Json& v) -> std::optional<std::int64_t> {
        if (v.is_null()) {
            return std::nullopt;
        }
        return json::integer<std::int64_t>(v);
    });
    s.bots = json::list(json::member(j, "bots"), [](const Json& v) { return json::boolean(v); });
    s.turnSeconds = optionalInt("turnSeconds");
    if (const Json* w = json::optionalMember(j, "watching"); w && !w->is_null()) {
        s.watching = json::boolean(*w);
    }
    s.gameSerial = json::integerMember<std::int64_t>(j, "gameSerial");
    return s;
}

Bytes encodeStayFoldSnapshot(const StayFoldSnapshot& snapshot)
{
    return toBytes(json::dumpFinite(toJson(snapshot)));
}

namespace {

// Only the rank is tested, from 2 up to 14.
bool standardCard(const Card& c)
{
    return c.rank >= 2 && c.rank <= 14;
}

// Star counts a game can reach, with room for a guest's placeholder budget; anything outside
// could overflow the cost arithmetic.
bool plausibleStars(std::int64_t v)
{
    // With both values at most 2^61, a sum of two is at most 2^62 and still fits a signed 64-bit
    // integer.
    return v >= 0 && v <= (std::int64_t{1} << 61);
}

// An empty seat passes, since it means that nobody is meant. Plain seat numbers convert to the
// optional, so the same test serves both kinds.
bool seatInRange(const std::optional<std::int64_t>& seat, std::size_t n)
{
    return !seat || (*seat >= 0 && *seat < static_cast<std::int64_t>(n));
}

} // namespace

// The number of names sets the table size that everything else is measured against, so it is
// checked first. A new per-seat list or seat number in the snapshot needs its own test here, or it
// reaches the caller unchecked.
bool isPlausible(const StayFoldSnapshot& s)
{
    const std::size_t n = s.game.names.size();
    if (n == 0 || n > 16) {
        return false;
    }
    const auto sized = [n](std::size_t size) { return size == n; };
    if (!sized(s.game.stars.size()) || !sized(s.game.wins.size()) || !sized(s.game.outAfter.size()) ||
        !sized(s.hand.seats.size()) || !sized(s.said.size()) || !sized(s.reactions.size()) ||
        !sized(s.bots.size())) {
        return false;
    }
    // An empty list passes as well as a missing one; a list with entries must cover every seat.
    if (s.lastDeltas && !s.lastDeltas->empty() && !sized(s.lastDeltas->size())) {
        return false;
    }
    if (!seatInRange(s.game.button, n) || !seatInRange(s.hand.button, n) || !seatInRange(s.hand.turn, n) ||
        !seatInRange(s.thinking, n) || !seatInRange(s.allInSeat, n)) {
        return false;
    }
    if (s.hand.board.size() > 5) {
        return false;
    }
    for (const auto& c : s.hand.board) {
        if (!standardCard(c)) return false;
    }
    // The level is 1 on a normal street and 2 once someone has gone Bold.
    if (s.hand.streetLevel < 1 || s.hand.streetLevel > 2) {
        return false;
    }
    for (const auto v : s.game.stars) {
        if (!plausibleStars(v)) return false;
    }
    for (const auto& seat : s.hand.seats) {
        if (!plausibleStars(seat.budget) || !plausibleStars(seat.paid) || !plausibleStars(seat.streetPaid) ||
            seat.bolds < 0 || seat.bolds > 2) {
            return false;
        }
        // Fewer than two cards are accepted, since a seat that is out of the game holds none.
        if (seat.hole.size() > 2) return false;
        for (const auto& c : seat.hole) {
            if (!standardCard(c)) return false;
        }
    }
    if (s.hand.result) {
        const auto& r = *s.hand.result;
        // As with lastDeltas, the changes may be empty but not partial: at a table of four, a list
        // of three is refused.
        if (!r.deltas.empty() && !sized(r.deltas.size())) return false;
        for (const auto w : r.winners) {
            if (!seatInRange(w, n)) return false;
        }
        for (const auto& [seat, name] : r.shownNames) {
            if (!seatInRange(seat, n)) return false;
        }
    }
    return true;
}

// Gives nothing both when the text does not decode and when it decodes to a table that contradicts
// itself; the caller cannot tell the two apart.
std::optional<StayFoldSnapshot> decodeStayFoldSnapshot(const Bytes& bytes)
{
    auto s = json::decodeText(asText(bytes), stayFoldSnapshotFromJson, kMaxDepth, kMaxBytes);
    if (!s || !isPlausible(*s)) {
        return std::nullopt;
    }
    return s;
}

} // namespace parlorix
