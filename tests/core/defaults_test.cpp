/*
 * Checks the key-value stores (in memory, backed by a file, and overlaid with launch arguments)
 * and the atomic file helpers. Values go in through typed setters and come back through typed
 * reads that yield nothing when a conversion fails. Persistence is checked by building a second
 * store on the same path or reading the file raw, so a pass depends on what reached the disk and
 * not on the first object's memory. The two-process test goes further and lets a forked child and
 * its parent take turns writing one file. File tests run in a temporary directory of their own,
 * removed at scope end.
 */
#include "core/atomic_file.hpp"
#include "core/defaults.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace parlorix;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    // The process id keeps parallel test runs apart and the counter keeps directories within one
    // run apart. A recycled process id can still meet a leftover directory, so it is emptied
    // before being created.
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
    // Shared by all instances: a per-object counter would give every directory in the process the
    // same name. It is a plain int, so directories have to be created from one thread at a time.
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
    // The fraction is cut off, not rounded: 3.75 reads as 3, where rounding would give 4.
    EXPECT_EQ(d.integer("pi"), 3);
    EXPECT_EQ(d.integer("t"), 1);
    EXPECT_EQ(d.string("one"), "1");
    // An unconvertible value reads as nothing, so callers can tell it from a stored 0.
    EXPECT_EQ(d.integer("junk"), std::nullopt);
    EXPECT_EQ(d.boolValue("junk"), std::nullopt);
    EXPECT_EQ(d.integer("absent"), std::nullopt);
    EXPECT_EQ(d.data("bytes"), (Bytes{1, 2, 3}));
    EXPECT_EQ(d.integer("bytes"), std::nullopt);

    int changes = 0;
    // Connected after the setup writes, so only removals are counted: one signal for "one" and a
    // single one for removeAll, although six keys are still stored then.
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
        // Passing through a double on the way to or from the file would turn this into
        // 9007199254740992.
        d.setInteger("prx.stars.count", 9'007'199'254'740'993LL); // not representable as a double
        d.setDouble("wqb.speed", 0.25);
        d.setString("wqb.name", "Ann \"the shark\"");
        // A zero byte, a byte that is not valid UTF-8 and a line feed: none may be lost or altered
        // inside a JSON text file.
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
    // The temporary store reads the disk while "again" is still alive, so the removal must have
    // been written by the time remove returned, not at destruction.
    EXPECT_FALSE(FileDefaults(file).contains("wqb.name"));
}

TEST(FileDefaults, UnreadableFileIsKeptAsideAndDomainStartsEmpty)
{
    TempDir dir;
    const fs::path file = dir.path() / "defaults.json";
    // Valid JSON is not enough: an array, a bare string and an empty file are refused just like
    // broken syntax, because a domain has to be an object.
    for (const std::string bad : {"{not json", "[1,2]", "", "\"text\""}) {
        { std::ofstream(file) << bad; }
        FileDefaults d(file);
        EXPECT_TRUE(d.keys().empty()) << bad;
        EXPECT_FALSE(fs::exists(file)) << bad;
        EXPECT_EQ(readFile(fs::path(file.string() + ".bad")), bad);
        // The emptied domain must stay usable. This write recreates the file, which the next round
        // then overwrites with its own bad content.
        d.setInteger("k", 1);
        EXPECT_EQ(FileDefaults(file).integer("k"), 1) << bad;
    }
    // Each unreadable file was kept, newest first; none replaced an earlier one.
    const auto copies = keptAsideCopies(file);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(readFile(copies[0]), "\"text\"");
    EXPECT_EQ(readFile(copies[1]), "");
    EXPECT_EQ(readFile(copies[2]), "[1,2]");
    EXPECT_EQ(readFile(copies[3]), "{not json");
}

TEST(FileDefaults, OneUnreadableMemberIsSetAsideAndEveryOtherMemberKept)
{
    TempDir dir;
    const fs::path file = dir.path() / "defaults.json";
    const std::string good = R"("prx.stars.total": 42, "wqb.sound": false, "wqb.name": "Ann",)"
                             R"( "wqb.stats.v1": {"data": "AP8K"}, "wqb.speed": 0.5)";
    struct Case {
        const char* what;
        const char* member;
        const char* keptAs; // the member's JSON text under "k.bad"
    };
    // An object stands for bytes only when "data" is its sole member and holds valid base64 text;
    // the last four cases each break one part of that. The expected text is the value serialised
    // again, not the source characters, so "[1, \"two\"]" loses its space.
    const Case cases[] = {
        {"null", "null", "null"},
        {"array", "[1, \"two\"]", R"([1,"two"])"},
        {"bad base64", R"({"data": "@@@"})", R"({"data":"@@@"})"},
        {"object of another shape", R"({"a": 1})", R"({"a":1})"},
        {"data beside other members", R"({"data": "AP8K", "x": 1})", R"({"data":"AP8K","x":1})"},
        {"data that is not a text", R"({"data": 5})", R"({"data":5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream(file) << "{\"k\": " << c.member << ", " << good << "}"; }
        {
            FileDefaults d(file);
            EXPECT_EQ(d.integer("prx.stars.total"), 42);
            EXPECT_EQ(d.boolValue("wqb.sound"), false);
            EXPECT_EQ(d.string("wqb.name"), "Ann");
            EXPECT_EQ(d.data("wqb.stats.v1"), (Bytes{0, 255, 10}));
            EXPECT_EQ(d.doubleValue("wqb.speed"), 0.5);
            EXPECT_FALSE(d.contains("k"));
            EXPECT_EQ(d.string("k.bad"), c.keptAs);
            // Damage confined to one member must not move the whole file away, as a file that is
            // no object would be.
            EXPECT_TRUE(keptAsideCopies(file).empty());
            d.setInteger("wqb.level", 3);
        }
        // The next write keeps the set-aside text and every member.
        FileDefaults again(file);
        EXPECT_EQ(again.string("k.bad"), c.keptAs);
        EXPECT_EQ(again.integer("prx.stars.total"), 42);
        EXPECT_EQ(again.integer("wqb.level"), 3);
        // Five good members, plus "k.bad" and "wqb.level"; "k" itself is gone.
        EXPECT_EQ(again.keys().size(), 7u);
    }

    // An earlier set-aside value of the same key is not replaced.
    { std::ofstream(file) << R"({"k": null, "k.bad": "[1]", "k.bad.2": "x"})"; }
    // Both "k.bad" and "k.bad.2" are taken, so the null from "k" goes to the first free name,
    // "k.bad.3".
    FileDefaults d(file);
    EXPECT_EQ(d.string("k.bad"), "[1]");
    EXPECT_EQ(d.string("k.bad.2"), "x");
    EXPECT_EQ(d.string("k.bad.3"), "null");
}

// The turns are fixed: the child opens and sees level 1, the parent sets the sound, the child sets
// the total to 7 and removes the level, the parent sets the name, the child sets the total to 8. A
// store that wrote its whole memory back would undo the other side's last change, so each write
// has to merge its own key into the current file.
TEST(FileDefaults, TwoProcessesOnOneFileKeepEachOthersChanges)
{
    TempDir dir;
    const fs::path file = dir.path() / "defaults.json";
    FileDefaults parent(file);
    parent.setInteger("wqb.level", 1);

    // The child opens the file too, then each changes its own keys in turn, every change made
    // from a stale picture of the other's.
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    // The byte's value carries nothing; its arrival is the signal. The matching read blocks until
    // the other side has finished its turn.
    const auto step = [](int fd) {
        char c = 0;
        return ::write(fd, &c, 1) == 1;
    };
    const auto await = [](int fd) {
        char c = 0;
        return ::read(fd, &c, 1) == 1;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Assertions in the child would not reach the parent's test report, so results gather in "ok"
    // and travel as the exit status. The inner scope destroys the store first, because _exit runs
    // no destructors; that also keeps the child from deleting the directory the parent still uses.
    if (child == 0) {
        bool ok = true;
        {
            FileDefaults d(file);
            ok = ok && d.integer("wqb.level") == 1;
            ok = ok && step(toParent[1]) && await(toChild[0]);
            d.setInteger("prx.stars.total", 7); // stars earned in this copy
            d.remove("wqb.level");
            ok = ok && step(toParent[1]) && await(toChild[0]);
            d.setInteger("prx.stars.total", 8);
        }
        ::_exit(ok ? 0 : 1);
    }
    ASSERT_TRUE(await(toParent[0]));
    parent.setBool("wqb.sound", false); // a setting changed in the other
    ASSERT_TRUE(step(toChild[1]));
    ASSERT_TRUE(await(toParent[0]));
    parent.setString("wqb.name", "Ann");
    ASSERT_TRUE(step(toChild[1]));
    int status = 0;
    // Waiting for the exit guarantees that the child's last write, the total of 8, is on disk
    // before the file is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) {
        ::close(fd);
    }

    const FileDefaults after(file);
    EXPECT_EQ(after.integer("prx.stars.total"), 8);
    EXPECT_EQ(after.boolValue("wqb.sound"), false);
    EXPECT_EQ(after.string("wqb.name"), "Ann");
    // The parent still remembered level 1 when it wrote the name, so this fails if a write brings
    // back keys the other process removed.
    EXPECT_FALSE(after.contains("wqb.level"));

    // The parent's next change starts from the file as the child left it.
    parent.setInteger("wqb.level", 2);
    EXPECT_EQ(FileDefaults(file).integer("prx.stars.total"), 8);
    // Writing also refreshes the parent's memory: it now sees a total it never set.
    EXPECT_EQ(parent.integer("prx.stars.total"), 8);
}

TEST(FileDefaults, WriteFailureLeavesValueInMemoryAndReportsIt)
{
    TempDir dir;
    { std::ofstream(dir.path() / "plain") << "x"; }
    // The folder of the file is a plain file: nothing can be written there.
    FileDefaults d(dir.path() / "plain" / "defaults.json");
    // A plain file in place of the folder blocks even root, which permission bits would not. The
    // setter does not throw; the failure shows through lastWriteSucceeded.
    d.setInteger("k", 5);
    EXPECT_FALSE(d.lastWriteSucceeded());
    EXPECT_EQ(d.integer("k"), 5);
}

TEST(ArgumentDefaults, LaunchArgumentsOverrideTheFileForTheProcess)
{
    MemoryDefaults base;
    base.setString("wqb.autostart", "no");
    base.setInteger("wqb.soloClock", 30);
    // A single-dash name takes the next argument as its value. "--verbose" must not swallow
    // "-wqb.flag", and "-dangling" has nothing after it, so it defines no key.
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
    // One write gives one signal, even though both the base and the overlay are involved.
    EXPECT_EQ(changes, 1);
}

TEST(AtomicFile, WriteReplacesAndRemoveAndKeepAside)
{
    TempDir dir;
    // "sub" does not exist yet, so the write has to create missing parent folders.
    const fs::path file = dir.path() / "sub" / "saved.json";
    ASSERT_TRUE(atomicWrite(file, "one"));
    ASSERT_TRUE(atomicWrite(file, "two"));
    EXPECT_EQ(readFile(file), "two");
    auto aside = keepAside(file);
    ASSERT_TRUE(aside);
    EXPECT_EQ(readFile(*aside), "two");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(removeFile(*aside));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(removeFile(*aside));
    EXPECT_EQ(readFile(*aside), std::nullopt);
}

TEST(AtomicFile, KeptCopiesAreNumberedAndNeverReplaced)
{
    TempDir dir;
    const fs::path file = dir.path() / "hands.json";
    // Two rounds more than are kept, so the two oldest copies must drop out. The newest always
    // takes ".bad" and the others move up one number: ".bad.n" ends with copy kKeptCopies + 3 - n,
    // which leaves copy 3 as the oldest.
    for (int i = 1; i <= kKeptCopies + 2; ++i) {
        ASSERT_TRUE(atomicWrite(file, "copy " + std::to_string(i)));
        ASSERT_EQ(keepAside(file), fs::path(file.string() + ".bad"));
    }
    // The newest is ".bad", older ones ".bad.2" onwards; only kKeptCopies stay.
    for (int n = 1; n <= kKeptCopies; ++n) {
        const std::string name = file.string() + ".bad" + (n > 1 ? '.' + std::to_string(n) : "");
        EXPECT_EQ(readFile(name), "copy " + std::to_string(kKeptCopies + 3 - n)) << name;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".bad." + std::to_string(kKeptCopies + 1)));
}

TEST(AtomicFile, APieceByPieceWriteReplacesOnlyWhenCommitted)
{
    TempDir dir;
    const fs::path file = dir.path() / "hands.json";
    ASSERT_TRUE(atomicWrite(file, "old"));
    // Counts directory entries at each call; a leftover temporary file would make two.
    const auto onlyTheFile = [&] {
        return std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()) == 1;
    };
    {
        AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.write("[1,"));
        // Until the commit the original stands.
        EXPECT_EQ(readFile(file), "old");
    } // dropped without a commit: the temporary file goes
    EXPECT_EQ(readFile(file), "old");
    EXPECT_TRUE(onlyTheFile());

    AtomicFileWriter writer(file);
    ASSERT_TRUE(writer.write("[1,"));
    // An empty piece succeeds and adds nothing.
    ASSERT_TRUE(writer.write(""));
    ASSERT_TRUE(writer.write("2]"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(readFile(file), "[1,2]");
    EXPECT_TRUE(onlyTheFile());
    // The replacement brings its own mode, so it is checked after the commit: 0644. The mask
    // leaves out set-id and sticky bits.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // A folder that cannot be written: nothing is written and nothing reported as done.
    AtomicFileWriter nowhere(dir.path() / "hands.json" / "inside");
    EXPECT_FALSE(nowhere.write("x"));
    EXPECT_FALSE(nowhere.commit());
}

TEST(AtomicFile, ReadFileReadsWholeFilesOfAnySize)
{
    TempDir dir;
    // Lengths of 4096 and 4097 catch a reader that stops at a full buffer, and the "end" after
    // 300000 letters catches a lost tail.
    const std::string sizes[] = {"", "x", std::string(4096, 'a'), std::string(4097, 'b'),
                                 std::string(300000, 'c') + "end"};
    for (const std::string& text : sizes) {
        ASSERT_TRUE(atomicWrite(dir.path() / "f", text));
        EXPECT_EQ(readFile(dir.path() / "f"), text) << text.size();
    }
    // Absent is nothing while an empty file is empty text; callers need the two kept apart.
    EXPECT_EQ(readFile(dir.path() / "absent"), std::nullopt);
    EXPECT_EQ(readFile(dir.path()), ""); // a folder reads as empty, as it always did
}
