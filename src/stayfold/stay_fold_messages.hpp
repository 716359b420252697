#pragma once

#include "cardtables/card_table_types.hpp"
#include "core/defaults.hpp"
#include "stayfold/stay_fold_views.hpp"

#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// A guest's move: {"choose": {"_0": "stay"}}.
struct StayFoldAction {
    SFChoice choose = SFChoice::stay;
    friend bool operator==(const StayFoldAction&, const StayFoldAction&) = default;
};

Json toJson(const StayFoldAction& action);
StayFoldAction stayFoldActionFromJson(const Json& j);
Bytes encodeStayFoldAction(const StayFoldAction& action);
std::optional<StayFoldAction> decodeStayFoldAction(const Bytes& bytes);

// The whole visible table as one viewer sees it: every per-seat list starts at the viewer's
// seat (the watchers' copy keeps the table's order).
struct StayFoldSnapshot {
    SFGameView game;
    SFHandView hand;
    std::string stage;                             // "dealing", "waiting", "yourTurn", "handDone", "gameOver"
    std::vector<std::optional<std::string>> said;  // wire keys: "stay", "fold", "bold", "allin", "folded"
    std::optional<std::vector<std::int64_t>> lastDeltas;
    std::optional<std::int64_t> thinking;
    std::optional<BannerInfo> banner;
    std::int64_t bannerID = 0;
    std::optional<std::int64_t> allInSeat;
    std::int64_t allInBurst = 0;
    std::vector<std::optional<std::int64_t>> reactions; // null none, 0 surprised, 1 pleased
    std::vector<bool> bots;
    std::optional<std::int64_t> turnSeconds;
    std::optional<bool> watching;
    std::int64_t gameSerial = 0;

    friend bool operator==(const StayFoldSnapshot&, const StayFoldSnapshot&) = default;
};

Json toJson(const StayFoldSnapshot& snapshot);
StayFoldSnapshot stayFoldSnapshotFromJson(const Json& j);
Bytes encodeStayFoldSnapshot(const StayFoldSnapshot& snapshot);
// Nothing for bytes that do not decode, and for a snapshot a guest cannot show safely: lists
// that do not have one entry per seat, seat numbers out of range, more than two hole or five
// board cards, cards that are not standard cards.
std::optional<StayFoldSnapshot> decodeStayFoldSnapshot(const Bytes& bytes);
bool isPlausible(const StayFoldSnapshot& snapshot);

} // namespace parlorix
