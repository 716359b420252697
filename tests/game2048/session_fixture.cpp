/*
 * Builds sessions whose background jobs run inline and whose seeds count up, and stores games for
 * them to resume. Sessions made from one rig share its defaults, so a later one can pick up what
 * an earlier one saved.
 */
#include "session_fixture.hpp"

#include "game2048/hint_search.hpp"

namespace parlorix::testing2048 {

Game2048Services SessionRig::services()
{
    Game2048Services s{scheduler, defaults, &feedback, &rewards, {}, {}};
    s.runInBackground = [](std::function<void()> job) { job(); };
    // Captures the rig itself, so the rig must outlive its sessions. Each new game takes the next
    // seed.
    s.newSeed = [this] { return nextSeed++; };
    return s;
}

std::unique_ptr<Game2048Session> SessionRig::make(bool resume, bool watch)
{
    return std::make_unique<Game2048Session>(services(), resume, watch);
}

void SessionRig::storeGame(const Game2048& game, bool counted, bool keepGoing)
{
    Json j = game.toJson();
    j["counted"] = counted;
    j["keepGoing"] = keepGoing;
    const std::string text = j.dump();
    defaults.setData(Game2048Session::kSaveKey, Bytes(text.begin(), text.end()));
}

bool playOneMove(Game2048Session& session)
{
    const auto d = hint2048::bestDirection(session.game());
    if (!d) {
        return false;
    }
    const auto before = session.game().moveCount;
    session.move(*d, false);
    // A refused move leaves the count as it was and gives false.
    return session.game().moveCount == before + 1;
}

} // namespace parlorix::testing2048
