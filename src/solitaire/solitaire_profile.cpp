#include "solitaire/solitaire_profile.hpp"

#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"

namespace parlorix {

void recordSolitaireResult(CardGameStore& records, ProgressStore& progress, std::string_view kind, bool won,
                           std::int64_t points, int xp)
{
    if (const auto k = cardGameKindFromRaw(kind)) {
        records.setRecord(*k, records.record(*k).counting(won, points));
    }
    progress.refreshMissions();
    progress.addXP(xp);
    progress.advanceMissions(MissionKind::playHands, 1);
    if (won) {
        progress.advanceMissions(MissionKind::winHands, 1);
    }
    progress.save();
}

SolitaireHooks standardSolitaireHooks()
{
    SolitaireHooks hooks;
    hooks.result = [](std::string_view kind, bool won, std::int64_t points, int xp) {
        recordSolitaireResult(CardGameStore::shared(), ProgressStore::shared(), kind, won, points, xp);
    };
    hooks.today = [] { return ProgressStore::shared().today(); };
    return hooks;
}

} // namespace parlorix
