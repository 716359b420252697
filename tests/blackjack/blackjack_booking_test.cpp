/*
 * Plays whole blackjack rounds from rigged shoes and checks what the player's seat, session seat
 * 1, books once a round settles: stars, banner, sounds, record, experience and missions. The
 * fixture tests open a solo session, stake, run the virtual clock to the seat's turn or straight
 * to the settled stage, and then read the fake services. A stake leaves the wallet when the player
 * joins the deal and any payout arrives at settlement, so the expected wallet changes are net of
 * both. The last two tests use the shared standard services instead, whose state outlives a single
 * test.
 */
#include "blackjack/blackjack_profile.hpp"
#include "session_fixture.hpp"
#include "support/recording_sound.hpp"

using namespace parlorix;
using namespace parlorix::testing;
using A = BJ::Action;
using Cue = BlackjackServices::Cue;

using BlackjackBooking = TableFixture;

TEST_F(BlackjackBooking, EachOutcomeReachesWalletBannerSoundRecordAndProgress)
{
    // Seats 0 and 2 hold 20 and stand; the dealer holds K 9 = 19. The player's two cards come
    // second and sixth, then the card a move draws.
    struct Case {
        // The name also steers the run: the row called "natural" skips the move and expects an
        // extra sound, so renaming it changes what is tested.
        const char* name;
        const char* mine;  // the player's two cards
        // Ninth in the shoe, behind the eight dealt cards. Only the double_ rows draw it, because
        // the dealer already stands on 19.
        const char* drawn; // the card a move draws
        A move;
        // Net of the stake: a lost double_ is -2 because the move stakes a second star.
        std::int64_t walletChange;
        const char* banner; // "" for none
        std::optional<Cue> cue;
        CardGameRecord record;
        // 10 for a win and 3 for a loss or a push, whatever the stake was.
        std::int64_t xp;
    } cases[] = {
        {"loss", "9c 8c", "2h", A::stand, -1, "", Cue::lose, {1, 0, -1, 0}, 3},
        {"push", "9c Kc", "2h", A::stand, 0, "Push", std::nullopt, {1, 0, 0, 0}, 3},
        {"plain win", "Kc Qc", "2h", A::stand, 1, "You win · +1 ★", Cue::win, {1, 1, 1, 1}, 10},
        {"natural", "Ac Kc", "2h", A::stand, 2, "Natural 21! · +2 ★", Cue::bigWin, {1, 1, 2, 2}, 10},
        {"won go big", "5c 6c", "9h", A::double_, 2, "You win · +2 ★", Cue::bigWin, {1, 1, 2, 2}, 10},
        {"pushed go big", "5c 6c", "8h", A::double_, 0, "Push", std::nullopt, {1, 0, 0, 0}, 3},
        {"lost go big", "5c 6c", "2h", A::double_, -2, "", Cue::lose, {1, 0, -2, 0}, 3},
    };
    for (const auto& c : cases) {
        services.clear();
        services.settingsStore.setSoloClock(0);
        const auto mine = cards(c.mine);
        // Cards go to seats 0, 1, 2 and the dealer, twice round. In "won go big" seat 1 gets 5 and
        // 6, then draws 9: 20 beats the dealer's 19.
        const std::string shoe = "Tc " + mine[0].label() + " Td Kd Th " + mine[1].label() + " Ts 9d " + c.drawn;
        openSolo(shoe);
        session->dealMeIn();
        // A two-card 21 gets no turn, so waiting for one would fail the test.
        if (std::string(c.name) != "natural") {
            ASSERT_TRUE(runUntilTurn(1)) << c.name;
            ASSERT_EQ(session->act(c.move), std::nullopt) << c.name;
        }
        ASSERT_TRUE(runUntil(BlackjackStage::settled)) << c.name;

        EXPECT_EQ(services.stars.stars() - 10, c.walletChange) << c.name;
        EXPECT_EQ(session->staked(), 0) << c.name;
        if (*c.banner) {
            ASSERT_TRUE(state().banner) << c.name;
            EXPECT_EQ(state().banner->text, c.banner) << c.name;
        } else {
            EXPECT_FALSE(state().banner) << c.name;
        }
        // An empty optional equals no cue, so the push rows expect none of these three sounds.
        for (Cue cue : {Cue::win, Cue::bigWin, Cue::lose}) {
            // The natural also plays "win" right after the deal.
            const int expected = (c.cue == cue ? 1 : 0) + (std::string(c.name) == "natural" && cue == Cue::win ? 1 : 0);
            EXPECT_EQ(services.count(cue), expected) << c.name;
        }
        const bool won = c.walletChange > 0;
        EXPECT_EQ(state().dealerMood == BlackjackSession::Mood::happy, won) << c.name;
        EXPECT_EQ(services.hapticTaps, won ? 1 : 0) << c.name;
        EXPECT_EQ(services.stars.biggestWin(), std::max<std::int64_t>(c.walletChange, 0)) << c.name;
        EXPECT_EQ(services.record(), c.record) << c.name;
        // A push also writes the record once: it moves no stars overall but counts as a round
        // played.
        EXPECT_EQ(services.recordWrites, 1) << c.name;
        EXPECT_EQ(services.xp(), c.xp) << c.name;
        EXPECT_EQ(services.missionCount(MissionKind::playHands), 1) << c.name;
        EXPECT_EQ(services.missionCount(MissionKind::winHands), won ? 1 : 0) << c.name;
        // Saved: the stored progress holds the new experience.
        const ProgressStore reloaded(services.defaults, [&] { return services.now; });
        EXPECT_EQ(reloaded.data().xp, c.xp) << c.name;
    }
}

TEST_F(BlackjackBooking, RecordsAccumulateAndKeepTheBestSingleRound)
{
    // The seat's 9 + 8 = 17 loses to 19, so played goes from 5 to 6, wins stay 3, points drop from
    // 4 to 3 and the best round stays 3.
    services.games.setRecord(CardGameKind::blackjack, {5, 3, 4, 3});
    services.settingsStore.setSoloClock(0);
    openSolo("Tc 9c Td Kd Th 8c Ts 9d");
    session->dealMeIn();
    ASSERT_TRUE(runUntilTurn(1));
    session->act(A::stand);
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    EXPECT_EQ(services.record(), (CardGameRecord{6, 3, 3, 3}));
}

TEST_F(BlackjackBooking, ASeatThatStakedNothingBooksNothing)
{
    openSolo("");
    session->placeBet(1, 0); // the player lets the computers play this round
    ASSERT_TRUE(runUntil(BlackjackStage::settled));
    EXPECT_TRUE(state().round->seats[1].hands[0].sitOut);
    // A seat that sat out still reports a push with net 0, so the result alone cannot tell it from
    // a real push; the missing stake does.
    EXPECT_EQ(state().results, (std::vector<BJResult>{{BJResult::Outcome::push, 0}}));

    // Whatever result is handed to a seat without a stake, nothing is booked.
    for (std::int64_t net : {0, 2, -1}) session->bookRound(net);
    EXPECT_EQ(services.stars.stars(), 10);
    // Stricter than the balance check: a payment followed by an equal refund would leave 10 stars
    // but count as changes.
    EXPECT_EQ(services.walletChanges, 0);
    EXPECT_EQ(services.recordWrites, 0);
    EXPECT_EQ(services.xp(), 0);
    EXPECT_EQ(services.missionCount(MissionKind::playHands), 0);
    EXPECT_FALSE(services.played(Cue::lose));
}

TEST(BlackjackStandardServices, BooksIntoTheSharedStores)
{
    ManualScheduler scheduler;
    auto& services = StandardBlackjackServices::shared();
    // Experience and record are shared and may already hold earlier rounds, so both are read first
    // and compared by difference. The stars are simply set to 10.
    const std::int64_t xp = ProgressStore::shared().data().xp;
    StarStore::shared().setStars(10);
    const auto before = CardGameStore::shared().record(CardGameKind::blackjack);
    BlackjackSession::Options o;
    o.shoe = tableShoe("Tc Kc Td Kd Th Qc Ts 9d");
    auto session = BlackjackSession::make(services, scheduler, std::move(o));
    EXPECT_EQ(&session->chips(), &StarStore::shared());
    session->dealMeIn();
    EXPECT_EQ(StarStore::shared().stars(), 9);
    scheduler.advance(5.0);
    ASSERT_TRUE(session->canAct());
    session->act(A::stand);
    scheduler.advance(10.0);
    EXPECT_EQ(session->state().stage, BlackjackStage::settled);
    // 10 - 1 staked + 2 paid back for an even-money win, 20 against 19.
    EXPECT_EQ(StarStore::shared().stars(), 11);
    EXPECT_EQ(CardGameStore::shared().record(CardGameKind::blackjack), before.counting(true, 1));
    EXPECT_EQ(ProgressStore::shared().data().xp, xp + 10);
}

TEST(BlackjackStandardServices, CuesAndTheLevelHapticReachTheSoundPlayer)
{
    // Not passed to the services, yet it receives their sounds, so it has to exist before the
    // first cue is played.
    testing_sound::RecordingSound sound;
    auto& services = StandardBlackjackServices::shared();
    const std::pair<Cue, SoundCue> cues[] = {
        {Cue::deal, SoundCue::deal},   {Cue::flip, SoundCue::flip},     {Cue::chip, SoundCue::chip},
        {Cue::check, SoundCue::check}, {Cue::turn, SoundCue::turn},     {Cue::win, SoundCue::win},
        {Cue::bigWin, SoundCue::bigWin}, {Cue::lose, SoundCue::lose}, {Cue::shuffle, SoundCue::shuffle},
    };
    for (const auto& [cue, expected] : cues) {
        services.play(cue, 0.25, 0.6);
        ASSERT_FALSE(sound.played.empty());
        EXPECT_EQ(sound.played.back(), (testing_sound::RecordingSound::Played{expected, 0.25, 0.6}));
    }
    services.levelHaptic();
    // Comparing the whole list also shows that none of the nine cues above caused a haptic.
    EXPECT_EQ(sound.haptics, std::vector<int>{2});
}
