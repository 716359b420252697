/*
 * Builds fixed values for tests: two game modes and one filled-in table picture. The functions are
 * inline, so several test files can include the header, and each call returns a new value that a
 * test may change freely.
 */
#pragma once

#include "net/net_message.hpp"
#include "poker/table_state.hpp"

namespace parlorix::testing {

inline GameMode turboSitAndGo()
{
    return GameMode::sitAndGo(6, TournamentStructure::turbo);
}

inline GameMode cashTable()
{
    return GameMode::cash(9);
}

// A picture with every optional field present and every list filled.
inline TableState fullTableState()
{
    // A three-player table: a picture has one seat per seat of its mode.
    TableState s = TableState::initial(GameMode::sitAndGo(3, TournamentStructure::turbo));
    // Each seat gets a different mix of flags and amounts. Seat 0 wins 240 with a stack of 1000,
    // seat 1 is a bot all in with 900 left and a bet of 20, and seat 2 is a bot that folded
    // without cards.
    for (std::int64_t i = 0; i < 3; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = "Seat " + std::to_string(i);
        seat.stack = 1000 - 100 * i;
        seat.bet = 20 * i;
        seat.inHand = true;
        seat.folded = i == 2;
        seat.allIn = i == 1;
        seat.isBot = i != 0;
        seat.hasCards = i != 2;
        seat.isWinner = i == 0;
        seat.won = i == 0 ? 240 : 0;
        s.seats.push_back(seat);
    }
    // The details that differ by seat are set by index, which is valid only after the loop has
    // added all three.
    s.seats[0].cards = std::vector<Card>{{14, Suit::spades}, {13, Suit::hearts}};
    s.seats[1].lastAction = "All-in 900";
    s.seats[2].place = 3;
    s.mySeat = 0;
    s.board = {{2, Suit::clubs}, {7, Suit::diamonds}, {11, Suit::hearts}, {10, Suit::spades}};
    s.pot = 1140;
    s.button = 2;
    s.handNumber = 12;
    s.smallBlind = 25;
    s.bigBlind = 50;
    s.handsUntilBlinds = 3;
    s.phase = PhaseInfo::waiting(1);
    s.banner = {"You win 240 with Pair of Aces"};
    s.options = OptionsInfo{false, 40, true, 100, 1000, 60, 25};
    // 0.625 and 0.25 are exact in binary.
    s.coach = CoachAdvice{"Pair of Aces", 0.625, 0.25,
                          "The price is right. Calling is profitable in the long run."};
    s.myHandName = "Pair of Aces";
    s.myPlace = 2;
    s.needsRebuy = true;
    s.turnSecondsLeft = 0;
    s.multiplayer = true;
    s.myResult = MyResult{11, true, 120, 300, 0x8E0000u};
    s.log = {"Hand #12", "Seat 1: All-in 900", "Seat 2: Fold"};
    s.action = ActedInfo{41, 1, ActedInfo::Kind::raise, true, 880, 900};
    s.turnTotal = 45;
    s.timeBanksLeft = 2;
    s.emote = EmoteInfo{7, 2, 12};
    s.tip = TipInfo{3, 1, 5};
    s.spectators = 4;
    s.nextHandIn = 6;
    s.ante = 0;
    return s;
}

} // namespace parlorix::testing
