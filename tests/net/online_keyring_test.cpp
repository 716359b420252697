// The password store against a real Secret Service: online_keyring_session.sh starts a private
// session bus and a gnome-keyring daemon for it (never the player's own keyring).
#include "core/localizer.hpp"
#include "net/seat_keys.hpp"
#include "platform/keyring.hpp"
#include "event_loop_wait.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace parlorix;
using parlorix::test::waitFor;

namespace {

struct Answer {
    bool done = false;
    std::optional<std::string> password;
    std::optional<std::string> error;
};

class KeyringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* why = std::getenv("PARLORIX_KEYRING_SKIP")) {
            GTEST_SKIP() << why;
        }
        // "1": a keyring of the script's own runs; "none": a bus with no keyring on it.
        const char* session = std::getenv("PARLORIX_KEYRING_SESSION");
        if (!session || session != session_) {
            GTEST_SKIP() << "run through online_keyring_session.sh, which starts a bus of its own";
        }
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_online_keyring";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    Answer read(const std::string& account)
    {
        Answer a;
        store.read(account, [&](std::optional<std::string> p, std::optional<std::string> e) {
            a = Answer{true, std::move(p), std::move(e)};
        });
        EXPECT_TRUE(waitFor([&] { return a.done; }, 10'000));
        return a;
    }
    std::optional<std::string> write(const std::string& account, const std::string& password)
    {
        Answer a;
        store.write(account, password, [&](std::optional<std::string> e) { a = Answer{true, {}, std::move(e)}; });
        EXPECT_TRUE(waitFor([&] { return a.done; }, 10'000));
        return a.error;
    }
    std::optional<std::string> remove(const std::string& account)
    {
        Answer a;
        store.remove(account, [&](std::optional<std::string> e) { a = Answer{true, {}, std::move(e)}; });
        EXPECT_TRUE(waitFor([&] { return a.done; }, 10'000));
        return a.error;
    }

    KeyringPasswordStore store;
    std::string session_ = "1";
};

// A desktop with no keyring: online_keyring_session.sh --no-keyring.
class NoKeyringTest : public KeyringTest {
protected:
    NoKeyringTest() { session_ = "none"; }
};

} // namespace

TEST_F(KeyringTest, KeepsReplacesAndForgetsAPasswordPerAccount)
{
    // Nothing kept yet: no password and no error.
    Answer none = read("ana@localhost");
    EXPECT_FALSE(none.password);
    EXPECT_FALSE(none.error) << *none.error;

    ASSERT_FALSE(write("ana@localhost", "first secret")) << "the keyring refused the password";
    EXPECT_EQ(read("ana@localhost").password, "first secret");
    // Another account is another entry.
    ASSERT_FALSE(write("ben@example.org", "ben's \xc3\xbc secret"));
    EXPECT_EQ(read("ben@example.org").password, "ben's \xc3\xbc secret");
    EXPECT_EQ(read("ana@localhost").password, "first secret");

    // A new password replaces the old one.
    ASSERT_FALSE(write("ana@localhost", "second secret"));
    EXPECT_EQ(read("ana@localhost").password, "second secret");

    // Signing out forgets it; forgetting what is not there is no failure.
    EXPECT_FALSE(remove("ana@localhost"));
    Answer gone = read("ana@localhost");
    EXPECT_FALSE(gone.password);
    EXPECT_FALSE(gone.error);
    EXPECT_FALSE(remove("ana@localhost"));
    EXPECT_EQ(read("ben@example.org").password, "ben's \xc3\xbc secret");
}

// The seat secrets of one run of the program are read by the next from the keyring, beside the
// passwords and apart from them; once nothing is held, nothing stays there.
TEST_F(KeyringTest, SeatSecretsOutliveTheProgramAndGoWhenNothingIsHeld)
{
    const auto keptNow = [](SeatSecretStore& store) {
        std::optional<std::string> kept;
        bool done = false;
        store.read([&](std::optional<std::string> k) {
            kept = std::move(k);
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; }, 10'000));
        return kept;
    };
    ASSERT_FALSE(write("cy@localhost", "cy's password"));
    {
        KeyringSeatSecretStore keyring;
        SeatKeys run;
        run.keepIn(keyring);
        run.load();
        ASSERT_TRUE(waitFor([&] { return run.ready(); }, 10'000));
        run.remember("Hana ~a1b2", "B\xc3\xb6" "b", "0123456789abcdef0123456789abcdef");
        run.remember("Ivo ~0001", "Bob", "fedcba9876543210fedcba9876543210");
        run.forget("Ivo ~0001");
        // The writes go in order: the last is what the keyring holds.
        ASSERT_TRUE(waitFor([&] {
            KeyringSeatSecretStore reader;
            const auto kept = keptNow(reader);
            return kept && SeatKeys::decode(*kept).size() == 1;
        }, 10'000));
    }
    KeyringSeatSecretStore keyring;
    SeatKeys next;
    next.keepIn(keyring);
    next.load();
    ASSERT_TRUE(waitFor([&] { return next.ready(); }, 10'000));
    EXPECT_EQ(next.keyFor("Hana ~a1b2", "B\xc3\xb6" "b"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(next.keyFor("Ivo ~0001", "Bob"), "");
    EXPECT_EQ(read("cy@localhost").password, "cy's password");
    next.forget("Hana ~a1b2");
    EXPECT_TRUE(waitFor([&] { return !keptNow(keyring); }, 10'000)) << "an empty list leaves no entry";
    EXPECT_EQ(read("cy@localhost").password, "cy's password");
}

// A desktop without a keyring (the set-up installs none; the desktop brings its own): keeping
// the password fails at once with a sentence that says it was not kept (the reason goes to the
// log), and so does reading it; the seat secrets are then kept by nobody, and nothing waits on a
// keyring.
TEST_F(NoKeyringTest, ThePlayerIsToldThePasswordWasNotKept)
{
    const auto told = write("ana@localhost", "secret");
    ASSERT_TRUE(told);
    EXPECT_EQ(*told, "The desktop keyring could not be used, so the password was not kept.");
    const Answer read = this->read("ana@localhost");
    EXPECT_FALSE(read.password);
    ASSERT_TRUE(read.error);
    EXPECT_TRUE(read.error->starts_with("The desktop keyring could not be used")) << *read.error;

    KeyringSeatSecretStore seats;
    std::optional<std::string> kept = "unread";
    bool done = false;
    seats.read([&](std::optional<std::string> k) {
        kept = std::move(k);
        done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }, 10'000));
    EXPECT_FALSE(kept);
}

// Without a keyring the player reads one sentence in their own language; the keyring's English
// reason ("Failed to execute child process dbus-launch", …) goes to the log. The store runs in
// a process of its own, whose session bus leads nowhere, so no connection this one made before
// can answer for it.
namespace {
[[noreturn]] void writeWithoutAKeyring()
{
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/parlorix-no-bus", 1);
    unsetenv("DISPLAY");
    static int argc = 1;
    static char name[] = "test_online_keyring";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Localizer::shared().setLanguage(
        "de", {{"The desktop keyring could not be used, so the password was not kept.", "Kein Schlüsselbund."}});
    KeyringPasswordStore store;
    bool done = false;
    std::optional<std::string> error;
    store.write("ana@localhost", "ana's password", [&](std::optional<std::string> e) {
        error = std::move(e);
        done = true;
    });
    const bool answered = waitFor([&] { return done; }, 20'000);
    std::fprintf(stderr, "answer: %s\n", error ? error->c_str() : "(none)");
    std::exit(answered && error == "Kein Schlüsselbund." ? 0 : 1);
}
} // namespace

TEST(KeyringWithoutAService, SaysOneSentenceInThePlayersLanguage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeWithoutAKeyring(), ::testing::ExitedWithCode(0), "Desktop keyring: ");
}
