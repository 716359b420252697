/*
 * Follows a seat's secret from issue to return. issue() gives a connection its key, hold() ties
 * that key to a seat number, and from then on a greeting on another connection can ask for the
 * seat. The host gives that connection a challenge, the guest answers with seatProof over key,
 * challenge and the host's end of the link, and heldSeatFor returns the seat if the answer fits.
 * The last test checks the proof functions by themselves.
 */
#include "net/seat_passes.hpp"
#include "net/seat_proof.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using Hello = NetMessage::Hello;

namespace {

// Ana's seat is held; greetings on connections of their own, each with what it shows and what
// the host's link tells of it, get it back or not.
TEST(SeatPasses, AHeldSeatGoesBackOnlyToAnAnswerToTheChallengeOfItsOwnConnection)
{
    SeatPasses passes;
    const SeatPasses::Seen ana{"Ana ~0c0c", "192.168.1.5", "192.168.1.2 4000"};
    const std::string key = passes.issue("ana#1", ana);
    ASSERT_EQ(key.size(), SeatPasses::kKeyHexDigits);
    EXPECT_FALSE(passes.wantsChallenge(Hello{"Ana", "", ""})) << "nothing is held yet";
    // hold() has to come before forget(): it ties the key to seat 3 while the connection is still
    // known, and the held seat then outlives the connection.
    passes.hold("ana#1", 3);
    passes.forget("ana#1");

    // The third field decides. Present but empty, it asks for a challenge; left out, the greeting
    // is a newcomer's; with text in it, it is already an answer.
    EXPECT_TRUE(passes.wantsChallenge(Hello{"Ana", "", ""}));
    EXPECT_FALSE(passes.wantsChallenge(Hello{"Ana"})) << "a newcomer is not held up";
    EXPECT_FALSE(passes.wantsChallenge(Hello{"Ana", "", "ab"}));
    const std::string mine = passes.challengeFor("ana#2");
    EXPECT_EQ(passes.challengeFor("ana#2"), mine) << "one challenge a connection";
    const std::string eves = passes.challengeFor("eve#3");
    EXPECT_NE(eves, mine);
    EXPECT_TRUE(isSeatChallenge(mine));

    // The answer is bound to the challenge of ana#2 and to the host's address and port as Ana sees
    // them.
    const std::string answer = seatProof(key, mine, ana.hostEnd);
    struct Case {
        const char* what;
        std::string peer;
        Hello hello;
        SeatPasses::Seen seen;
        bool back;
    };
    // The same device name and host end, but another address: this tells apart what a bare secret
    // needs from what an answer needs.
    const SeatPasses::Seen elsewhere{"Ana ~0c0c", "192.168.1.66", ana.hostEnd};
    // The rows run in order against one SeatPasses. The refused tries on ana#2 do not use up its
    // challenge, since the last two rows still succeed with it. In the first row the answer was
    // made for the challenge of ana#2, but eve#3 is measured against its own. A bare secret counts
    // only from the address it was issued to, while an answer may come from a new address of the
    // same device.
    const std::vector<Case> cases{
        {"her answer on a connection of another", "eve#3", Hello{"Ana", "", answer}, elsewhere, false},
        {"an answer to her challenge given through a fake host", "ana#2",
         Hello{"Ana", "", seatProof(key, mine, "192.168.1.66 4000")}, ana, false},
        {"an answer with another secret", "ana#2", Hello{"Ana", "", seatProof(SeatPasses::makeKey(), mine, ana.hostEnd)},
         ana, false},
        {"her answer from another device", "ana#2", Hello{"Ana", "", answer}, {"Eve ~6666", ana.address, ana.hostEnd}, false},
        {"her answer cut short", "ana#2", Hello{"Ana", "", answer.substr(0, 63)}, ana, false},
        {"an answer on a connection never challenged", "ana#9", Hello{"Ana", "", answer}, ana, false},
        {"her secret itself from another computer", "eve#3", Hello{"Ana", key}, elsewhere, false},
        {"her secret itself beside an answer", "eve#3", Hello{"Ana", key, "00"}, ana, false},
        {"her secret itself from her computer (an older guest)", "ana#4", Hello{"Ana", key}, ana, true},
        {"her answer from a new address of her device", "ana#2", Hello{"Ana", "", answer}, elsewhere, true},
        {"her answer", "ana#2", Hello{"Ana", "", answer}, ana, true},
    };
    // Getting the seat number does not end the hold: two rows in a row get seat 3, and it stays
    // held until release().
    for (const auto& c : cases) {
        const auto seat = passes.heldSeatFor(c.peer, c.hello, c.seen);
        EXPECT_EQ(seat.has_value(), c.back) << c.what;
        if (seat) {
            EXPECT_EQ(*seat, 3) << c.what;
        }
    }

    // A connection that goes takes its challenge with it: the next one gets a fresh one.
    passes.forget("ana#2");
    EXPECT_NE(passes.challengeFor("ana#2"), mine);
    // The answer was right a moment ago, but it was made for the old challenge.
    EXPECT_FALSE(passes.heldSeatFor("ana#2", Hello{"Ana", "", answer}, ana));
    passes.release(3);
    EXPECT_FALSE(passes.wantsChallenge(Hello{"Ana", "", ""}));
}

// The host removed Ana after her seat was held: her secret, answered to a challenge from her
// own device, opens nothing, and what she leaves later is not held for it either.
TEST(SeatPasses, ARemovedPeersSecretProvesNothing)
{
    SeatPasses passes;
    const SeatPasses::Seen ana{"Ana ~0c0c", "192.168.1.5", "192.168.1.2 4000"};
    const std::string key = passes.issue("ana#1", ana);
    // One seat is held before the removal and one after it, so revoke() has to reach back to seat
    // 3 and also leave nothing for seat 4 to be held with.
    passes.hold("ana#1", 3);
    passes.revoke("ana#1");
    passes.hold("ana#1", 4);

    EXPECT_FALSE(passes.holdsPass(3));
    EXPECT_FALSE(passes.holdsPass(4));
    EXPECT_FALSE(passes.wantsChallenge(Hello{"Ana", "", ""})) << "nothing is held with a pass";
    // A challenge is given even though no seat is held with a pass, so the refusal has to come
    // from heldSeatFor.
    const std::string challenge = passes.challengeFor("ana#2");
    EXPECT_FALSE(passes.heldSeatFor("ana#2", Hello{"Ana", "", seatProof(key, challenge, ana.hostEnd)}, ana));
    // The plain secret is tried as well, from the device and address it was issued to.
    EXPECT_FALSE(passes.heldSeatFor("ana#3", Hello{"Ana", key}, ana));
}

TEST(SeatProof, AnswersDependOnEveryPartAndShowNothingOfTheSecret)
{
    const std::string key = SeatPasses::makeKey();
    const std::string challenge = SeatPasses::makeKey();
    const std::string proof = seatProof(key, challenge, "10.0.0.2 4000");
    // The proof has 64 characters, so the answer cut to 63 in the first test is just one short.
    EXPECT_EQ(proof.size(), 64u);
    EXPECT_EQ(seatProof(key, challenge, "10.0.0.2 4000"), proof);
    EXPECT_NE(seatProof(key, challenge, "10.0.0.3 4000"), proof);
    EXPECT_NE(seatProof(key, SeatPasses::makeKey(), "10.0.0.2 4000"), proof);
    EXPECT_NE(seatProof(SeatPasses::makeKey(), challenge, "10.0.0.2 4000"), proof);
    EXPECT_EQ(proof.find(key), std::string::npos);
    EXPECT_TRUE(sameProof(proof, proof));
    // Two empty texts are equal but do not count as a match, so a missing answer cannot pass for a
    // missing proof.
    EXPECT_FALSE(sameProof("", ""));
    EXPECT_FALSE(sameProof(proof.substr(1), proof));
    // Besides empty and short texts, these are 32 characters with capitals, 32 with a letter that
    // is no hex digit, and 33 good digits.
    for (const char* bad : {"", "0123", "0123456789ABCDEF0123456789abcdef", "0123456789abcdef0123456789abcdeg",
                            "0123456789abcdef0123456789abcdef0"}) {
        EXPECT_FALSE(isSeatChallenge(bad)) << bad;
    }
}

} // namespace
