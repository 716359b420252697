#include "net/seat_keys.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

struct Clock {
    std::int64_t now = 1'000'000;
    SeatKeys::Clock fn()
    {
        return [this] { return now; };
    }
};

} // namespace

// What one run keeps, the next run reads; what is forgotten is gone from the store too, and
// a day-old secret is worth nothing.
TEST(SeatKeys, WhatOneRunKeepsTheNextReadsUntilForgottenOrOld)
{
    MemorySeatSecretStore store;
    Clock clock;
    {
        SeatKeys run(clock.fn());
        run.keepIn(store);
        run.load();
        ASSERT_TRUE(run.ready());
        run.remember("Hana ~a1b2", "Bob", "k1");
        run.remember("Hana ~a1b2", "Bob 2", "k1");
        run.remember("Ivo ~0001", "Bob", "k2");
        run.remember("Hana ~a1b2", "Bob", "k3"); // a new seat at the same table
    }
    {
        SeatKeys run(clock.fn());
        run.keepIn(store);
        EXPECT_FALSE(run.ready());
        run.load();
        EXPECT_EQ(run.keyFor("Hana ~a1b2", "Bob"), "k3");
        EXPECT_EQ(run.keyFor("Hana ~a1b2", "Bob 2"), "k1");
        EXPECT_EQ(run.keyFor("Ivo ~0001", "Bob"), "k2");
        run.forget("Hana ~a1b2");
        EXPECT_EQ(run.keyFor("Hana ~a1b2", "Bob 2"), "");
    }
    {
        SeatKeys run(clock.fn());
        run.keepIn(store);
        run.load();
        EXPECT_EQ(run.keyFor("Hana ~a1b2", "Bob"), "");
        EXPECT_EQ(run.keyFor("Ivo ~0001", "Bob"), "k2");
        clock.now += SeatKeys::kKeptSeconds + 1;
        EXPECT_EQ(run.keyFor("Ivo ~0001", "Bob"), "");
    }
    SeatKeys late(clock.fn());
    late.keepIn(store);
    late.load();
    EXPECT_EQ(late.keyFor("Ivo ~0001", "Bob"), "");
    late.forget("nobody");
    late.remember("Jo ~0002", "Ann", "k4");
    late.forget("Jo ~0002");
    EXPECT_EQ(store.kept, "") << "nothing left, nothing kept";
}

// Before the store answers, what this run learns stays in memory and wins over what was kept;
// a table forgotten meanwhile does not come back with the answer. An answer that comes after
// the keys are gone is dropped.
TEST(SeatKeys, WhatHappensBeforeTheStoreAnswersIsNotUndone)
{
    class Later final : public SeatSecretStore {
    public:
        void read(std::function<void(std::optional<std::string>)> done) override { pending = std::move(done); }
        void write(const std::string& text) override { written.push_back(text); }
        std::function<void(std::optional<std::string>)> pending;
        std::vector<std::string> written;
    };
    Clock clock;
    std::deque<SeatKeys::Entry> old{{"A ~1", "Bob", "old", clock.now},
                                    {"B ~2", "Bob", "kept", clock.now},
                                    {"C ~3", "Bob", "closed", clock.now}};
    Later store;
    SeatKeys run(clock.fn());
    run.keepIn(store);
    int loaded = 0;
    ScopedConnection heard = run.loaded.connect([&] { ++loaded; });
    run.load();
    run.load();
    run.remember("A ~1", "Bob", "new");
    run.forget("C ~3");
    EXPECT_TRUE(store.written.empty()) << "nothing written over what was kept before it is read";
    store.pending(SeatKeys::encode(old));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(run.keyFor("A ~1", "Bob"), "new");
    EXPECT_EQ(run.keyFor("B ~2", "Bob"), "kept");
    EXPECT_EQ(run.keyFor("C ~3", "Bob"), "");
    ASSERT_EQ(store.written.size(), 1u);
    EXPECT_EQ(SeatKeys::decode(store.written[0]).size(), 2u);

    Later gone;
    {
        SeatKeys brief(clock.fn());
        brief.keepIn(gone);
        brief.load();
    }
    gone.pending(SeatKeys::encode(old));
    EXPECT_TRUE(gone.written.empty());
}

// The keyring's text is read leniently: what does not read gives nothing, entries that do not
// read are skipped, and no more than the limit are taken.
TEST(SeatKeys, KeptTextsThatDoNotReadGiveNothing)
{
    for (const char* bad : {"", "not json", "[]", "{}", R"({"seats": 3})", R"({"seats": [1, "x", null]})",
                            R"({"seats": [{"host": "H", "name": "N", "key": "", "at": 1}]})",
                            R"({"seats": [{"host": "H", "name": "N", "key": "K", "at": "1"}]})",
                            R"({"seats": [{"host": "H", "name": 5, "key": "K", "at": 1}]})"}) {
        EXPECT_TRUE(SeatKeys::decode(bad).empty()) << bad;
    }
    std::deque<SeatKeys::Entry> many;
    for (int i = 0; i < 100; ++i) {
        many.push_back({'H' + std::to_string(i), "Bob", "k", 5});
    }
    many.push_front({"H", std::string(5000, 'x'), "k", 5});
    const auto read = SeatKeys::decode(SeatKeys::encode(many));
    ASSERT_EQ(read.size(), SeatKeys::kLimit);
    EXPECT_EQ(read.front().host, "H0");
    EXPECT_EQ(read.front().at, 5);
}
