#include "game2048/game2048_profile.hpp"

#include "core/defaults.hpp"
#include "profile/card_game_store.hpp"
#include "profile/progress_store.hpp"

namespace parlorix {

Game2048ProfileRewards::Game2048ProfileRewards(CardGameStore& records, ProgressStore& progress)
    : records_(records), progress_(progress)
{
}

void Game2048ProfileRewards::gameFinished(bool won, std::int64_t score)
{
    records_.setRecord(CardGameKind::twenty48, records_.record(CardGameKind::twenty48).counting(won, score));
    progress_.refreshMissions();
    progress_.addXP(won ? kWinXP : kGameXP);
    progress_.advanceMissions(MissionKind::playHands, 1);
    if (won) {
        progress_.advanceMissions(MissionKind::winHands, 1);
    }
    progress_.save();
}

Game2048ProfileRewards& Game2048ProfileRewards::shared()
{
    static Game2048ProfileRewards instance(CardGameStore::shared(), ProgressStore::shared());
    return instance;
}

Game2048Services standardGame2048Services(Scheduler& scheduler)
{
    Game2048Services services{scheduler, standardDefaults(), nullptr, &Game2048ProfileRewards::shared(), {}, {}, {}};
    return services;
}

} // namespace parlorix
