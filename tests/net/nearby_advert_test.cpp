#include "net/found_table.hpp"
#include "net/nearby_advert.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

TEST(NearbyAdvert, theAdvertCarriesTheVersionAndCutNames)
{
    const HostLink::DiscoveryInfo given = {{"table", std::string(45, 't')}, {"host", std::string(35, 'h')},
                                           {"ver", "7"}, {"mode", "cash"}};
    const auto advert = advertisedInfo(given);
    EXPECT_EQ(advert.at("table"), std::string(40, 't'));
    EXPECT_EQ(advert.at("host"), std::string(30, 'h'));
    EXPECT_EQ(advert.at("ver"), "3");
    EXPECT_EQ(advert.at("mode"), "cash");
    // Characters, not bytes: forty accented letters stay whole.
    std::string accented;
    for (int i = 0; i < 45; ++i) accented += "é";
    EXPECT_EQ(advertisedInfo({{"table", accented}}).at("table").size(), 80u);
    // Forty joined families (18 bytes each) would not fit one TXT string: the name is cut to
    // the families that do, rather than left out of the record.
    std::string families;
    for (int i = 0; i < 40; ++i) families += "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const auto record = txtRecordStrings(advertisedInfo({{"table", families}}));
    EXPECT_EQ(infoFromTxtStrings(record).at("table"), families.substr(0, 13 * 18));
}

// Another computer's names are shown without direction overrides and hidden characters.
TEST(NearbyAdvert, foundNamesAreCleaned)
{
    const auto table = foundTableFromInfo("Studio ~3f9a", {{"table", "\u202E\u200BFriday\nfun"}, {"host", "Hana\u2066"}});
    EXPECT_EQ(table.tableName, "Friday fun");
    EXPECT_EQ(table.hostName, "Hana");
}

TEST(NearbyAdvert, txtStringsRoundTripAndForeignRecordsReadLeniently)
{
    const HostLink::DiscoveryInfo info = {{"table", "Friday = fun"}, {"seats", "6"}, {"live", "1"}};
    const auto strings = txtRecordStrings(info);
    EXPECT_EQ(strings, (std::vector<std::string>{"live=1", "seats=6", "table=Friday = fun"}));
    EXPECT_EQ(infoFromTxtStrings(strings), info);

    const auto read = infoFromTxtStrings({"ver=3", "ver=4", "flag", "=nokey", "", "host="});
    EXPECT_EQ(read, (HostLink::DiscoveryInfo{{"ver", "3"}, {"flag", ""}, {"host", ""}}));
    // A pair past one TXT string's 255 bytes is left out, never cut into a different value.
    EXPECT_TRUE(txtRecordStrings({{"table", std::string(300, 'x')}}).empty());
    // Every table found from a record reads as the host meant it.
    const auto table = foundTableFromInfo("Studio ~3f9a", infoFromTxtStrings(txtRecordStrings(advertisedInfo(info))));
    EXPECT_EQ(table.tableName, "Friday = fun");
    EXPECT_EQ(table.version, 3);
    EXPECT_TRUE(table.inProgress);
}

TEST(NearbyAdvert, localPeerName)
{
    std::string seventy(70, 'a');
    std::string multibyteAt63 = std::string(62, 'a') + "é"; // é would end at byte 64
    struct Case {
        const char* label;
        std::optional<std::string> peerName;
        std::optional<std::string> storedSuffix;
        std::string computer;
        std::string expected; // "?" stands for the regenerated suffix
    };
    const std::vector<Case> cases = {
        {"plain", {}, "3f9a", "Studio", "Studio ~3f9a"},
        {"no computer name", {}, "3f9a", "", "Computer ~3f9a"},
        {"long computer name", {}, "3f9a", seventy, std::string(57, 'a') + " ~3f9a"},
        {"own name", seventy, "3f9a", "Studio", std::string(63, 'a')},
        {"own name cut before a character", multibyteAt63, "3f9a", "Studio", std::string(62, 'a')},
        {"empty own name", std::string(), "3f9a", "Studio", "Studio ~3f9a"},
        {"upper-case suffix", {}, "3F9A", "Studio", "Studio ~?"},
        {"short suffix", {}, "3f9", "Studio", "Studio ~?"},
        {"long suffix", {}, std::string(80, 'a'), "Studio", "Studio ~?"},
        {"not hex", {}, "zz9a", "Studio", "Studio ~?"},
        {"no suffix", {}, {}, "Studio", "Studio ~?"},
    };
    for (const auto& c : cases) {
        MemoryDefaults defaults;
        if (c.peerName) defaults.setString("wqb.peerName", *c.peerName);
        if (c.storedSuffix) defaults.setString("wqb.peerSuffix", *c.storedSuffix);
        const std::string name = localPeerName(defaults, c.computer);
        EXPECT_LE(name.size(), kMaxPeerNameBytes) << c.label;
        if (c.expected.ends_with("?")) {
            const auto stored = defaults.string("wqb.peerSuffix");
            ASSERT_TRUE(stored && isPeerSuffix(*stored)) << c.label;
            EXPECT_EQ(name, c.expected.substr(0, c.expected.size() - 1) + *stored) << c.label;
            // Made once, then the same name every time.
            EXPECT_EQ(localPeerName(defaults, c.computer), name) << c.label;
        } else {
            EXPECT_EQ(name, c.expected) << c.label;
        }
    }
}

TEST(NearbyAdvert, peerSuffixes)
{
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(isPeerSuffix(makePeerSuffix()));
    }
    for (const char* bad : {"", "abc", "abcde", "ABCD", "12 4", "g000", "-123"}) {
        EXPECT_FALSE(isPeerSuffix(bad)) << bad;
    }
}

} // namespace
