#include "history/hand_record.hpp"

#include "profile/uuid.hpp"

namespace parlorix {

Json toJson(const ReplayFrame& frame)
{
    // Built by move: a brace list copies its members, and a state is a large tree.
    Json j = Json::object();
    j["state"] = toJson(frame.state);
    j["caption"] = frame.caption;
    return j;
}

ReplayFrame replayFrameFromJson(const Json& j)
{
    json::requireObject(j);
    return ReplayFrame{tableStateFromJson(json::member(j, "state")),
                       json::text(json::member(j, "caption"))};
}

Json toJson(const HandRecord& r)
{
    Json frames = Json::array();
    for (const ReplayFrame& f : r.frames) frames.push_back(toJson(f));
    Json j{{"id", r.id},
                {"date", json::toReferenceSeconds(r.date)},
                {"handNumber", r.handNumber},
                {"modeTitle", r.modeTitle},
                {"smallBlind", r.smallBlind},
                {"bigBlind", r.bigBlind},
                {"holeCards", toJson(r.holeCards)},
                {"won", r.won},
                {"net", r.net},
                {"pot", r.pot},
                {"summary", r.summary},
                {"favorite", r.favorite},
                {"vpip", r.vpip},
                {"pfr", r.pfr},
                {"sawFlop", r.sawFlop},
                {"showdown", r.showdown},
                {"postflopRaises", r.postflopRaises},
                {"postflopCalls", r.postflopCalls}};
    j["frames"] = std::move(frames); // by move: the frames are most of a record
    return j;
}

HandRecord handRecordFromJson(const Json& j)
{
    json::requireObject(j);
    HandRecord r;
    const auto opt = [&](std::string_view key) { return json::optionalMember(j, key); };
    const auto integer = [&](std::string_view key) {
        const Json* v = opt(key);
        return v ? json::integer<std::int64_t>(*v) : std::int64_t{0};
    };
    const auto flag = [&](std::string_view key) {
        const Json* v = opt(key);
        return v ? json::boolean(*v) : false;
    };
    const auto string = [&](std::string_view key) {
        const Json* v = opt(key);
        return v ? json::text(*v) : std::string();
    };

    const Json* id = opt("id");
    r.id = id ? json::text(*id) : newUuid();
    const Json* date = opt("date");
    r.date = date ? json::fromReferenceSeconds(json::number(*date))
                  : std::chrono::system_clock::now();
    r.handNumber = json::integerMember<std::int64_t>(j, "handNumber");
    r.modeTitle = string("modeTitle");
    r.smallBlind = integer("smallBlind");
    r.bigBlind = integer("bigBlind");
    if (const Json* cards = opt("holeCards")) r.holeCards = cardsFromJson(*cards);
    r.won = flag("won");
    r.net = integer("net");
    r.pot = integer("pot");
    r.summary = string("summary");
    if (const Json* frames = opt("frames")) r.frames = json::list(*frames, replayFrameFromJson);
    r.favorite = flag("favorite");
    r.vpip = flag("vpip");
    r.pfr = flag("pfr");
    r.sawFlop = flag("sawFlop");
    r.showdown = flag("showdown");
    r.postflopRaises = integer("postflopRaises");
    r.postflopCalls = integer("postflopCalls");
    return r;
}

std::string encodeHandRecords(const std::vector<HandRecord>& records)
{
    // Record by record: one record's tree at a time stays small and warm in memory, where a tree
    // of the whole file would be built, written and freed at once.
    std::string out = "[";
    bool first = true;
    for (const HandRecord& r : records) {
        const Json j = toJson(r);
        // A coach figure that is not finite would be written as null and spoil the record on
        // reading; such a record is left out rather than the whole file.
        auto text = json::dumpFinite(j);
        if (!text) continue;
        if (!first) out += ',';
        first = false;
        out += *text;
    }
    out += ']';
    return out;
}

HandRecordsRead decodeHandRecords(std::string_view bytes)
{
    HandRecordsRead read;
    // One record at a time: a record's tree is small and its memory is reused by the next,
    // where a tree of the whole file would be built at once. Text that is no array, too long or
    // with any element that is not JSON reads as nothing, as a parse of the whole file would.
    const auto elements = bytes.size() <= json::kDefaultMaxBytes ? json::arrayElements(bytes)
                                                                 : std::nullopt;
    if (!elements) {
        read.damaged = true;
        return read;
    }
    read.records.reserve(elements->size());
    for (std::string_view text : *elements) {
        const std::optional<Json> element = json::parse(text);
        if (!element) return HandRecordsRead{{}, true};
        if (auto record = json::tryDecode([&] { return handRecordFromJson(*element); }))
            read.records.push_back(*std::move(record));
        else
            read.damaged = true;
    }
    return read;
}

std::string cardList(const std::vector<Card>& cards)
{
    std::string out;
    for (const Card& c : cards) {
        if (!out.empty()) out += ' ';
        out += c.label();
    }
    return out;
}

} // namespace parlorix
