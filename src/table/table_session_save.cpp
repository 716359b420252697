/*
 * Creates solo tables, and turns a running table into a SavedPokerGame and back. savedGame always
 * describes the point between two hands, so a hand in progress is not stored but dealt anew under
 * the same number after resuming. resume accepts a save only after soundSave has checked it, then
 * builds the session through create and overwrites its counters. autosave decides whether the
 * store is written, emptied or left alone.
 */
#include "table/table_session.hpp"

#include "core/localizer.hpp"
#include "poker/game_mode_title.hpp"
#include "table/bot_pick.hpp"
#include "table/saved_poker_store.hpp"
#include "profile/settings_store.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace parlorix {

// The person takes seat 0 and bots fill the rest. They are drawn from a generator of their own, so
// picking them takes nothing from the table's rng.
std::shared_ptr<TableSession> TableSession::solo(Scheduler& scheduler, GameMode mode,
                                                 std::optional<std::uint64_t> seed, Services services)
{
    const std::uint64_t s = seedOrRandom(seed);
    const std::string name = services.settings->displayName();
    std::vector<Player> players{{name, Kind::local(), mode.startingStack(), std::nullopt}};
    SeededGenerator pick(s);
    auto bots = pickSeeded(mode.players() - 1, {name}, mode.startingStack(), pick);
    players.insert(players.end(), bots.begin(), bots.end());
    return create(scheduler, mode, std::move(players), false, seed, services);
}

namespace {

// A save is taken as it stands only when every number in it makes a sound table: the file
// may be damaged or edited, and a seat number or count out of range would break the hand.
bool soundSave(const SavedPokerGame& game)
{
    // The seat count must equal the mode's, and n then bounds the button, the places and the time
    // bank keys below.
    const auto n = static_cast<std::int64_t>(game.seats.size());
    if (n < 2 || n != game.mode.players()) {
        return false;
    }
    if (game.button < 0 || game.button >= n || game.handNumber < 1 || game.placed < 0 || game.placed > n) {
        return false;
    }
    // Hand numbers far beyond any real game would overflow the blind schedule's arithmetic.
    if (game.handNumber > 1'000'000'000) {
        return false;
    }
    std::int64_t localSeats = 0;
    // One entry more than there are seats, so that places 1 to n index it directly.
    std::vector<bool> placeTaken(static_cast<std::size_t>(n) + 1, false);
    std::int64_t placedSeats = 0;
    for (const auto& seat : game.seats) {
        // The upper limit leaves room for adding stacks: a hundred full ones make 10^14, far
        // inside 64 bits.
        if (seat.stack < 0 || seat.stack > 1'000'000'000'000) {
            return false;
        }
        if (!std::isfinite(seat.looseness) || !std::isfinite(seat.aggression) || !std::isfinite(seat.bluff)) {
            return false;
        }
        if (seat.role == SavedPokerGame::Seat::Role::local) {
            ++localSeats;
        }
        if (seat.place) {
            // The range tests come first because the place is then used as an index.
            if (*seat.place < 1 || *seat.place > n || placeTaken[static_cast<std::size_t>(*seat.place)] ||
                !game.mode.isSitAndGo()) {
                return false;
            }
            placeTaken[static_cast<std::size_t>(*seat.place)] = true;
            // First place is not counted against placed. With placed at 2, seats holding places 6
            // and 5 pass, but a third seat holding place 4 makes 3 and the save is refused.
            if (*seat.place > 1) {
                ++placedSeats;
            }
        }
    }
    if (localSeats > 1 || placedSeats > game.placed) {
        return false;
    }
    for (const auto& [seat, banks] : game.timeBanks) {
        if (seat < 0 || seat >= n || banks < 0 || banks > TableSession::kTimeBanks) {
            return false;
        }
    }
    return true;
}

} // namespace

// Returns null for a save that fails soundSave. No hand is dealt here; the next startHand counts
// on from the saved number and moves the button on from the saved seat.
std::shared_ptr<TableSession> TableSession::resume(Scheduler& scheduler, const SavedPokerGame& game,
                                                   Services services)
{
    if (!soundSave(game)) {
        return nullptr;
    }
    std::vector<Player> players;
    for (const auto& seat : game.seats) {
        Player p{seat.name, Kind::local(), seat.stack, seat.place};
        if (seat.role != SavedPokerGame::Seat::Role::local) {
            // Remote people come back as bots too, since no peer is connected to their seats yet.
            p.kind = Kind::bot(BotProfile{seat.name, seat.looseness, seat.aggression, seat.bluff});
        } else if (!game.hosted && seat.name == "You") {
            p.name = services.settings->displayName();
        }
        players.push_back(std::move(p));
    }
    auto s = create(scheduler, game.mode, std::move(players), game.hosted, std::nullopt, services);
    s->handNumber = game.handNumber;
    s->button = game.button;
    s->buttonBeforeHand = game.button;
    s->placed = game.placed;
    s->timeBanks = game.timeBanks;
    s->saveIdentity = {game.tableName, game.hostName};
    // Marking these seats as vacated under the saved names lets reclaimSeat return them to their
    // players.
    if (game.hosted) {
        for (std::size_t i = 0; i < game.seats.size(); ++i) {
            if (game.seats[i].role == SavedPokerGame::Seat::Role::person) {
                s->setVacated(static_cast<std::int64_t>(i), game.seats[i].name);
            }
        }
    }
    return s;
}

// A finished game removes its save. When savedGame has nothing to give, as during the first hand,
// the store is left untouched.
void TableSession::autosave()
{
    if (!autosaveStore || watch_) {
        return;
    }
    if (phase_.kind == Phase::Case::gameOver) {
        autosaveStore->discard();
        return;
    }
    if (auto game = savedGame()) {
        autosaveStore->save(*game);
    }
}

std::optional<SavedPokerGame> TableSession::savedGame() const
{
    if (watch_ || phase_.kind == Phase::Case::gameOver) {
        return std::nullopt;
    }
    const bool over = phase_.kind == Phase::Case::handOver;
    // During hand 5 this gives 4, stored with the button from before the deal, so resuming deals
    // hand 5 from the same position. During hand 1 it gives 0 and there is nothing to save.
    const std::int64_t n = over ? handNumber : handNumber - 1;
    if (n <= 0) {
        return std::nullopt;
    }
    SavedPokerGame game(mode);
    game.hosted = multiplayer;
    game.tableName = saveIdentity.table;
    game.hostName = saveIdentity.host;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& p = players[i];
        SavedPokerGame::Seat seat;
        seat.name = p.name;
        // A solo player without a name of their own is "You" in the language of the moment:
        // kept as the English word, the seat takes the word of the language it is continued in.
        if (!multiplayer && p.kind.isLocal() && services.settings->chosenName().empty()) {
            seat.name = "You";
        }
        seat.stack = p.stack;
        seat.place = p.place;
        if (p.kind.isBot()) {
            // A bot sitting in for someone who left is saved as that person, so the claim to the
            // seat outlives the save.
            seat.role = vacated.contains(static_cast<std::int64_t>(i)) ? SavedPokerGame::Seat::Role::person
                                                                        : SavedPokerGame::Seat::Role::bot;
            seat.looseness = p.kind.profile.looseness;
            seat.aggression = p.kind.profile.aggression;
            seat.bluff = p.kind.profile.bluff;
        } else {
            seat.role = p.kind.isLocal() ? SavedPokerGame::Seat::Role::local : SavedPokerGame::Seat::Role::person;
            // People have no playing style; these values become the bot's style if a remote
            // player's seat is resumed.
            seat.looseness = 0;
            seat.aggression = 0.5;
            seat.bluff = 0.1;
        }
        game.seats.push_back(std::move(seat));
    }
    game.button = over ? button : buttonBeforeHand;
    game.handNumber = n;
    game.placed = placed;
    game.timeBanks = timeBanks;
    // Kept in English: the replace question shows the game's title from its mode, in the
    // language of the moment.
    game.summary = englishTitle(mode) + " \u00B7 " + formatText("Hand %lld", {static_cast<long long>(n)});
    game.savedAt = std::chrono::system_clock::now();
    return game;
}

} // namespace parlorix
