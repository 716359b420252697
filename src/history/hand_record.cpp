#include "history/hand_record.hpp"

#include "profile/uuid.hpp"

namespace parlorix {

Json toJson(const ReplayFrame& frame)
{
    return Json{{"state", toJson(frame.state)}, {"caption", frame.caption}};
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
    return Json{{"id", r.id},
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
                {"frames", std::move(frames)},
                {"favorite", r.favorite},
                {"vpip", r.vpip},
                {"pfr", r.pfr},
                {"sawFlop", r.sawFlop},
                {"showdown", r.showdown},
                {"postflopRaises", r.postflopRaises},
                {"postflopCalls", r.postflopCalls}};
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
    Json all = Json::array();
    for (const HandRecord& r : records) all.push_back(toJson(r));
    // A coach figure that is not finite would be written as null and spoil the record on
    // reading; such a record is left out rather than the whole file.
    if (auto text = json::dumpFinite(all)) return *std::move(text);
    Json finite = Json::array();
    for (const Json& r : all)
        if (json::allFinite(r)) finite.push_back(r);
    return json::dump(finite);
}

HandRecordsRead decodeHandRecords(std::string_view bytes)
{
    HandRecordsRead read;
    const std::optional<Json> all = json::parse(bytes);
    if (!all || !all->is_array()) {
        read.damaged = true;
        return read;
    }
    read.records.reserve(all->size());
    for (const Json& element : *all) {
        if (auto record = json::tryDecode([&] { return handRecordFromJson(element); }))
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
