#pragma once

#include "cards/card.hpp"
#include "core/json_support.hpp"
#include "core/json_writer.hpp"
#include "poker/table_state.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// One step of a hand's replay: the table as the player saw it, and the sentence under it.
struct ReplayFrame {
    TableState state;
    std::string caption;

    friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

// One kept poker hand of the local player.
struct HandRecord {
    std::string id; // a UUID in its text form
    std::chrono::system_clock::time_point date;
    std::int64_t handNumber = 0;
    std::string modeTitle;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::vector<Card> holeCards;
    bool won = false;
    std::int64_t net = 0;
    std::int64_t pot = 0;
    std::string summary;
    std::vector<ReplayFrame> frames;
    bool favorite = false;
    bool vpip = false;
    bool pfr = false;
    bool sawFlop = false;
    bool showdown = false;
    std::int64_t postflopRaises = 0;
    std::int64_t postflopCalls = 0;

    friend bool operator==(const HandRecord&, const HandRecord&) = default;
};

Json toJson(const ReplayFrame& frame);
ReplayFrame replayFrameFromJson(const Json& j);

// Every key is written. Reading: "handNumber" is required; a missing or null key takes its
// default (a new id, the current date, 0, "", false, []); a key of the wrong type fails.
Json toJson(const HandRecord& record);
HandRecord handRecordFromJson(const Json& j);

// A record straight as JSON text: the same text as json::dump(toJson(record)).
void writeJson(JsonWriter& writer, const HandRecord& record);

// The history file: a JSON array of records, newest first. A record holding a number JSON
// cannot express (a coach figure that is not finite) is left out.
std::string encodeHandRecords(const std::vector<HandRecord>& records);
// The same text written into out (cleared first). With flush, the text is handed to it in
// pieces of some 64 KB as it grows, each ending at the end of a record, and out is left empty:
// a full history (about 5 MB) then never stands in memory whole, and the buffer a caller keeps
// stays small and warm. Without flush, out holds the whole text. A record that would take the
// whole text past maxBytes is left out, so the file never grows past what its reader takes.
void encodeHandRecords(const std::vector<HandRecord>& records, std::string& out,
                       const std::function<void(std::string_view)>& flush,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// The bytes one record takes in the file, the comma between records not counted.
std::size_t encodedSize(const HandRecord& record);

// What a history file gave: every record that reads, in file order, and whether anything was
// lost on the way (text that is no JSON array, or records that do not read).
struct HandRecordsRead {
    std::vector<HandRecord> records;
    bool damaged = false;
};
HandRecordsRead decodeHandRecords(std::string_view bytes);
// A history file too long to read whole (an earlier version wrote records of any size): read
// in pieces, it gives every record that reads, in file order, as long as together they take no
// more than keepBytes, skipping any single record longer than that; no more than scanBytes of
// the file are looked at. Always damaged, so the file is kept aside before it is replaced.
HandRecordsRead readLongHandRecords(const std::filesystem::path& path, std::size_t keepBytes,
                                    std::size_t scanBytes);

// The cards as the history writes them: "A♠ 10♥", jokers by name.
std::string cardList(const std::vector<Card>& cards);

} // namespace parlorix
