#pragma once

#include "history/hand_record.hpp"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace parlorix::testing {

// A small but complete hand: two frames with seats, board and banner.
inline HandRecord sampleHand(std::int64_t number, bool favorite = false)
{
    TableState deal = TableState::initial(GameMode::sitAndGo(6, TournamentStructure::standard));
    deal.seats = {SeatInfo{.id = 0, .name = "You", .stack = 1480, .bet = 20, .inHand = true},
                  SeatInfo{.id = 1, .name = "Mia", .stack = 1490, .bet = 10, .inHand = true}};
    deal.mySeat = 0;
    deal.handNumber = number;
    deal.smallBlind = 10;
    deal.bigBlind = 20;
    deal.seats[0].cards = std::vector<Card>{{14, Suit::spades}, {10, Suit::hearts}};
    TableState result = deal;
    result.board = {{2, Suit::clubs}, {9, Suit::diamonds}, {14, Suit::hearts}};
    result.banner = {"You win 40", "Pair of Aces"};

    HandRecord r;
    r.id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + number);
    r.date = json::fromReferenceSeconds(800'000'000.25);
    r.handNumber = number;
    r.modeTitle = "Sit & Go";
    r.smallBlind = 10;
    r.bigBlind = 20;
    r.holeCards = *deal.seats[0].cards;
    r.won = true;
    r.net = 20;
    r.pot = 40;
    r.summary = "Pair of Aces";
    r.frames = {{deal, "Hand 3 · blinds 10/20. You are dealt A♠ 10♥."},
                {result, "You win 40 · Pair of Aces"}};
    r.favorite = favorite;
    r.vpip = true;
    r.sawFlop = true;
    r.showdown = true;
    r.postflopCalls = 1;
    return r;
}

class TempFolder {
public:
    TempFolder()
    {
        path_ = std::filesystem::temp_directory_path() /
                ("parlorix-history-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

} // namespace parlorix::testing
