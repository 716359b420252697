#include "core/atomic_file.hpp"
#include "core/defaults.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace parlorix;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir()
    {
        path_ = fs::temp_directory_path() /
                ("parlorix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

} // namespace

TEST(Defaults, TypedReadsConvertLikeADefaultsDomain)
{
    MemoryDefaults d;
    d.setString("text12", "12");
    d.setString("yes", "YES");
    d.setString("junk", "abc");
    d.setInteger("one", 1);
    d.setDouble("pi", 3.75);
    d.setBool("t", true);
    d.setData("bytes", Bytes{1, 2, 3});

    EXPECT_EQ(d.integer("text12"), 12);
    EXPECT_EQ(d.boolValue("yes"), true);
    EXPECT_EQ(d.boolValue("one"), true);
    EXPECT_EQ(d.integer("pi"), 3);
    EXPECT_EQ(d.integer("t"), 1);
    EXPECT_EQ(d.string("one"), "1");
    EXPECT_EQ(d.integer("junk"), std::nullopt);
    EXPECT_EQ(d.boolValue("junk"), std::nullopt);
    EXPECT_EQ(d.integer("absent"), std::nullopt);
    EXPECT_EQ(d.data("bytes"), (Bytes{1, 2, 3}));
    EXPECT_EQ(d.integer("bytes"), std::nullopt);

    int changes = 0;
    ScopedConnection c = d.changed.connect([&](const std::string&) { ++changes; });
    d.remove("one");
    EXPECT_FALSE(d.contains("one"));
    d.removeAll();
    EXPECT_TRUE(d.keys().empty());
    EXPECT_EQ(changes, 2);
}

TEST(FileDefaults, PersistsEveryTypeAcrossInstancesWithAtomicWrites)
{
    TempDir dir;
    const fs::path file = dir.path() / "defaults.json";
    {
        FileDefaults d(file);
        d.setBool("wqb.sound", false);
        d.setInteger("prx.stars.count", 9'007'199'254'740'993LL); // not representable as a double
        d.setDouble("wqb.speed", 0.25);
        d.setString("wqb.name", "Ann \"the shark\"");
        d.setData("wqb.stats.v1", Bytes{0, 255, 10});
        EXPECT_TRUE(d.lastWriteSucceeded());
    }
    // Only the file itself remains: no temporary files left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);

    FileDefaults again(file);
    EXPECT_EQ(again.boolValue("wqb.sound"), false);
    EXPECT_EQ(again.integer("prx.stars.count"), 9'007'199'254'740'993LL);
    EXPECT_EQ(again.doubleValue("wqb.speed"), 0.25);
    EXPECT_EQ(again.string("wqb.name"), "Ann \"the shark\"");
    EXPECT_EQ(again.data("wqb.stats.v1"), (Bytes{0, 255, 10}));
    again.remove("wqb.name");
    EXPECT_FALSE(FileDefaults(file).contains("wqb.name"));
}

TEST(FileDefaults, UnreadableFileIsKeptAsideAndDomainStartsEmpty)
{
    TempDir dir;
    const fs::path file = dir.path() / "defaults.json";
    for (const std::string bad : {"{not json", "[1,2]", R"({"k": [1]})", R"({"k": {"data": "@@@"}})"}) {
        { std::ofstream(file) << bad; }
        FileDefaults d(file);
        EXPECT_TRUE(d.keys().empty()) << bad;
        EXPECT_FALSE(fs::exists(file)) << bad;
        EXPECT_EQ(readFile(fs::path(file.string() + ".bad")), bad);
        d.setInteger("k", 1);
        EXPECT_EQ(FileDefaults(file).integer("k"), 1) << bad;
    }
}

TEST(FileDefaults, WriteFailureLeavesValueInMemoryAndReportsIt)
{
    TempDir dir;
    { std::ofstream(dir.path() / "plain") << "x"; }
    // The folder of the file is a plain file: nothing can be written there.
    FileDefaults d(dir.path() / "plain" / "defaults.json");
    d.setInteger("k", 5);
    EXPECT_FALSE(d.lastWriteSucceeded());
    EXPECT_EQ(d.integer("k"), 5);
}

TEST(ArgumentDefaults, LaunchArgumentsOverrideTheFileForTheProcess)
{
    MemoryDefaults base;
    base.setString("wqb.autostart", "no");
    base.setInteger("wqb.soloClock", 30);
    ArgumentDefaults d(base, {"-wqb.autostart", "stay", "--verbose", "-wqb.flag", "YES", "-dangling"});

    EXPECT_EQ(d.string("wqb.autostart"), "stay");
    EXPECT_EQ(d.boolValue("wqb.flag"), true);
    EXPECT_EQ(d.integer("wqb.soloClock"), 30);
    EXPECT_FALSE(d.contains("dangling"));

    // Writes reach the base, but the override stays in force for this process.
    int changes = 0;
    ScopedConnection c = d.changed.connect([&](const std::string&) { ++changes; });
    d.setString("wqb.autostart", "poker");
    EXPECT_EQ(base.string("wqb.autostart"), "poker");
    EXPECT_EQ(d.string("wqb.autostart"), "stay");
    EXPECT_EQ(changes, 1);
}

TEST(AtomicFile, WriteReplacesAndRemoveAndKeepAside)
{
    TempDir dir;
    const fs::path file = dir.path() / "sub" / "saved.json";
    ASSERT_TRUE(atomicWrite(file, "one"));
    ASSERT_TRUE(atomicWrite(file, "two"));
    EXPECT_EQ(readFile(file), "two");
    auto aside = keepAside(file);
    ASSERT_TRUE(aside);
    EXPECT_EQ(readFile(*aside), "two");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(removeFile(*aside));
    EXPECT_TRUE(removeFile(*aside));
    EXPECT_EQ(readFile(*aside), std::nullopt);
}

TEST(AtomicFile, KeptCopiesAreNumberedAndNeverReplaced)
{
    TempDir dir;
    const fs::path file = dir.path() / "hands.json";
    for (int i = 1; i <= kKeptCopies + 2; ++i) {
        ASSERT_TRUE(atomicWrite(file, "copy " + std::to_string(i)));
        ASSERT_EQ(keepAside(file), fs::path(file.string() + ".bad"));
    }
    // The newest is ".bad", older ones ".bad.2" onwards; only kKeptCopies stay.
    for (int n = 1; n <= kKeptCopies; ++n) {
        const std::string name = file.string() + ".bad" + (n > 1 ? "." + std::to_string(n) : "");
        EXPECT_EQ(readFile(name), "copy " + std::to_string(kKeptCopies + 3 - n)) << name;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".bad." + std::to_string(kKeptCopies + 1)));
}
