/*
 * Runs SettingsStore against an in-memory Defaults domain, looking both at what the getters return
 * and at what lies under the raw keys. The constructor loads, and applies the language, without
 * writing; a setter then saves the whole set of keys, so one change can replace or restore values
 * it never named. That is why the tests fill the domain, the translation tables and LANG before
 * they construct a store. Later tests follow the order of signal, save and language switch, and
 * the names derived from the stored profile and multiplayer names.
 */
#include "profile/settings_store.hpp"

#include "profile_test_support.hpp"

#include <gtest/gtest.h>

using namespace parlorix;
using parlorix::testing::LanguageFixture;

namespace {

// Doubles as the expected key count, so a setting with a new key has to be added here or the size
// checks below fail. wqb.avatarSymbol is the one entry that may be absent after a save.
const char* const kAllKeys[] = {
    "wqb.difficulty", "wqb.speed",     "wqb.coach",  "wqb.largeCards",   "wqb.rightHandedDeck",
    "wqb.felt",       "wqb.cardBack",  "wqb.fourColor", "wqb.frame",     "wqb.avatarSymbol",
    "wqb.avatarHue",  "wqb.gamePhoto", "wqb.soloClock", "wqb.dealer",    "wqb.sound",
    "wqb.haptics",    "wqb.name",      "wqb.language", "wqb.mpName"};

using SettingsStoreTest = LanguageFixture;

} // namespace

// Covers the first start: defaults are held in memory only, and the domain stays empty until
// something is changed.
TEST_F(SettingsStoreTest, AnEmptyDomainGivesTheDefaultsAndWritesNothing)
{
    // The table and LANG come before the store, because the constructor already resolves the
    // system language.
    writeTable("de", R"({"You": "Du"})");
    env_.set("LANG", "de_DE.UTF-8");
    MemoryDefaults d;
    SettingsStore s(d);

    EXPECT_EQ(s.difficulty(), Difficulty::normal);
    EXPECT_EQ(s.speed(), SettingsStore::Speed::normal);
    EXPECT_TRUE(s.coachOn());
    EXPECT_FALSE(s.largeCards());
    EXPECT_TRUE(s.rightHandedDeck());
    EXPECT_EQ(s.feltStyle(), FeltStyle::jade);
    EXPECT_EQ(s.cardBack(), CardBackStyle::lacquer);
    EXPECT_FALSE(s.fourColor());
    EXPECT_EQ(s.avatarFrame(), AvatarFrame::none);
    EXPECT_FALSE(s.avatarSymbol());
    EXPECT_EQ(s.avatarHue(), 0);
    EXPECT_FALSE(s.useGamePhoto());
    EXPECT_EQ(s.soloClock(), 30);
    EXPECT_TRUE(s.showDealer());
    EXPECT_TRUE(s.soundOn());
    EXPECT_TRUE(s.hapticsOn());
    // The raw name stays the English word in any language; it is displayName() that turns it into
    // "Du" further down.
    EXPECT_EQ(s.playerName(), "You");
    EXPECT_EQ(s.appLanguage(), AppLanguage::system);
    EXPECT_EQ(s.multiplayerName(), "");
    // If loading wrote its defaults, they would be stored as though the player had picked them.
    EXPECT_TRUE(d.keys().empty());

    // The system language was made current while loading.
    EXPECT_EQ(Localizer::shared().languageCode(), "de");
    // Needs both the "You" entry of the table written above and the language switch made by the
    // constructor.
    EXPECT_EQ(s.displayName(), "Du");
}

// Feeds one stored value at a time into a fresh domain and asks the matching getter what became of
// it.
TEST_F(SettingsStoreTest, StoredValuesFallBackAsEachSettingSays)
{
    using V = Defaults::Value;
    // The getters return different types, so a row carries a predicate instead of an expected
    // value.
    struct Row {
        const char* key;
        V stored;
        std::function<bool(const SettingsStore&)> check;
    };
    // Numbers may arrive as text: "0" reads as easy, while "hard" is no number and gives normal.
    // Style names must match exactly, so "Ember" falls back to jade and "ember" does not. Some odd
    // values are kept as they are: a hue of -4 and an empty name are both accepted, but a solo
    // clock of 0 becomes 30.
    const Row rows[] = {
        {"wqb.difficulty", V(std::int64_t{7}), [](auto& s) { return s.difficulty() == Difficulty::normal; }},
        {"wqb.difficulty", V(std::int64_t{-1}), [](auto& s) { return s.difficulty() == Difficulty::normal; }},
        {"wqb.difficulty", V(std::int64_t{2}), [](auto& s) { return s.difficulty() == Difficulty::hard; }},
        {"wqb.difficulty", V(std::string("0")), [](auto& s) { return s.difficulty() == Difficulty::easy; }},
        {"wqb.difficulty", V(std::string("hard")), [](auto& s) { return s.difficulty() == Difficulty::normal; }},
        {"wqb.speed", V(std::int64_t{3}), [](auto& s) { return s.speed() == SettingsStore::Speed::normal; }},
        {"wqb.speed", V(std::int64_t{-1}), [](auto& s) { return s.speed() == SettingsStore::Speed::normal; }},
        {"wqb.speed", V(std::int64_t{2}), [](auto& s) { return s.speed() == SettingsStore::Speed::fast; }},
        {"wqb.soloClock", V(std::int64_t{0}), [](auto& s) { return s.soloClock() == 30; }},
        {"wqb.soloClock", V(std::int64_t{120}), [](auto& s) { return s.soloClock() == 120; }},
        {"wqb.soloClock", V(std::string("soon")), [](auto& s) { return s.soloClock() == 30; }},
        {"wqb.felt", V(std::string("velvet")), [](auto& s) { return s.feltStyle() == FeltStyle::jade; }},
        {"wqb.felt", V(std::string("Ember")), [](auto& s) { return s.feltStyle() == FeltStyle::jade; }},
        {"wqb.felt", V(std::string("ember")), [](auto& s) { return s.feltStyle() == FeltStyle::ember; }},
        {"wqb.felt", V(std::int64_t{3}), [](auto& s) { return s.feltStyle() == FeltStyle::jade; }},
        {"wqb.cardBack", V(std::string("gold")), [](auto& s) { return s.cardBack() == CardBackStyle::lacquer; }},
        {"wqb.cardBack", V(std::string("ink")), [](auto& s) { return s.cardBack() == CardBackStyle::ink; }},
        {"wqb.frame", V(std::string("diamond")), [](auto& s) { return s.avatarFrame() == AvatarFrame::none; }},
        {"wqb.frame", V(std::string("ruby")), [](auto& s) { return s.avatarFrame() == AvatarFrame::ruby; }},
        {"wqb.language", V(std::string("klingon")), [](auto& s) { return s.appLanguage() == AppLanguage::system; }},
        {"wqb.language", V(std::string("zh-Hant")), [](auto& s) { return s.appLanguage() == AppLanguage::zhHant; }},
        {"wqb.coach", V(std::int64_t{0}), [](auto& s) { return !s.coachOn(); }},
        {"wqb.coach", V(std::string("maybe")), [](auto& s) { return s.coachOn(); }},
        {"wqb.largeCards", V(std::string("YES")), [](auto& s) { return s.largeCards(); }},
        {"wqb.avatarHue", V(std::int64_t{-4}), [](auto& s) { return s.avatarHue() == -4; }},
        {"wqb.avatarSymbol", V(std::string("star.fill")), [](auto& s) { return s.avatarSymbol() == "star.fill"; }},
        {"wqb.name", V(std::string("")), [](auto& s) { return s.playerName().empty(); }},
        {"wqb.name", V(Bytes{1, 2}), [](auto& s) { return s.playerName() == "You"; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        MemoryDefaults d;
        // The value has to be in place before the constructor runs, since that is when it is read.
        d.set(row.key, row.stored);
        SettingsStore s(d);
        EXPECT_TRUE(row.check(s));
    }
}

// A value the store cannot use survives under its key plus ".bad" once a save puts a usable value
// in its place.
TEST_F(SettingsStoreTest, UnreadableValuesAreKeptAsideBeforeTheyAreReplaced)
{
    MemoryDefaults d;
    d.setString("wqb.felt", "velvet");        // a felt of another version
    d.setInteger("wqb.difficulty", 7);        // out of range
    d.setString("wqb.coach", "maybe");        // no Boolean
    // Refused for its type: the name is read as text, and this value is stored as data.
    d.setData("wqb.name", Bytes{0x59, 0x6F}); // no text
    d.setString("wqb.cardBack", "ink");       // fine
    d.setInteger("wqb.soloClock", 0);         // stands for the default, nothing unreadable
    SettingsStore s(d);
    // Six is exactly the number of keys set above, so neither defaults nor backups have been added
    // yet.
    EXPECT_EQ(d.keys().size(), 6u); // loading writes nothing

    // Changing the sound saves the other settings too, which is what replaces the four unreadable
    // values here.
    s.setSoundOn(false);
    EXPECT_EQ(d.string("wqb.felt.bad"), "velvet");
    EXPECT_EQ(d.integer("wqb.difficulty.bad"), 7);
    EXPECT_EQ(d.string("wqb.coach.bad"), "maybe");
    // The backup keeps the stored type as well as the content: data stays data and the integer 7
    // stays an integer.
    EXPECT_EQ(d.data("wqb.name.bad"), (Bytes{0x59, 0x6F}));
    // "ink" was readable and 0 is an accepted way to say "default", so neither needs a backup.
    EXPECT_FALSE(d.contains("wqb.cardBack.bad"));
    EXPECT_FALSE(d.contains("wqb.soloClock.bad"));
    // The fallback chosen while loading is now what is stored, in place of "velvet".
    EXPECT_EQ(d.string("wqb.felt"), "jade");

    // Kept once: a backup edited away stays away.
    d.remove("wqb.felt.bad");
    // wqb.felt holds "jade" by now, so this save finds nothing unreadable that would bring the
    // backup back.
    s.setSoundOn(true);
    EXPECT_FALSE(d.contains("wqb.felt.bad"));
}

// A save covers the full set and not just the changed key.
TEST_F(SettingsStoreTest, EveryChangeRewritesAllNineteenKeys)
{
    MemoryDefaults d;
    SettingsStore s(d);
    // A symbol is needed to reach nineteen keys, because an unset symbol has no key at all.
    s.setAvatarSymbol("crown.fill");
    for (const char* k : kAllKeys) {
        EXPECT_TRUE(d.contains(k)) << k;
    }
    // Catches keys that are written but not listed, which the loop above would miss.
    EXPECT_EQ(d.keys().size(), std::size(kAllKeys));

    // A value changed behind the store's back is put back by the next change of any setting.
    d.setInteger("wqb.avatarHue", 9);
    // Clearing the symbol removes its key instead of storing an empty text, and the same save puts
    // the hue 9 back to the 0 held in memory.
    s.setAvatarSymbol(std::nullopt);
    EXPECT_FALSE(d.contains("wqb.avatarSymbol"));
    EXPECT_EQ(d.integer("wqb.avatarHue"), 0);
    s.setSoundOn(false);
    EXPECT_FALSE(d.contains("wqb.avatarSymbol"));
    // 19 - 1 = 18 keys: an unrelated save must not bring the symbol key back.
    EXPECT_EQ(d.keys().size(), std::size(kAllKeys) - 1);
}

// The values set here all differ from the defaults, so a setting that was not saved or not loaded
// would show up as its default.
TEST_F(SettingsStoreTest, EverySettingRoundTripsThroughTheDomain)
{
    // The localizer is expected to report "ja" at the end, so a table for it is put in place
    // first, even though it has no entries.
    writeTable("ja", "{}");
    MemoryDefaults d;
    {
        // The inner scope ends this store before the second one is built, so the values read later
        // can only have come through the domain.
        SettingsStore s(d);
        s.setDifficulty(Difficulty::easy);
        s.setSpeed(SettingsStore::Speed::slow);
        s.setCoachOn(false);
        s.setLargeCards(true);
        s.setRightHandedDeck(false);
        s.setFeltStyle(FeltStyle::charcoal);
        s.setCardBack(CardBackStyle::amethyst);
        s.setFourColor(true);
        s.setAvatarFrame(AvatarFrame::gold);
        s.setAvatarSymbol("hare.fill");
        s.setAvatarHue(5);
        s.setUseGamePhoto(true);
        s.setSoloClock(45);
        s.setShowDealer(false);
        s.setSoundOn(false);
        s.setHapticsOn(false);
        s.setPlayerName("Ada");
        s.setAppLanguage(AppLanguage::ja);
        s.setMultiplayerName("Ada L.");
    }
    // Difficulty and speed are stored as raw numbers, with easy and slow both 0, while felt and
    // language are stored by name. Changing either form would make existing domains unreadable.
    EXPECT_EQ(d.integer("wqb.difficulty"), 0);
    EXPECT_EQ(d.integer("wqb.speed"), 0);
    EXPECT_EQ(d.string("wqb.felt"), "charcoal");
    EXPECT_EQ(d.string("wqb.language"), "ja");

    SettingsStore s(d);
    EXPECT_EQ(s.difficulty(), Difficulty::easy);
    EXPECT_EQ(s.speed(), SettingsStore::Speed::slow);
    EXPECT_FALSE(s.coachOn());
    EXPECT_TRUE(s.largeCards());
    EXPECT_FALSE(s.rightHandedDeck());
    EXPECT_EQ(s.feltStyle(), FeltStyle::charcoal);
    EXPECT_EQ(s.cardBack(), CardBackStyle::amethyst);
    EXPECT_TRUE(s.fourColor());
    EXPECT_EQ(s.avatarFrame(), AvatarFrame::gold);
    EXPECT_EQ(s.avatarSymbol(), "hare.fill");
    EXPECT_EQ(s.avatarHue(), 5);
    EXPECT_TRUE(s.useGamePhoto());
    EXPECT_EQ(s.soloClock(), 45);
    EXPECT_FALSE(s.showDealer());
    EXPECT_FALSE(s.soundOn());
    EXPECT_FALSE(s.hapticsOn());
    EXPECT_EQ(s.playerName(), "Ada");
    EXPECT_EQ(s.appLanguage(), AppLanguage::ja);
    EXPECT_EQ(s.multiplayerName(), "Ada L.");
    EXPECT_EQ(Localizer::shared().languageCode(), "ja");
}

// Fixes the order inside a setter: signal, save, then language switch. A handler of changed that
// reads the domain still sees the old value.
TEST_F(SettingsStoreTest, AChangeIsPublishedBeforeItIsSavedAndTheLanguageAppliedAfter)
{
    writeTable("fr", R"({"You": "Vous"})");
    MemoryDefaults d;
    SettingsStore s(d);

    // The handlers note what the domain holds at the moment they run, which makes the order
    // visible.
    std::vector<std::string> events;
    // Declared after events, s and d, so the connection is destroyed before the objects its
    // handler refers to.
    ScopedConnection published = s.changed.connect([&] {
        events.push_back("published, stored " + d.string("wqb.language").value_or("nothing"));
    });
    // The shared localizer outlives this test, so the handler must be disconnected when the test
    // ends.
    ScopedConnection applied = Localizer::shared().changed.connect([&] {
        events.push_back("applied, stored " + d.string("wqb.language").value_or("nothing"));
    });
    s.setAppLanguage(AppLanguage::fr);
    // Comparing the whole vector also rules out a second signal from the same change.
    EXPECT_EQ(events, (std::vector<std::string>{"published, stored nothing", "applied, stored fr"}));
    EXPECT_EQ(s.displayName(), "Vous");
}

TEST_F(SettingsStoreTest, DisplayNames)
{
    writeTable("es", R"({"You": "Tú", "Player": "Jugador"})");
    MemoryDefaults d;
    // The language comes from the stored key here, and the constructor applies it; no setter is
    // involved.
    d.setString("wqb.language", "es");
    SettingsStore s(d);

    // Names are trimmed before they are compared with "You", and the comparison is case-sensitive,
    // so "you" and "YOU" count as real names. The last row shows that spaces outside ASCII are
    // trimmed too.
    const std::pair<const char*, const char*> names[] = {
        {"  Ada  ", "Ada"},        {"\n\tAda Lovelace \r\n", "Ada Lovelace"},
        {"", "Tú"},                {"   ", "Tú"},
        {"You", "Tú"},             {" You ", "Tú"},
        {"you", "you"},            {"YOU", "YOU"},
        {"\xC2\xA0Mei\xE3\x80\x80", "Mei"},
    };
    for (const auto& [stored, shown] : names) {
        s.setPlayerName(stored);
        EXPECT_EQ(s.displayName(), shown) << stored;
    }

    // The player's own avatar: the picked symbol, else a person for a player without a name of
    // their own (never the initial of the word for "you"), else the initials (no symbol).
    struct Glyph {
        const char* name;
        std::optional<std::string> symbol;
        // An empty text means there is no symbol to draw and the initials are used.
        const char* shown;
    };
    for (const Glyph& g : {Glyph{"", std::nullopt, "person.fill"}, Glyph{" You ", std::nullopt, "person.fill"},
                           Glyph{"Dana", std::nullopt, ""}, Glyph{"", "cat.fill", "cat.fill"},
                           Glyph{"Dana", "cat.fill", "cat.fill"}}) {
        s.setPlayerName(g.name);
        s.setAvatarSymbol(g.symbol);
        EXPECT_EQ(s.avatarGlyph(), g.shown) << '"' << g.name << '"';
    }
    // The last row left "cat.fill" behind.
    s.setAvatarSymbol(std::nullopt);

    // The name other players see: a blank one, for a player without a profile name, is the
    // word for "Player" in this player's language, as every text sent to peers is translated
    // by its sender.
    s.setPlayerName("You");
    // "You" means "no name" only in the profile. As a multiplayer name it is an ordinary name and
    // is shown untranslated.
    const std::pair<const char*, const char*> mpNames[] = {
        {"", "Jugador"}, {" \t ", "Jugador"}, {"  Wei ", "Wei"}, {"You", "You"}};
    for (const auto& [stored, shown] : mpNames) {
        s.setMultiplayerName(stored);
        EXPECT_EQ(s.multiplayerDisplayName(), shown) << stored;
    }

    // Without a multiplayer name the profile's own name is the one friends see, and the one a
    // "Your name" field starts with; "Player" only stands for a player who gave neither.
    struct Case {
        const char* profile;
        const char* multiplayer;
        const char* shownToFriends;
        // The multiplayer text exactly as typed, with its spaces, so that a field bound to it does
        // not change under the cursor; only an empty text is replaced by the profile name.
        const char* inTheField;
        bool isDefault;
    };
    // With "Ada" and " \t " friends see "Ada", because the blank name trims to nothing, but the
    // field still holds " \t ". With "You" and an empty name there is nothing to fall back on:
    // friends see "Jugador", the field is empty and isDefault is true.
    const Case cases[] = {
        {" Ada ", "", "Ada", "Ada", false},     {"Ada", " \t ", "Ada", " \t ", false},
        {"Ada", " Wei ", "Wei", " Wei ", false}, {"You", "", "Jugador", "", true},
        {"", "", "Jugador", "", true},          {"You", "Wei", "Wei", "Wei", false},
    };
    for (const Case& c : cases) {
        s.setPlayerName(c.profile);
        s.setMultiplayerName(c.multiplayer);
        EXPECT_EQ(s.multiplayerDisplayName(), c.shownToFriends) << c.profile << "|" << c.multiplayer;
        EXPECT_EQ(s.multiplayerNameShown(), c.inTheField) << c.profile << "|" << c.multiplayer;
        EXPECT_EQ(s.multiplayerNameIsDefault(), c.isDefault) << c.profile << "|" << c.multiplayer;
    }
}

// Raw numbers outside 0 to 2 give an empty optional; the loading rows above show such stored
// speeds turning into normal.
TEST(SettingsSpeed, RawValuesAndTitles)
{
    EXPECT_EQ(SettingsStore::speedFromRaw(0), SettingsStore::Speed::slow);
    EXPECT_EQ(SettingsStore::speedFromRaw(2), SettingsStore::Speed::fast);
    EXPECT_FALSE(SettingsStore::speedFromRaw(3));
    EXPECT_FALSE(SettingsStore::speedFromRaw(-1));
    EXPECT_EQ(title(SettingsStore::Speed::slow), "Slow");
    EXPECT_EQ(title(SettingsStore::Speed::normal), "Normal");
    EXPECT_EQ(title(SettingsStore::Speed::fast), "Fast");
}
