#pragma once

#include "cards/card.hpp"
#include "core/json_support.hpp"
#include "core/json_writer.hpp"
#include "poker/table_state.hpp"

#include <chrono>
#include <cstdint>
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
// cannot express (a coach figure that is not finite) is left out. The second form writes into
// out (cleared first), so a caller can keep its buffer from one save to the next.
std::string encodeHandRecords(const std::vector<HandRecord>& records);
void encodeHandRecords(const std::vector<HandRecord>& records, std::string& out);

// What a history file gave: every record that reads, in file order, and whether anything was
// lost on the way (text that is no JSON array, or records that do not read).
struct HandRecordsRead {
    std::vector<HandRecord> records;
    bool damaged = false;
};
HandRecordsRead decodeHandRecords(std::string_view bytes);

// The cards as the history writes them: "A♠ 10♥", jokers by name.
std::string cardList(const std::vector<Card>& cards);

} // namespace parlorix
