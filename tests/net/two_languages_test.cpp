// Two friends who speak different languages share a nearby table: the host plays in German, the
// guest in French. What the host builds and sends (the log under the table) reaches the guest in
// German as it was written; what the guest builds itself (its call button) and the refusals that
// travel in English are the guest's French. Each side has its own interface language, and a
// process has one, so the guest is this same binary started again with the host's port: it plays
// and reports on its output what it read.
#include "core/localizer.hpp"
#include "core/manual_scheduler.hpp"
#include "net/nearby_qt_support.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "profile/app_language.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "profile/stats_store.hpp"
#include "profile/translation_tables.hpp"
#include "table/hosting/guest_lobby.hpp"
#include "table/raise_control.hpp"
#include "table/hosting/remote_table.hpp"
#include "table/hosting/table_host.hpp"
#include "support/second_copy.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace parlorix;

namespace {

constexpr const char* kGuestVariable = "PARLORIX_FRENCH_GUEST_PORT";

struct Device {
    MemoryDefaults defaults;
    SettingsStore settings{defaults};
    StatsStore stats{defaults};
    ProgressStore progress{defaults, [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)); }};
};

PokerAction passive(const OptionsInfo& o)
{
    return o.canCheck ? PokerAction::check() : PokerAction::call();
}

// The two processes' game clocks, kept together through a small file both map: each process
// publishes its clock there and reads the other's. A process that stalls (a loaded machine
// keeps it from running for seconds) holds the other's clock as well, so neither side gives up
// on the other (a heartbeat missed, a greeting unanswered, a turn timed out) over time that
// passed on one side only.
class SharedClocks {
public:
    // The host's: a new file, both clocks at zero.
    SharedClocks() : self_(0) { map(created_.open() && created_.resize(kBytes), created_); }
    // The guest's: the file the host made.
    explicit SharedClocks(const QString& path) : self_(1), opened_(path) { map(opened_.open(QIODevice::ReadWrite), opened_); }

    bool ready() const { return slots_ != nullptr; }
    QString path() const { return created_.fileName(); }
    void publish(TimePoint now) { std::atomic_ref<std::int64_t>(slots_[self_]).store(now.count()); }
    TimePoint other() const { return TimePoint(std::atomic_ref<std::int64_t>(slots_[1 - self_]).load()); }

private:
    static constexpr qint64 kBytes = 2 * sizeof(std::int64_t);
    void map(bool opened, QFile& file)
    {
        if (opened) {
            slots_ = reinterpret_cast<std::int64_t*>(file.map(0, kBytes));
        }
    }

    int self_;
    QTemporaryFile created_;
    QFile opened_;
    std::int64_t* slots_ = nullptr;
};

// Runs the game's clock and the sockets until `done` holds or `seconds` of real time pass (a
// bound for a hang only: a run takes a few seconds). The clock runs at four times real time,
// but never more than a second ahead of the other process's: a side then hears the other at
// least every 1 + 2 x 1 seconds of its own clock (a beat each second), well inside the five
// silent seconds after which a link drops its peer, however long either process stalls.
bool runUntil(ManualScheduler& clock, SharedClocks& clocks, const std::function<void()>& step,
              const std::function<bool()>& done, double seconds)
{
    constexpr double kSpeed = 4;
    const Duration lead = parlorix::seconds(1);
    QElapsedTimer timer;
    timer.start();
    qint64 ran = 0;
    while (!done()) {
        if (timer.elapsed() > seconds * 1000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        const qint64 now = timer.elapsed();
        const Duration wanted = parlorix::seconds(static_cast<double>(now - ran) / 1000 * kSpeed);
        ran = now;
        const Duration room = std::max(clocks.other() + lead - clock.now(), Duration::zero());
        clock.advance(std::min(wanted, room));
        clocks.publish(clock.now());
        step();
    }
    return true;
}

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::vector<std::string> linesAfter(const QByteArray& output, const std::string& mark)
{
    std::vector<std::string> found;
    for (const QByteArray& line : output.split('\n')) {
        const std::string text = line.toStdString();
        if (text.starts_with(mark)) {
            found.push_back(text.substr(mark.size()));
        }
    }
    return found;
}

} // namespace

// The French guest's side, run only by the test below (in a process of its own).
TEST(TwoLanguagesGuest, PlaysInFrench)
{
    // "PORT:CLOCKS", the host's port and the file of the shared clocks.
    const char* given = std::getenv(kGuestVariable);
    if (!given) {
        GTEST_SKIP() << "the guest's side: started by TwoLanguages.eachReadsOwnScreensAndTheSharedLogInTheSenders";
    }
    const QString value = QString::fromUtf8(given);
    const auto colon = value.indexOf(u':');
    ASSERT_GT(colon, 0) << given;
    const quint16 port = value.left(colon).toUShort();
    SharedClocks clocks(value.mid(colon + 1));
    ASSERT_TRUE(clocks.ready()) << given;
    parlorix::testing::nearbyApp();
    ManualScheduler clock;
    Device device;
    // The language is the program's setting, as Settings makes it.
    SettingsStore::shared().setAppLanguage(AppLanguage::fr);
    ASSERT_EQ(Localizer::shared().languageCode(), "fr");
    auto link = std::make_shared<NearbyGuestLink>(
        clock, "Ben ~0c0c", "Hana ~a1b2",
        NearbyEndpoint{{QHostAddress(QHostAddress::LocalHost)}, port});
    auto lobby = GuestLobby::create(clock, link, "Hana ~a1b2", "Ben", false, {&device.stats, &device.progress});

    bool labelled = false;
    const auto play = [&] {
        RemoteTable* table = lobby->table().get();
        if (!table || table->endedReason() || !table->state().options) {
            return;
        }
        const OptionsInfo options = *table->state().options;
        if (!labelled) {
            say("BUTTON " + checkCallLabel(table->state(), options));
            labelled = true;
        }
        table->act(passive(options));
    };
    // Two whole hands, so the log holds actions, streets and a winner.
    ASSERT_TRUE(runUntil(clock, clocks, play, [&] { return lobby->table() && lobby->table()->state().handNumber >= 3; }, 120))
        << lobby->closedReason().value_or("no table");
    for (const auto& line : lobby->table()->state().log) {
        say("LOG " + line);
    }
    say("READ");
    ASSERT_TRUE(runUntil(clock, clocks, play, [&] { return lobby->closedReason().has_value(); }, 120));
    say("REASON " + *lobby->closedReason());
}

TEST(TwoLanguages, eachReadsOwnScreensAndTheSharedLogInTheSenders)
{
    parlorix::testing::nearbyApp();
    // The other tests of this program read the language they found.
    struct LanguageAfter {
        AppLanguage language = SettingsStore::shared().appLanguage();
        ~LanguageAfter() { SettingsStore::shared().setAppLanguage(language); }
    } languageAfter;
    ManualScheduler clock;
    Device device;
    SettingsStore::shared().setAppLanguage(AppLanguage::de);
    ASSERT_EQ(Localizer::shared().languageCode(), "de");
    auto hostLink = std::make_shared<NearbyHostLink>(clock, "Hana ~a1b2", nullptr, QHostAddress::LocalHost);
    TableHost::Options options;
    options.services = {&device.settings, &device.stats, &device.progress};
    options.seed = 11;
    auto host = TableHost::create(clock, hostLink, "Hana", std::nullopt, options);
    host->advertise();
    host->startTicker();
    host->broadcastLobby();

    SharedClocks clocks;
    ASSERT_TRUE(clocks.ready());
    parlorix::testing::SecondCopy guest(kGuestVariable, QString::number(hostLink->port()) + u':' + clocks.path(),
                                        QStringLiteral("TwoLanguagesGuest.*"));
    ASSERT_TRUE(guest.started());
    const auto report = [&] { return guest.report(); };
    const auto play = [&] {
        if (host->session() && !host->closed() && host->session()->state().options) {
            host->session()->act(passive(*host->session()->state().options));
        }
    };

    ASSERT_TRUE(runUntil(clock, clocks, play, [&] { return host->guests().size() == 1; }, 120)) << report();
    host->start(false);
    ASSERT_TRUE(runUntil(clock, clocks, play, [&] { return guest.said("READ"); }, 120)) << report();
    const std::vector<std::string> hostLog = host->session()->state().log;
    host->close();
    ASSERT_TRUE(runUntil(clock, clocks, play, [&] { return !guest.running(); }, 120)) << report();
    EXPECT_TRUE(guest.endedWell()) << report();
    const QByteArray heard = guest.heard();

    // The shared log: the host's own German lines, as the host wrote them.
    const auto guestLog = linesAfter(heard, "LOG ");
    ASSERT_FALSE(guestLog.empty()) << report();
    for (const auto& line : guestLog) {
        EXPECT_NE(std::find(hostLog.begin(), hostLog.end(), line), hostLog.end()) << line;
    }
    // German words an action as a sentence: "Sam checkt", "Du gehst mit 20 mit".
    const auto german = [&](const std::string& line) {
        return line.ends_with(" checkt") || line.ends_with(" checkst") || line.ends_with(" passt") ||
               line.find(" mit ") != std::string::npos;
    };
    EXPECT_EQ(tr("Check"), "Checken");
    EXPECT_TRUE(std::any_of(guestLog.begin(), guestLog.end(), german)) << report();
    EXPECT_FALSE(std::any_of(guestLog.begin(), guestLog.end(), [](const std::string& line) {
        return line.ends_with(": Check") || line.find(": Call ") != std::string::npos;
    })) << report();

    // The guest's own texts: French.
    const auto french = Localizer::parseTable(bundledTranslationTable("fr").value_or(""));
    ASSERT_TRUE(french);
    const auto fr = [&](const std::string& english) { return french->at(english); };
    const auto buttons = linesAfter(heard, "BUTTON ");
    ASSERT_EQ(buttons.size(), 1u) << report();
    EXPECT_TRUE(buttons[0] == fr("Check") || buttons[0].starts_with(formatText(fr("Call %@"), {std::string()})))
        << buttons[0];
    EXPECT_EQ(linesAfter(heard, "REASON "), std::vector<std::string>{fr("The host closed the table.")}) << report();
}
