// Tests of platform/FileUtil.h.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "platform/FileUtil.h"
#include "platform/PlatformTexts.h"
#include "platform/ProcessId.h"
#include "platform/TextUtil.h"

using namespace vemo;

TEST(FileUtil, ReplacingWriteCreatesAndReplaces) {
    TempFolder dir;
    std::string path = dir / "歩掛データ.soa";
    // The explicit length of 11 keeps the embedded zero byte, so this checks that bytes after a
    // NUL are written and read back too; a plain literal would stop at the NUL.
    ASSERT_TRUE(WriteFileReplacing(path, std::string("first\0bytes", 11)));
    EXPECT_EQ(ReadTestFile(path), std::string("first\0bytes", 11));
    ASSERT_TRUE(WriteFileReplacing(path, "second"));
    EXPECT_EQ(ReadTestFile(path), "second");
    // Nothing but the target is left in the folder.
    int files = 0;
    // After two replacing writes, each temporary file has been renamed or removed, so the folder
    // holds exactly one entry.
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(FileUtil, FailedWriteLeavesTargetUntouched) {
    TempFolder dir;
    std::string path = dir / "target.daa";
    WriteTestFile(path, "old contents");
    // A target inside a folder that does not exist: nothing can be created.
    std::string error;
    // A failed write fills the optional error text, so it must not be empty.
    EXPECT_FALSE(WriteFileReplacing(dir / "missing/target.daa", "x", &error));
    EXPECT_FALSE(error.empty());
    // A target that is a folder: the rename fails, the temporary file is removed.
    std::filesystem::create_directory(dir / "folder");
    // A target that is a folder lets the temporary be created but not renamed over it.
    EXPECT_FALSE(WriteFileReplacing(dir / "folder", "x", &error));
    EXPECT_EQ(ReadTestFile(path), "old contents");
    // The count of 2 shows that the temporary of the failed rename did not stay behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2);  // target.daa and folder only
}

TEST(FileUtil, FailedWriteInReadOnlyFolderWhenNotRoot) {
    // Root ignores the folder's write bits, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder dir;
    std::string path = dir / "target.daa";
    WriteTestFile(path, "old contents");
    // With mode 0555 nothing can be created in the folder, so no temporary can be made beside the
    // target.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    EXPECT_FALSE(WriteFileReplacing(path, "new"));
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadTestFile(path), "old contents");
}

TEST(FileUtil, WritingThroughALinkReplacesItsEndAndRefusesALinkToNothing) {
    TempFolder dir;
    namespace fs = std::filesystem;
    WriteTestFile(dir / "shared/master.daa", "old");
    // A chain of two links, the first relative to its own folder.
    fs::create_directory(dir / "data");
    fs::create_symlink(dir / "shared/master.daa", dir / "shared/alias.daa");
    // The second link's target is relative, so it must be resolved from data/ rather than from the
    // working folder: data/../shared/alias.daa, then on to shared/master.daa.
    fs::create_symlink("../shared/alias.daa", dir / "data/master.daa");
    // Only the file at the end of the chain gets the new bytes; both links must still be links
    // afterwards.
    ASSERT_TRUE(WriteFileThroughLink(dir / "data/master.daa", "new"));
    EXPECT_EQ(ReadTestFile(dir / "shared/master.daa"), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "data/master.daa"));
    EXPECT_TRUE(fs::is_symlink(dir / "shared/alias.daa"));
    // A file the user chose is saved the same way, unless its owner marked it read-only.
    EXPECT_EQ(SaveUserFile(dir / "data/master.daa", "saved"), SaveResult::saved);
    // Once the end file is marked read-only, SaveUserFile refuses through the same chain and the
    // file keeps "saved".
    ASSERT_TRUE(SetReadOnlyMark(dir / "shared/master.daa", true));
    EXPECT_EQ(SaveUserFile(dir / "data/master.daa", "refused"), SaveResult::readOnly);
    EXPECT_EQ(ReadTestFile(dir / "shared/master.daa"), "saved");

    // A link into a folder that does not exist has no file to write through.
    fs::create_symlink(dir / "elsewhere/none.daa", dir / "data/dangling.daa");
    std::string error;
    EXPECT_FALSE(WriteFileThroughLink(dir / "data/dangling.daa", "new", &error));
    // rfind(prefix, 0) == 0 is a starts-with test: the error begins with the filled link text and
    // the separator, and the detail after them varies.
    EXPECT_EQ(error.rfind(FillText(platformtext::kCannotFollowLink, {dir / "data/dangling.daa"}) + platformtext::kErrorDetailSeparator, 0), 0u) << error;
    // The failed write must not create the folder the link points into.
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    EXPECT_TRUE(fs::is_symlink(dir / "data/dangling.daa"));
    // Nothing but the links and the file they lead to.
    std::vector<std::string> names;
    // Six names are expected: master.daa twice (the link in data/ and the file in shared/), the
    // two other links and the two folders; a leftover temporary would add one.
    for (auto& e : fs::recursive_directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"alias.daa", "dangling.daa", "data", "master.daa", "master.daa", "shared"}));
}

TEST(FileUtil, ReplacingKeepsPermissionBits) {
    // A regular file keeps its bits; anything else (nothing, a link to a world-writable file or to a
    // device) gives way to a file of the usual bits, and the end of a link stays as it was.
    TempFolder dir;
    // The umask is fixed at 022 so that the expected 0644 for new files does not depend on the
    // caller's umask; the saved mask is put back after the loop.
    const mode_t mask = ::umask(022);
    for (const char* name : {"a.sei", "shared.sei"}) WriteTestFile(dir / name, "x");
    ASSERT_EQ(::chmod((dir / "a.sei").c_str(), 0640), 0);
    ASSERT_EQ(::chmod((dir / "shared.sei").c_str(), 0666), 0);
    std::filesystem::create_symlink(dir / "shared.sei", dir / "to-shared.sei");
    std::filesystem::create_symlink("/dev/null", dir / "to-device.sei");
    // a.sei keeps its 0640; a new name, a link to the 0666 file and a link to /dev/null all end as
    // regular files of 0644.
    for (const auto& [name, mode] : {std::pair<const char*, mode_t>{"a.sei", 0640}, {"new.sei", 0644},
                                     {"to-shared.sei", 0644}, {"to-device.sei", 0644}}) {
        ASSERT_TRUE(WriteFileReplacing(dir / name, "y")) << name;
        struct stat st {};
        // lstat examines the name itself rather than what it leads to, so S_IFREG proves each link
        // was replaced by a regular file.
        ASSERT_EQ(::lstat((dir / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & (S_IFMT | 07777), S_IFREG | mode) << name;
    }
    ::umask(mask);
    // Writing to-shared.sei replaced the link and did not write through it, so shared.sei still
    // holds "x".
    EXPECT_EQ(ReadTestFile(dir / "shared.sei"), "x");
}

TEST(FileUtil, ReadOnlyMark) {
    TempFolder dir;
    std::string path = dir / "単価データ.daa";
    WriteTestFile(path, "x");
    EXPECT_FALSE(IsReadOnlyMarked(path));
    ASSERT_TRUE(SetReadOnlyMark(path, true));
    EXPECT_TRUE(IsReadOnlyMarked(path));
    ASSERT_TRUE(SetReadOnlyMark(path, false));
    EXPECT_FALSE(IsReadOnlyMarked(path));
    // A missing file cannot be marked, and it reads as not marked.
    EXPECT_FALSE(SetReadOnlyMark(dir / "missing", true));
    EXPECT_FALSE(IsReadOnlyMarked(dir / "missing"));
}

TEST(FileUtil, BoundedReadsOfARegularFile) {
    TempFolder dir;
    const std::string path = dir / "ten.daa";
    WriteTestFile(path, "0123456789");
    // The reason gives the limit in whole megabytes, rounded up.
    auto tooLarge = [](const char* megabytes) { return FillText(platformtext::kFileTooLarge, {megabytes}); };
    // A whole file up to a limit, a larger one refused with nothing given back; or the head of a file.
    const struct {
        bool whole;
        size_t limit;
        ReadResult result;
        std::string bytes;
        bool longer;
        std::string error;
    } cases[] = {
        {true, 10, ReadResult::read, "0123456789", false, ""},
        {true, 11, ReadResult::read, "0123456789", false, ""},
        {true, 9, ReadResult::tooLarge, "unchanged", false, tooLarge("1")},
        {true, 0, ReadResult::tooLarge, "unchanged", false, tooLarge("0")},
        {false, 0, ReadResult::read, "", true, ""},
        {false, 4, ReadResult::read, "0123", true, ""},
        {false, 10, ReadResult::read, "0123456789", false, ""},
        {false, 1000, ReadResult::read, "0123456789", false, ""},
    };
    // out starts as "unchanged", so the tooLarge cases show that a refused read leaves it as it
    // was.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.whole ? "whole, " : "head, ") + std::to_string(c.limit));
        std::string out = "unchanged", error;
        // longer starts as the opposite of the expected value, so a match proves that ReadFileHead
        // set it. A head of 4 bytes is longer; a head of 10 is not, since the file has exactly 10
        // bytes.
        bool longer = !c.longer;
        EXPECT_EQ(c.whole ? ReadWholeFile(path, c.limit, out, &error) : ReadFileHead(path, c.limit, out, &longer, &error),
                  c.result);
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(error, c.error);
        if (!c.whole) { EXPECT_EQ(longer, c.longer); }
    }
}

namespace {

// A child's read of the file at a path, whole or its head (argument: the path, "whole" or "head"):
// the result, the bytes read and the error.
CHILD_WORK(ReadInChild, argument) {
    // The argument holds the path and then "whole" or "head".
    const std::vector<std::string> parts = ChildArgumentParts(argument);
    std::string out = "unchanged", error;
    const ReadResult result = parts.at(1) == "whole" ? ReadWholeFile(parts.at(0), kDataFileLimit, out, &error)
                                                     : ReadFileHead(parts.at(0), kDataFileLimit, out, nullptr, &error);
    // The report is the result's number, the bytes and the error, each separated by one space, to
    // match the string the parent builds.
    return std::to_string(static_cast<int>(result)) + " " + out + " " + error;
}

}  // namespace

TEST(FileUtil, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempFolder dir;
    const std::string loop = dir / "輪";
    // A link to itself makes opening it fail with ELOOP.
    std::filesystem::create_symlink(loop, loop);
    const struct {
        const char* what;
        std::string path;
        std::function<void(const std::string&)> make;
        ReadResult result;
        std::string error;
    } cases[] = {
        {"nothing", dir / "none", nullptr, ReadResult::missing,
         FillText(platformtext::kCannotOpen, {dir / "none"}) + platformtext::kErrorDetailSeparator + std::strerror(ENOENT)},
        {"a link to itself", loop, nullptr, ReadResult::unreadable,
         FillText(platformtext::kCannotOpen, {loop}) + platformtext::kErrorDetailSeparator + std::strerror(ELOOP)},
        {"a folder", dir / "folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         ReadResult::notAFile, platformtext::kNotARegularFile},
        {"a named pipe", dir / "pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         ReadResult::notAFile, platformtext::kNotARegularFile},
        {"a device", "/dev/zero", nullptr, ReadResult::notAFile, platformtext::kNotARegularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.make) c.make(c.path);
        for (const bool whole : {true, false}) {
            // Each read runs in a child process. A FIFO with no writer blocks on open and
            // /dev/zero never ends, so the expected " unchanged " report shows that they were
            // refused by their type before any read.
            const ChildOutcome child = RunInChild(&ReadInChild, ChildArguments({c.path, whole ? "whole" : "head"}));
            EXPECT_EQ(child.report, std::to_string(static_cast<int>(c.result)) + " unchanged " + c.error) << child.how;
        }
    }
}

TEST(FileUtil, TemporariesNameTheirWriter) {
    // The prefix is a dot, the target name, ".save-", the system tag, the pid, the start time and
    // a trailing "-".
    const std::string own = ReplacingTemporaryPrefix("単価データ.daa", ThisProcess());
    const std::string tag = SystemTag(ThisProcess());
    EXPECT_EQ(own, ".単価データ.daa.save-" + tag + "." + std::to_string(::getpid()) + "." +
                       std::to_string(ThisProcess().start) + "-");
    // A temporary's name must have the leading dot, a target name, the full tag, a non-empty pid
    // and start time, and exactly six random letters or digits after the prefix; "Ab12C" (five
    // characters) and "Ab1_Cd" (an underscore) are rejected.
    const struct {
        std::string name;
        bool temporary;
    } names[] = {
        {own + "Ab12Cd", true},
        {".a.save-" + tag + ".1.2-XXXXXX", true},
        {"単価データ.daa", false},
        {own.substr(1) + "Ab12Cd", false},  // no leading dot
        {own + "Ab12C", false},             // five random characters
        {own + "Ab1_Cd", false},
        {".単価データ.daa.save-Ab12Cd", false},  // no writer
        {".a.save-" + tag + "..2-XXXXXX", false},                 // no pid
        {".a.save-" + tag + ".1.-XXXXXX", false},                 // no start time
        {".a.save-" + tag.substr(1) + ".1.2-XXXXXX", false},      // a short tag
        {".save-" + tag + ".1.2-XXXXXX", false},                  // no target name
    };
    for (const auto& n : names) EXPECT_EQ(IsReplacingTemporary(n.name), n.temporary) << n.name;
}

// A process of this machine that runs until the test lets it end.
struct ChildProcess {
    // The pipe keeps the child alive: it reads until the parent closes the write end, and that
    // read then returns 0 at end of file.
    int fds[2] = {-1, -1};
    pid_t pid = -1;
    ChildProcess() {
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        // The child asks for SIGKILL if the parent dies, and it closes its own copy of the write
        // end; otherwise end of file would never come.
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[1]);
            char c;
            // A read that fails, for example on EINTR, is retried; any other return ends the wait.
            while (::read(fds[0], &c, 1) < 0) {
            }
            ::_exit(0);
        }
        ::close(fds[0]);
    }
    // End can be called more than once: the descriptor and the pid are reset, so the destructor
    // after an explicit End does nothing more.
    void End() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
        if (pid > 0) ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~ChildProcess() { End(); }
};

TEST(FileUtil, OnlyTemporariesNoProgramWritesAreRemoved) {
    ChildProcess running, ended;
    ASSERT_GT(running.pid, 0);
    ASSERT_GT(ended.pid, 0);
    const std::optional<ProcessId> runningId = LocalProcess(running.pid);
    const std::optional<ProcessId> endedId = LocalProcess(ended.pid);
    ASSERT_TRUE(runningId && endedId);
    // The child is ended only after its ProcessId is taken, so endedId names a process that no
    // longer runs.
    ended.End();
    ProcessId otherMachine = ThisProcess();
    // A different host makes the writer a process of another machine, whose liveness cannot be
    // checked here, so only the file's age decides.
    otherMachine.host = "別の機械";
    // One hour past the limit, so these files count as older than a foreign save may take.
    const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(kForeignTemporaryHours + 1);

    TempFolder dir;
    const struct {
        ProcessId writer;
        bool old;  // untouched for longer than a foreign save may take
        bool removed;
    } writers[] = {
        {ThisProcess(), false, true},  // an earlier save of this process that could not clean up
        {*endedId, false, true},
        {*runningId, false, false},    // another copy's save in flight
        {*runningId, true, false},
        {otherMachine, false, false},
        {otherMachine, true, true},
    };
    // Each writer's temporary file of two targets; afterSave: the names kept by a save of a.daa,
    // afterSweep: those kept by the sweep of the folder after it.
    std::vector<std::string> afterSave = {".a.daa.save-Ab12Cd", "a.daa"}, afterSweep = afterSave;
    for (const std::string target : {"a.daa", "b.daa"})
        for (size_t w = 0; w < std::size(writers); ++w) {
            // Each name is the writer's prefix plus six characters, for example "Qz0aaa" for
            // writer 0.
            const std::string name = ReplacingTemporaryPrefix(target, writers[w].writer) + "Qz" + std::to_string(w) + "aaa";
            WriteTestFile(dir / name, "half a save");
            if (writers[w].old) std::filesystem::last_write_time(dir / name, dayAgo);
            // A save of a.daa removes only a.daa's removable temporaries, so every b.daa temporary
            // is still there after it.
            if (!writers[w].removed || target == "b.daa") afterSave.push_back(name);
            if (!writers[w].removed) afterSweep.push_back(name);
        }
    WriteTestFile(dir / "a.daa", "old");
    // This name has no writer part, so it is a file of the user's, and both the save and the sweep
    // keep it.
    WriteTestFile(dir / ".a.daa.save-Ab12Cd", "a file of the user's");
    auto namesIn = [&dir] {
        std::vector<std::string> found;
        for (auto& e : std::filesystem::directory_iterator(dir.Path())) found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    std::sort(afterSave.begin(), afterSave.end());
    std::sort(afterSweep.begin(), afterSweep.end());
    ASSERT_TRUE(WriteFileReplacing(dir / "a.daa", "new"));
    EXPECT_EQ(ReadTestFile(dir / "a.daa"), "new");
    EXPECT_EQ(namesIn(), afterSave);
    // The sweep removes the three b.daa temporaries whose writers are marked removed: this
    // process, the ended process and the old file from the other machine.
    EXPECT_EQ(RemoveStaleTemporariesIn(dir.Path()), 3);
    EXPECT_EQ(namesIn(), afterSweep);
}

TEST(FileUtil, TwoProcessesReplacingOneFileNeverRemoveEachOthersTemporary) {
    TempFolder dir;
    const std::string path = dir / "見積.sei";
    WriteTestFile(path, "start");
    // Both processes replace the same file 400 times with 200,000 bytes each, so their saves
    // overlap in the same folder.
    constexpr int kSaves = 400;
    const std::string bytes[2] = {std::string(200000, 'a'), std::string(200000, 'b')};
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        int failed = 0;
        // The exit status holds only 0 to 255, so the child reports its failure count capped at
        // 250.
        for (int i = 0; i < kSaves; ++i) failed += !WriteFileReplacing(path, bytes[1]);
        ::_exit(failed > 250 ? 250 : failed);
    }
    int failed = 0;
    for (int i = 0; i < kSaves; ++i) failed += !WriteFileReplacing(path, bytes[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves of the other process";
    const std::string last = ReadTestFile(path);
    // Whichever save came last, the file holds one writer's whole contents, never a mix of the
    // two.
    EXPECT_TRUE(last == bytes[0] || last == bytes[1]);
}

TEST(FileUtil, Paths) {
    // JoinPath adds a slash only when needed: it drops the trailing slash of the first part and
    // the leading slash of the second.
    EXPECT_EQ(JoinPath("/a/b", "c.soa"), "/a/b/c.soa");
    EXPECT_EQ(JoinPath("/a/b/", "/c"), "/a/b/c");
    EXPECT_EQ(JoinPath("", "c"), "c");
    // NormalizePath collapses double slashes, removes "." and drops "c" together with its "..",
    // leaving "/a/b/d".
    EXPECT_EQ(NormalizePath("/a//b/./c/../d/"), "/a/b/d");
    EXPECT_EQ(NormalizePath("/"), "/");
    EXPECT_TRUE(SamePath("/x/データ格納/参考マスター25/", "/x/データ格納/./参考マスター25"));
    EXPECT_FALSE(SamePath("/x/a", "/x/b"));
    EXPECT_EQ(ParentFolder("/x/データ格納/参考マスター25"), "/x/データ格納");
    EXPECT_EQ(ParentFolder("/x"), "/");
    // A bare name has no parent folder, so the result is empty rather than ".".
    EXPECT_EQ(ParentFolder("name"), "");
    EXPECT_EQ(FileNameOf("/x/y/材料単価データ25.zoa"), "材料単価データ25.zoa");
    EXPECT_EQ(ExtensionOf("/x/y/材料単価データ25.zoa"), ".zoa");
    // The dot in the folder name y.d does not count: only the last component gives the extension.
    EXPECT_EQ(ExtensionOf("/x/y.d/name"), "");
    EXPECT_TRUE(FolderExists(ProgramFolder()));
}
