#include "history/hand_record.hpp"

#include "poker/table_state_writer.hpp"
#include "profile/uuid.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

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

void writeJson(JsonWriter& w, const HandRecord& r)
{
    // Straight to text, keys in the tree's order (by name): the same bytes as
    // json::dump(toJson(r)), without building a tree of 25 table pictures per record.
    w.beginObject();
    w.integerMember("bigBlind", r.bigBlind);
    w.key("date");
    w.number(json::toReferenceSeconds(r.date));
    w.booleanMember("favorite", r.favorite);
    w.key("frames");
    w.beginArray();
    for (const ReplayFrame& f : r.frames) {
        w.beginObject();
        w.stringMember("caption", f.caption);
        w.key("state");
        writeJson(w, f.state);
        w.endObject();
    }
    w.endArray();
    w.integerMember("handNumber", r.handNumber);
    w.key("holeCards");
    writeJson(w, r.holeCards);
    w.stringMember("id", r.id);
    w.stringMember("modeTitle", r.modeTitle);
    w.integerMember("net", r.net);
    w.booleanMember("pfr", r.pfr);
    w.integerMember("postflopCalls", r.postflopCalls);
    w.integerMember("postflopRaises", r.postflopRaises);
    w.integerMember("pot", r.pot);
    w.booleanMember("sawFlop", r.sawFlop);
    w.booleanMember("showdown", r.showdown);
    w.integerMember("smallBlind", r.smallBlind);
    w.stringMember("summary", r.summary);
    w.booleanMember("vpip", r.vpip);
    w.booleanMember("won", r.won);
    w.endObject();
}

void encodeHandRecords(const std::vector<HandRecord>& records, std::string& out,
                       const std::function<void(std::string_view)>& flush, std::size_t maxBytes)
{
    // Handed on in pieces of about this size, each ending with a record, so a record that
    // has to be taken back is still in the buffer.
    constexpr std::size_t kPiece = 64 * 1024;
    out.clear();
    JsonWriter w(out);
    w.beginArray();
    std::size_t handedOn = 0;
    for (const HandRecord& r : records) {
        const std::size_t start = out.size();
        const bool comma = w.needsComma();
        writeJson(w, r);
        // A coach figure that is not finite would be written as null and spoil the record on
        // reading; such a record is left out rather than the whole file. So is one that would
        // take the file (with its closing bracket) past what the reader takes: the older
        // records after it may still fit.
        if (!w.finite() || handedOn + out.size() + 1 > maxBytes) w.rewind(start, comma);
        if (flush && out.size() >= kPiece) {
            flush(out);
            handedOn += out.size();
            out.clear();
        }
    }
    w.endArray();
    if (flush) {
        flush(out);
        out.clear();
    }
}

std::size_t encodedSize(const HandRecord& record)
{
    std::string out;
    JsonWriter w(out);
    writeJson(w, record);
    return out.size();
}

std::string encodeHandRecords(const std::vector<HandRecord>& records)
{
    std::string out;
    encodeHandRecords(records, out, {});
    return out;
}

namespace {

// How many threads read a history of this many records: the reading is nearly all JSON
// parsing of independent records, so a full history (100 records, about 5 MB) reads in a
// fraction of the time on several cores. A few records are read on the calling thread alone.
unsigned decodeThreads(std::size_t records)
{
    constexpr std::size_t kRecordsPerThread = 8;
    constexpr unsigned kMostThreads = 4;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(
        std::min<std::size_t>({cores, kMostThreads, std::max<std::size_t>(1, records / kRecordsPerThread)}));
}

} // namespace

namespace {

// The records of these element texts, in order. Records are taken one by one from a shared
// counter by a few threads; each lands in its own slot, so the order is the file's whatever
// thread read it. An element that is not JSON spoils them all, as a parse of the whole file
// would, unless each element stands alone (tolerant).
HandRecordsRead decodeElements(const std::vector<std::string_view>& elements, bool tolerant)
{
    const std::size_t count = elements.size();
    std::vector<std::optional<HandRecord>> slots(count);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> notJson{false};
    std::exception_ptr failure; // anything but a decoding failure (out of memory)
    std::mutex failureMutex;
    const auto work = [&] {
        try {
            for (std::size_t i = next++; i < count && !notJson; i = next++) {
                const std::optional<Json> element = json::parse(elements[i]);
                if (!element) {
                    if (tolerant) continue;
                    notJson = true;
                    return;
                }
                slots[i] = json::tryDecode([&] { return handRecordFromJson(*element); });
            }
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            notJson = true;
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < decodeThreads(count); ++t) helpers.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
    if (notJson) return HandRecordsRead{{}, true};

    HandRecordsRead read;
    read.records.reserve(count);
    for (auto& slot : slots) {
        if (slot) read.records.push_back(*std::move(slot));
        else read.damaged = true;
    }
    return read;
}

} // namespace

HandRecordsRead decodeHandRecords(std::string_view bytes)
{
    // One record at a time: a record's tree is small and its memory is reused by the next,
    // where a tree of the whole file would be built at once. Text that is no array, too long or
    // with any element that is not JSON reads as nothing, as a parse of the whole file would.
    const auto elements = bytes.size() <= json::kDefaultMaxBytes ? json::arrayElements(bytes)
                                                                 : std::nullopt;
    if (!elements) return HandRecordsRead{{}, true};
    return decodeElements(*elements, false);
}

HandRecordsRead readLongHandRecords(const std::filesystem::path& path, std::size_t keepBytes,
                                    std::size_t scanBytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return HandRecordsRead{{}, true};

    // The pass of json::arrayElements, a piece at a time: only the records kept and the one
    // being read stand in memory, never the file.
    std::vector<std::string> kept;
    std::size_t keptBytes = 0;
    std::string element;
    bool tooLong = false;
    bool opened = false, closed = false;
    json::ArrayScanner scan;
    std::size_t scanned = 0;
    std::vector<char> piece(1 << 20);
    const auto finish = [&] {
        const auto first = std::find_if_not(element.begin(), element.end(), json::isSpace);
        const auto last = std::find_if_not(element.rbegin(), element.rend(), json::isSpace).base();
        if (!tooLong && first < last) {
            const auto size = static_cast<std::size_t>(last - first);
            if (keptBytes + size <= keepBytes) {
                kept.emplace_back(first, last);
                keptBytes += size;
            }
        }
        element.clear();
        tooLong = false;
    };
    while (!closed && scanned < scanBytes && file) {
        file.read(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), scanBytes - scanned)));
        const auto got = static_cast<std::size_t>(file.gcount());
        scanned += got;
        for (std::size_t i = 0; i < got && !closed; ++i) {
            const char c = piece[i];
            if (!opened) {
                if (c == '[') opened = true;
                else if (!json::isSpace(c)) return HandRecordsRead{{}, true};
                continue;
            }
            if (scan.endsElement(c)) {
                finish();
                closed = c == ']';
                continue;
            }
            if (tooLong) continue;
            if (element.size() < keepBytes) {
                element.push_back(c);
            } else {
                tooLong = true; // a record longer than all that is kept: skipped to its end
                std::string().swap(element);
            }
        }
    }
    std::vector<std::string_view> views(kept.begin(), kept.end());
    HandRecordsRead read = decodeElements(views, true);
    read.damaged = true;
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
