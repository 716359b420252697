/*
 * Builds the hands and the scratch folders that the history tests share. A plain hand is made by
 * copying its deal picture into a result picture, so both frames agree on seats and blinds; the
 * rich hands start from such a hand and the full table state and then push text and numbers to
 * their limits. The rich values are tied to the stored JSON file, so changing one here breaks the
 * byte comparison with it.
 */
#pragma once

#include "history/hand_record.hpp"
#include "net/wire_fixtures.hpp"

#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

namespace parlorix::testing {

// A small but complete hand: two frames with seats, board and banner.
inline HandRecord sampleHand(std::int64_t number, bool favorite = false)
{
    // Heads-up: a picture has one seat per player of its mode.
    TableState deal = TableState::initial(GameMode::sitAndGo(2, TournamentStructure::standard));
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
    // Adding to a twelve-digit base fills the last group of the id without padding: hand 3 ends in
    // 100000000003.
    r.id = "00000000-0000-4000-8000-" + std::to_string(100000000000 + number);
    r.date = json::fromReferenceSeconds(800'000'000.25);
    r.handNumber = number;
    r.modeTitle = "Sit & Go";
    r.smallBlind = 10;
    r.bigBlind = 20;
    r.holeCards = *deal.seats[0].cards;
    r.won = true;
    // The pot of 40 includes the winner's own 20, which leaves a gain of 20.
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

// Two records that use everything the file can hold: every optional part of a table picture,
// both kinds of mode, text that needs escaping (quotes, backslashes, control characters,
// non-ASCII names) and numbers at the edges of their range. tests/history/data/hands-v1.json
// holds them as the tree-built writer wrote them.
inline std::vector<HandRecord> richHands()
{
    TableState full = fullTableState();
    full.seats[0].name = "Zoë \"Ace\" O'Neil";
    full.seats[1].name = "李雷 🂡";
    // The space after \x7f ends the hex escape; without it the b of "back" would be read as
    // another hex digit.
    full.seats[2].name = "tab\tnew\nline\x01\x1f\x7f back\\slash /";
    // This value has no exact double, so a reader or writer that passes integers through floating
    // point would change it.
    full.seats[1].stack = std::numeric_limits<std::int64_t>::max();
    full.seats[2].won = std::numeric_limits<std::int64_t>::min();
    // The sum is 0.30000000000000004 as a double, so a writer that rounds to fewer than 17
    // significant digits loses it.
    full.coach->equity = 0.1 + 0.2;
    full.coach->potOdds = 1e-7;
    full.log.push_back("Ünïcödé \\u2603 ☃ \"quoted\"");
    // The explicit length of 12 keeps the text behind the NUL; built from the bare literal, the
    // string would stop after "nul ".
    full.log.push_back(std::string("nul \0 inside", 12));

    TableState cash = TableState::initial(GameMode::cash(9, PokerVariant::holdem));
    for (std::int64_t i = 0; i < 9; ++i)
        cash.seats.push_back(SeatInfo{.id = i, .name = "Seat " + std::to_string(i), .stack = 1000});
    cash.phase = PhaseInfo::handOver();
    cash.myResult = MyResult{4, false, -40, 80, std::nullopt};

    HandRecord first = sampleHand(12, true);
    first.id = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    first.date = json::fromReferenceSeconds(812'345'678.123456);
    first.modeTitle = "Turbo Sit & Go — “final table”";
    first.net = std::numeric_limits<std::int64_t>::min();
    first.pot = std::numeric_limits<std::int64_t>::max();
    first.summary = "Two Pair,\tAces\r\nand \"Kings\"";
    // Keep this frame last: a test reaches the coach through frames.back().
    first.frames.push_back({full, "Zoë raises to 900 \\ all-in"});
    first.pfr = true;
    first.postflopRaises = 3;

    HandRecord second;
    second.id = "A1B2C3D4-0000-4000-8000-000000000001";
    second.date = json::fromReferenceSeconds(-1.5);
    second.handNumber = 4;
    second.modeTitle = "Cash";
    second.smallBlind = 20;
    second.bigBlind = 40;
    second.net = -40;
    second.pot = 80;
    second.frames = {{cash, ""}};
    return {first, second};
}

// Owns a fresh, empty directory for one test and deletes it with its contents at the end of the
// scope. The process id separates test programs running at once, the counter separates folders
// within one.
class TempFolder {
public:
    TempFolder()
    {
        path_ = std::filesystem::temp_directory_path() /
                ("parlorix-history-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter_++));
        // A leftover folder under a reused process id would otherwise bring old files into the
        // test.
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
