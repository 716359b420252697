#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "profile/card_game.hpp"
#include "profile/stored_json.hpp"

#include <map>
#include <string>

namespace parlorix {

// The tallies of the card games, kept as one JSON object (kind raw value → record) under
// "wqb.cardgames.v1". Members for kinds this version does not know are kept and written back
// unchanged. Main thread only.
class CardGameStore {
public:
    using Records = std::map<std::string, CardGameRecord, std::less<>>;

    explicit CardGameStore(Defaults& defaults);
    CardGameStore(const CardGameStore&) = delete;
    CardGameStore& operator=(const CardGameStore&) = delete;

    static CardGameStore& shared();

    const Records& records() const { return records_; }
    // Publishes the new map; does not save.
    void setRecords(Records records);

    // The stored record of the kind, or the empty record.
    CardGameRecord record(CardGameKind kind) const;
    // How a game records a result: replaces the kind's record, publishes, saves.
    void setRecord(CardGameKind kind, CardGameRecord record);

    void save();

    const std::string& key() const { return stored_.key(); }

    Signal<> changed;

    static Json encode(const Records& records);
    // A JSON object of records; any member that is no record fails the whole map.
    static Records decode(const Json& j);

private:
    StoredJson stored_;
    Records records_;
};

} // namespace parlorix
