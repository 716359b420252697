/*
 * Holds the card game records in a map that is filled once from stored JSON at construction and
 * then answers reads from memory. A new result goes through setRecord, which changes the map,
 * signals listeners and then writes the whole map back. setRecords stops after the signal, so its
 * caller must call save for the change to outlast the process.
 */
#include "profile/card_game_store.hpp"

namespace parlorix {

CardGameStore::CardGameStore(Defaults& defaults) : stored_(defaults, "wqb.cardgames.v1")
{
    records_ = stored_.load(&CardGameStore::decode).value_or(Records{});
}

CardGameStore& CardGameStore::shared()
{
    static CardGameStore instance(standardDefaults());
    return instance;
}

void CardGameStore::setRecords(Records records)
{
    records_ = std::move(records);
    changed.emit();
}

CardGameRecord CardGameStore::record(CardGameKind kind) const
{
    const auto it = records_.find(rawValue(kind));
    return it == records_.end() ? CardGameRecord{} : it->second;
}

void CardGameStore::setRecord(CardGameKind kind, CardGameRecord record)
{
    // Replaces an existing entry, where emplace would silently keep the old record.
    records_.insert_or_assign(std::string(rawValue(kind)), record);
    changed.emit();
    save();
}

void CardGameStore::save()
{
    stored_.save(encode(records_));
}

Json CardGameStore::encode(const Records& records)
{
    // Starts as an explicit object so that an empty map is stored as {}, a form decode accepts.
    Json obj = Json::object();
    for (const auto& [kind, record] : records) {
        obj[kind] = toJson(record);
    }
    return obj;
}

CardGameStore::Records CardGameStore::decode(const Json& j)
{
    json::requireObject(j);
    Records records;
    for (auto it = j.begin(); it != j.end(); ++it) {
        records.emplace(it.key(), cardGameRecordFromJson(it.value()));
    }
    return records;
}

} // namespace parlorix
