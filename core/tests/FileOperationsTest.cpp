/*
 * Runs the file services, path functions and text check on real files in a temporary program
 * folder and compares results, contents and the error log. The fixture turns relative names into
 * program paths with backslashes, writes the inputs and reads the log back. Many operations report
 * trouble only through that log, so an empty log is as much a checked result as an exact line in
 * it. Where a test needs a resource limit or a direct system call, it converts the path with
 * ToFsPath first, and limits are set in a forked child so that they end with it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/TempProgramFolder.h"
#include "core/TextFileCheck.h"
#include "platform/winapi/FileSystem.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/Process.h"

using namespace core;

namespace {

// GoogleTest builds a new fixture object for each test, so files and log lines of one test do not
// reach the next. That is what lets tests compare the whole log with EXPECT_EQ instead of
// searching in it.
class FileServices : public ::testing::Test {
  protected:
    TempProgramFolder dir;

    std::string P(const std::string& rel) const { return dir / rel; }
    // ASSERT_TRUE leaves only this helper when it fails: the failure is recorded, but the calling
    // test goes on with the file missing.
    void Write(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(WriteWholeFile(P(rel), text));
    }
    // Reads through a plain stream rather than ReadWholeFile, so the log checks do not rest on a
    // function under test. A log that was never created gives "" just as an empty one does.
    std::string Log() const {
        std::ifstream in(ToFsPath(Core().ErrorLogFile), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// The two questions differ in this table only for a path with a trailing separator, where
// FileExists says no and FolderExists yes. Callers therefore cannot use either one alone to tell a
// file from a folder.
TEST_F(FileServices, ExistenceTable) {
    MakeDir(P("books"));
    // The empty folder shows that *.* matches even where no file was put, while *.doc in a folder
    // without such files matches nothing.
    MakeDir(P("empty"));
    Write("books\\a.txt", "x");
    Write("books\\b.htm", "y");
    struct Case {
        std::string path;
        bool file, folder;
    } cases[] = {
        {P("books"), true, true},          // a folder without separator counts as a file
        {P("books") + "\\", false, true},  // with a trailing separator it is no file
        {P("books\\a.txt"), true, true},   // a file counts as a folder too
        {P("books\\a.txt\\"), false, true},
        {P("books\\*.*"), true, true},  // matches the folder's own entries
        {P("empty\\*.*"), true, true},
        {P("books\\*.txt"), true, true},
        {P("books\\*.doc"), false, false},
        {P("books\\?.htm"), true, true},
        {P("missing"), false, false},
        {P("missing\\*.*"), false, false},
        {"", false, false},
        {"   ", false, false},
        {"\\", false, false},  // the root of the file system
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(FolderExists(c.path), c.folder) << c.path;
    }
}

// The extension is whatever follows the last dot of the whole path, if that is at most 9
// characters long. "bk\nov" has 6 and is returned although the dot is in a folder name;
// "bookshelf\novel" has 15 and gives "". FaPathNoExtension cuts at the last dot too, so
// "C:\my.books\novel" becomes "C:\my". An action code outside the known ones, such as 12 or -1,
// gives "".
TEST_F(FileServices, PathParts) {
    struct Case {
        int action;
        std::string path, expected;
    } cases[] = {
        {FaExtension, "C:\\b\\name.123456789", "123456789"},
        {FaExtension, "C:\\b\\name.1234567890", ""},
        {FaExtension, "C:\\b\\name", ""},
        {FaExtension, "C:\\my.bk\\nov", "bk\\nov"},  // a dot in a folder name counts
        {FaExtension, "C:\\my.bookshelf\\novel", ""},
        {FaFolderPart, "C:\\b\\name.txt", "C:\\b\\"},
        {FaFolderPart, "name.txt", ""},
        {FaFileName, "C:\\b\\name.txt", "name.txt"},
        {FaFileName, "name.txt", "name.txt"},
        {FaFileName, "C:\\b\\", ""},
        {FaFileNameNoExtension, "C:\\b\\a.b.txt", "a.b"},
        {FaFileNameNoExtension, "C:\\b\\abc", "abc"},
        {FaDrivePart, "C:\\b\\a.txt", "C:\\"},
        {FaDrivePart, "\\\\server\\share\\a.txt", ""},
        {FaPathNoExtension, "C:\\b\\a.txt", "C:\\b\\a"},
        {FaPathNoExtension, "C:\\my.books\\novel", "C:\\my"},
        {FaPathNoExtension, "C:\\b\\abc", "C:\\b\\abc"},
        {12, "C:\\b\\a.txt", ""},
        {-1, "C:\\b\\a.txt", ""},
        {FaExtension, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileOperation(c.action, c.path), c.expected) << c.action << " " << c.path;
}

// Exactly one separator stands between folder and name, whether neither or both bring one. With an
// empty folder the name stays relative, since a leading backslash would turn it into a path at the
// root.
TEST(Paths, JoinPathNeverPutsANameAtTheRoot) {
    struct Case {
        const char *folder, *name, *expected;
    } cases[] = {
        {"C:\\b", "name.rb", "C:\\b\\name.rb"},
        {"C:\\b\\", "\\name.rb", "C:\\b\\name.rb"},
        {"", "Round Trip.rb", "Round Trip.rb"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << c.folder;
}

// MakeDir returns true only when it made the folder. False covers two cases that the log tells
// apart: something of that name exists (no line), or the parent is missing (one line).
TEST_F(FileServices, MakeDirIsOneLevel) {
    EXPECT_TRUE(MakeDir(P("one")));
    EXPECT_FALSE(MakeDir(P("one")));  // exists already: nothing logged
    Write("afile", "x");
    EXPECT_FALSE(MakeDir(P("afile")));  // a file of that name counts as found
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(MakeDir(P("two\\three\\")));
    // The logged path has lost the trailing separator that the call passed in.
    EXPECT_EQ(Log(), "cannot make dir: " + P("two\\three") + "\r\n");
    // The work folders are made with their missing parents.
    EXPECT_TRUE(MakeDirWithParents(P("two\\three\\four\\")));
    EXPECT_TRUE(FolderExists(P("two\\three\\four")));
    // Unlike MakeDir, MakeDirWithParents reports success for a folder that is already there. It
    // fails when a file stands where a parent folder is needed.
    EXPECT_TRUE(MakeDirWithParents(P("two\\three")));
    EXPECT_FALSE(MakeDirWithParents(P("afile\\below")));
}

// A copy makes the target's folder with one level at most. For x\y\dst.txt both x and y are
// missing, so nothing is made, and x is still missing when the second copy needs just that level.
TEST_F(FileServices, CopyIntoTwoMissingLevelsLogsOneLine) {
    Write("src.txt", "data");
    // The empty result does not tell a failed copy from a good one: the folder tree copy below
    // returns "" on success as well. The target file and the log show what happened.
    EXPECT_EQ(FileOperation(FaCopyFiles, P("src.txt"), P("x\\y\\dst.txt")), "");
    EXPECT_FALSE(FileExists(P("x\\y\\dst.txt")));
    EXPECT_EQ(Log(), "cannot make dir: " + P("x\\y") + "\r\n");
    // One missing level is made.
    FileOperation(FaCopyFiles, P("src.txt"), P("x\\dst.txt"));
    EXPECT_EQ(ReadWholeFile(P("x\\dst.txt")), "data");
}

// Copy and move treat an existing target differently: a copy overwrites it, a move refuses. Move
// also has a result to check, "ok" on success and "" on failure.
TEST_F(FileServices, CopyReplacesAndMoveChecksItsTarget) {
    Write("a.txt", "new");
    Write("b.txt", "old");
    FileOperation(FaCopyFiles, P("a.txt"), P("b.txt"));
    EXPECT_EQ(ReadWholeFile(P("b.txt")), "new");
    // A file of several pieces of the copy comes over whole.
    std::string large(3 * 1024 * 1024 + 5, 'x');
    // The marks stand 4099 bytes apart, which is no divisor of a power-of-two block size, so they
    // fall at shifting offsets. A block that was lost, repeated or swapped would change the
    // content, where a file of nothing but x would show only a wrong length. The extra 5 bytes
    // make the last piece a short one.
    for (size_t i = 0; i < large.size(); i += 4099) large[i] = static_cast<char>('a' + i % 26);
    Write("large.txt", large);
    FileOperation(FaCopyFiles, P("large.txt"), P("b.txt"));
    EXPECT_EQ(ReadWholeFile(P("b.txt")), large);
    // Puts "new" back into b.txt, which the refused move below must leave untouched.
    FileOperation(FaCopyFiles, P("a.txt"), P("b.txt"));

    Write("c.txt", "c");
    // A move onto an existing target leaves both files and is not "ok".
    EXPECT_EQ(FileOperation(FaMoveFiles, P("c.txt"), P("b.txt")), "");
    EXPECT_EQ(ReadWholeFile(P("c.txt")), "c");
    EXPECT_EQ(ReadWholeFile(P("b.txt")), "new");
    EXPECT_NE(Log().find("cannot move file: " + P("c.txt")), std::string::npos);

    EXPECT_EQ(FileOperation(FaMoveFiles, P("c.txt"), P("d.txt")), "ok");
    EXPECT_FALSE(FileExists(P("c.txt")));
    EXPECT_EQ(ReadWholeFile(P("d.txt")), "c");

    // An empty name is refused before any file is touched, with its own log line for the input and
    // the output side.
    EXPECT_EQ(FileOperation(FaMoveFiles, "", P("d.txt")), "");
    EXPECT_EQ(FileOperation(FaMoveFiles, P("d.txt"), ""), "");
    EXPECT_NE(Log().find("cannot move file: empty string input file name\r\n"), std::string::npos);
    EXPECT_NE(Log().find("cannot move file: empty string output file name\r\n"), std::string::npos);
}

// A mask delete works through the matches and skips hidden ones, which here are names starting
// with a dot. A skipped file counts as a failure of the whole mask: the log gets one line naming
// the mask, not the file.
TEST_F(FileServices, MaskDeleteLeavesHiddenFilesAndLogs) {
    MakeDir(P("m"));
    Write("m\\a.txt", "a");
    Write("m\\b.txt", "b");
    ASSERT_TRUE(winapi::SetReadOnly(ToFsPath(P("m\\b.txt")), true));
    FileOperation(FaDeleteFiles, P("m\\*.*"));
    EXPECT_FALSE(FileExists(P("m\\a.txt")));
    EXPECT_FALSE(FileExists(P("m\\b.txt")));  // read-only files go too
    EXPECT_EQ(Log(), "");

    Write("m\\.hidden", "h");
    Write("m\\c.txt", "c");
    FileOperation(FaDeleteFiles, P("m\\*.*"));
    EXPECT_FALSE(FileExists(P("m\\c.txt")));
    EXPECT_TRUE(FileExists(P("m\\.hidden")));
    EXPECT_EQ(Log(), "cannot delete file: " + P("m\\*.*") + "\r\n");
}

// Deleting a file that is not there is no error and logs nothing. A folder given to FaDeleteFiles
// stays and is logged; folders need FaDeleteFolderTree, which also takes what is inside.
TEST_F(FileServices, DeleteSingleFilesAndFolders) {
    FileOperation(FaDeleteFiles, P("missing.txt"));
    EXPECT_EQ(Log(), "");
    MakeDir(P("f"));
    FileOperation(FaDeleteFiles, P("f"));
    EXPECT_TRUE(FolderExists(P("f")));
    EXPECT_EQ(Log(), "cannot delete file: " + P("f") + "\r\n");

    MakeDir(P("t"));
    MakeDir(P("t\\sub"));
    Write("t\\sub\\x.txt", "x");
    Write("t\\y.txt", "y");
    FileOperation(FaDeleteFolderTree, P("t"));
    EXPECT_FALSE(FolderExists(P("t")));
}

// Links inside the tree go as links: what they point to outside stays.
TEST_F(FileServices, DeleteFolderTreeDoesNotFollowLinksOut) {
    MakeDir(P("outside"));
    Write("outside\\keep.txt", "keep");
    MakeDir(P("t"));
    MakeDir(P("t\\sub"));
    Write("t\\sub\\x.txt", "x");
    // One link to a folder and one to a file, at different depths, since a recursive delete could
    // follow either kind. The asserts on symlink matter: without the links the test would pass and
    // prove nothing.
    ASSERT_EQ(symlink(ToFsPath(P("outside")).c_str(), ToFsPath(P("t\\sub\\dirlink")).c_str()), 0);
    ASSERT_EQ(symlink(ToFsPath(P("outside\\keep.txt")).c_str(), ToFsPath(P("t\\filelink")).c_str()),
              0);
    FileOperation(FaDeleteFolderTree, P("t"));
    // The folder can be gone only if the links in it were removed too, because a folder with
    // entries cannot be deleted.
    EXPECT_FALSE(FolderExists(P("t")));
    EXPECT_TRUE(FileExists(P("outside\\keep.txt")));
    EXPECT_EQ(ReadWholeFile(P("outside\\keep.txt")), "keep");
    EXPECT_EQ(Log(), "");
}

// The destination ends up as a copy of the source, not a merge of both: a file that only the old
// destination had is deleted.
TEST_F(FileServices, CopyFolderTreeReplacesTheDestination) {
    MakeDir(P("s"));
    MakeDir(P("s\\sub"));
    Write("s\\a.txt", "a");
    Write("s\\sub\\b.txt", "b");
    MakeDir(P("d"));
    Write("d\\only-here.txt", "z");
    EXPECT_EQ(FileOperation(FaCopyFolderTree, P("s"), P("d")), "");
    EXPECT_EQ(ReadWholeFile(P("d\\a.txt")), "a");
    EXPECT_EQ(ReadWholeFile(P("d\\sub\\b.txt")), "b");
    EXPECT_FALSE(FileExists(P("d\\only-here.txt")));
    EXPECT_EQ(Log(), "");
}

// Writing must cut the file to the new length. Overwriting in place would leave "shortg old
// content". A write into a missing folder returns false, makes no folder and logs nothing.
TEST_F(FileServices, ShorterTextReplacesLongerFile) {
    Write("w.txt", "a long old content");
    Write("w.txt", "short");
    EXPECT_EQ(ReadWholeFile(P("w.txt")), "short");
    EXPECT_FALSE(WriteWholeFile(P("nofolder\\w.txt"), "x"));
    EXPECT_EQ(Log(), "");
}

// A write that fails half way (here: the file-size limit, as a full disk
// would) must leave the previous file as it was.
TEST_F(FileServices, FailedWriteKeepsTheOldFile) {
    Write("keep.txt", "precious");
    pid_t pid = fork();
    if (pid == 0) {
        // By default SIGXFSZ kills a process that writes past its file-size limit. Ignoring it
        // makes the write return an error instead, which is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        // With 16 bytes allowed and 4096 to write, the write is bound to fail after it has
        // started. The limit is set in the child, so the parent can go on writing files.
        struct rlimit lim = {16, 16};
        setrlimit(RLIMIT_FSIZE, &lim);
        bool ok = WriteWholeFile(P("keep.txt"), std::string(4096, 'x'));
        // The exit code carries the result to the parent: 0 means the write reported its failure.
        // _exit ends the child here, so it does not go on to run the remaining tests as a second
        // test program.
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write reported success";
    EXPECT_EQ(ReadWholeFile(P("keep.txt")), "precious");
    // No temporary file is left behind.
    EXPECT_EQ(winapi::FindEntries(dir.Fs(), ".~*").size(), 0u);
}

TEST_F(FileServices, BytesAndLines) {
    Write("ten.bin", "0123456789");
    std::vector<uint8_t> bytes;
    int32_t count = 5;
    // The start position counts from 1: 3 begins at the character "2" and leaves 8 of the 10
    // bytes. Position 11 lies behind the last byte and is refused.
    ASSERT_TRUE(ReadFileBytes(P("ten.bin"), bytes, count, 3));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "23456789");
    EXPECT_EQ(count, 5);  // only -1 is replaced
    // Passing -1 asks for the length, which comes back as 10. A caller that reuses the variable
    // must set it to -1 again, as any other value is kept.
    count = -1;
    ASSERT_TRUE(ReadFileBytes(P("ten.bin"), bytes, count, 0));
    EXPECT_EQ(count, 10);
    EXPECT_FALSE(ReadFileBytes(P("ten.bin"), bytes, count, 11));
    EXPECT_FALSE(ReadFileBytes(P("none.bin"), bytes, count, 0));

    EXPECT_EQ(ReadFileStart(P("ten.bin"), 4), "0123");
    ASSERT_TRUE(WriteUtf16FileBytes(P("u.txt"), {'A', 0}));
    // The function puts the mark FF FE in front of the bytes given. The literal is in two parts
    // because A is a hex digit and would be read into the escape before it; the length 4 keeps the
    // zero byte at the end.
    EXPECT_EQ(ReadWholeFile(P("u.txt")), std::string("\xFF\xFE"
                                                     "A\0",
                                                     4));

    // The first call creates the file, and each line is ended with CR LF.
    AppendLineToFile(P("lines.txt"), "one");
    AppendLineToFile(P("lines.txt"), "two");
    EXPECT_EQ(ReadWholeFile(P("lines.txt")), "one\r\ntwo\r\n");
}

// A file over the limit is refused from its size alone: the sparse file
// below would need 512 MB of memory if its bytes were read.
TEST_F(FileServices, WholeFileReadersRefuseAFileOverTheLimit) {
    const std::string big = P("big.html0");
    Write("big.html0", "");
    // Extending an empty file with truncate sets its size without storing data, so a file one byte
    // over the limit costs almost no disk space.
    ASSERT_EQ(::truncate(ToFsPath(big).c_str(), static_cast<off_t>(winapi::MaxBookFileBytes + 1)),
              0);
    // Starts with old content to show that a refused read clears the text instead of leaving the
    // previous file's data to the caller.
    std::string text = "old";
    EXPECT_EQ(ReadWholeFileWithin(big, winapi::MaxBookFileBytes, text), ReadOutcome::TooLarge);
    EXPECT_EQ(text, "");
    EXPECT_NE(Log().find("files over 512 MB are refused"), std::string::npos) << Log();
    EXPECT_EQ(ReadWholeFile(big), "");
    std::vector<uint8_t> bytes;
    int32_t count = -1;
    EXPECT_FALSE(ReadFileBytes(big, bytes, count, 0));
    EXPECT_TRUE(bytes.empty());

    Write("small.txt", "12345");
    // The limit itself is still allowed: 5 bytes are too large for a limit of 4 and are read with
    // a limit of 5.
    EXPECT_EQ(ReadWholeFileWithin(P("small.txt"), 4, text), ReadOutcome::TooLarge);
    EXPECT_EQ(ReadWholeFileWithin(P("small.txt"), 5, text), ReadOutcome::Read);
    EXPECT_EQ(text, "12345");
    EXPECT_EQ(ReadWholeFileWithin(P("none.txt"), 5, text), ReadOutcome::Missing);
    EXPECT_EQ(ReadWholeFileWithin(P(""), 5, text), ReadOutcome::Missing);
}

// A file under the limit that does not fit in memory is a failed read, not an
// escaping std::bad_alloc (run in a child whose address space is capped).
TEST_F(FileServices, WholeFileReadOutOfMemoryFails) {
    if (winapi::BuiltWithAddressChecks)
        GTEST_SKIP() << "the address checks end the process at a failed allocation";
    const std::string big = P("big.txt");
    Write("big.txt", "");
    // 256 MB is below the 512 MB limit, so the size check lets the file through and the read has
    // to fail at the allocation.
    ASSERT_EQ(::truncate(ToFsPath(big).c_str(), 256 << 20), 0);
    pid_t pid = fork();
    if (pid == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // The first number in statm is the size of the process's address space in pages. RLIMIT_AS
        // limits that total, so the cap must be what is already mapped plus some room; the 64 MB
        // added are too few for a 256 MB text.
        const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        struct rlimit lim = {now + (64 << 20), now + (64 << 20)};
        setrlimit(RLIMIT_AS, &lim);
        std::string text;
        ReadOutcome r = ReadWholeFileWithin(big, winapi::MaxBookFileBytes, text);
        _exit(r == ReadOutcome::Failed && text.empty() && ReadWholeFile(big).empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the read did not return";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The line was logged in the child, but the log is a file on disk, so the parent can read it.
    EXPECT_NE(Log().find("not enough memory"), std::string::npos) << Log();
}

// The words are joined without a separator; the blank belongs to "Read only" itself. A leading dot
// makes an entry hidden, a plain file reads as Archive, and a missing path gives "".
TEST_F(FileServices, AttributeWords) {
    MakeDir(P(".hid"));
    ASSERT_TRUE(winapi::SetReadOnly(ToFsPath(P(".hid")), true));
    EXPECT_EQ(GetFileAttributesText(P(".hid")), "DirectoryHiddenRead only");
    winapi::SetReadOnly(ToFsPath(P(".hid")), false);
    Write("r.txt", "r");
    winapi::SetReadOnly(ToFsPath(P("r.txt")), true);
    EXPECT_EQ(GetFileAttributesText(P("r.txt")), "ArchiveRead only");
    EXPECT_EQ(GetFileAttributesText(P("none")), "");
}

// The date is the modification time with its hour set to 0, and a missing file gives the zero
// time. The bounds -12 and 14 span the offsets from UTC used in the world, so the test holds in
// every time zone.
TEST_F(FileServices, TimesCarryTheLocalOffset) {
    Write("t.txt", "t");
    DateTime modified = GetFileModifiedTime(P("t.txt"));
    DateTime date = GetFileModifiedDate(P("t.txt"));
    EXPECT_FALSE(modified.IsZero());
    EXPECT_EQ(date.Hour, 0);
    EXPECT_TRUE(GetFileModifiedTime(P("missing")).IsZero());
    EXPECT_GE(LocalHourOffset(), -12);
    EXPECT_LE(LocalHourOffset(), 14);
}

// For an existing file both functions return the path unchanged. A missing one gives "" from
// GetShortPath, while GetLongPath drops the names it cannot find and keeps their separators:
// "gone" and "x.txt" leave two backslashes.
TEST_F(FileServices, ShortAndLongPaths) {
    Write("x.txt", "x");
    EXPECT_EQ(GetShortPath(P("x.txt")), P("x.txt"));
    EXPECT_EQ(GetShortPath(P("missing")), "");
    EXPECT_EQ(FileOperation(FaShortFolder, P("x.txt")), dir.Path());
    EXPECT_EQ(GetLongPath(P("x.txt")), P("x.txt"));
    std::string missing = GetLongPath(P("gone\\x.txt"));
    EXPECT_EQ(missing, dir.Path() + "\\\\");
}

// Names are converted between the ANSI code page in the program and UTF-8 on disk; the content of
// a file is not. The name has 15 bytes in the program and 25 on disk, as its ten Cyrillic letters
// take two bytes each in UTF-8.
TEST_F(FileServices, CyrillicNamesSurviveTheRoundTrip) {
    const std::string name = AnsiText("Книга Ёжика.txt");
    ASSERT_EQ(name.size(), 15u);  // one byte per letter in the ANSI code page
    EXPECT_EQ(static_cast<unsigned char>(name[0]), 0xCA);
    Write(name, AnsiText("Привет"));
    auto entries = winapi::FindEntries(dir.Fs(), "*.txt");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Книга Ёжика.txt");  // UTF-8 on disk
    EXPECT_EQ(FromFsPath(entries[0].name), name);
    EXPECT_EQ(ReadWholeFile(P(name)), "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(ToFsPath(P(name)), dir.Fs() + "/Книга Ёжика.txt");
}

// A name on disk with letters that the ANSI code page lacks (Polish, Czech,
// Spanish, German in UTF-8), or with what reads as such a letter's
// reference, comes back as a program path that names the same file, for
// reading, for size and for a file made under that name.
TEST_F(FileServices, NamesOfEveryLanguageNameTheirFiles) {
    // The fifth name contains "&#322;" as plain characters. If the way back decoded it into the
    // letter, the path would point to another file, so such a name must survive just like one with
    // the real letter.
    const char* names[] = {"ksi\u0119ga \u0105\u0119.txt",
                           "P\u0159\u00EDb\u011Bh.txt",
                           "El se\u00F1or.txt",
                           "Gr\u00FC\u00DFe.txt",
                           "Kapitan &#322; and &#38; and &amp;.txt",
                           "Tom & Jerry.txt"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        {
            std::ofstream out(dir.Fs() + "/" + name, std::ios::binary);
            // Each file holds its own name, so reading it back proves that the path led to this
            // file and not to another of the list.
            out << name;
        }
        const auto entries = winapi::FindEntries(dir.Fs(), name);
        ASSERT_EQ(entries.size(), 1u);
        const std::string path = JoinPath(dir.Path(), FromFsPath(entries[0].name));
        EXPECT_EQ(ToFsPath(path), dir.Fs() + "/" + name);
        EXPECT_EQ(ReadWholeFile(path), name);
        EXPECT_EQ(FileLength(path), static_cast<int64_t>(std::string(name).size()));
        const std::string copy = JoinPath(dir.Path(), "copy " + FromFsPath(name));
        ASSERT_TRUE(WriteWholeFile(copy, "x"));
        EXPECT_TRUE(std::filesystem::exists(dir.Fs() + "/copy " + name));
    }
}

// Without a log file name a message is dropped, not kept for later. The first failing MakeDir
// leaves no folder behind, so the same call fails again after StartErrorLog and then writes the
// log.
TEST_F(FileServices, ErrorLogIsLostBeforeStartUp) {
    Core().ErrorLogFile.clear();
    MakeDir(P("a\\b"));
    EXPECT_FALSE(FileExists(P(ErrorLogName)));
    StartErrorLog();
    MakeDir(P("a\\b"));
    EXPECT_TRUE(FileExists(P(ErrorLogName)));
}

}  // namespace

// What the openings take for text and what for a program or other data.
TEST(TextFileCheck, BinaryDataIsNoText) {
    std::string library =
        "\x7F"
        "ELF\x02\x01\x01";
    // The explicit length 8 is needed, since the string would otherwise end at its first zero
    // byte.
    for (int i = 0; i < 400; ++i) library += std::string("\0\0\x10\x03\0\x3E\0\x01", 8) + "lib.so";
    const std::string utf16(
        "\xFF\xFE"
        "A\0 \0b\0o\0o\0k\0 \0o\0f\0 \0w\0o\0r\0d\0s\0.\0\r\0\n\0",
        38);
    std::string utf16be = "\xFE\xFF";
    // Swaps the two bytes of each pair, starting behind the mark, to get the same text in
    // big-endian order. Nearly half of these bytes are zero, so zero bytes alone must not make
    // data binary.
    for (size_t i = 2; i < utf16.size(); i += 2) utf16be += {utf16[i + 1], utf16[i]};
    const struct {
        const char* what;
        std::string bytes;
        bool binary;
    } cases[] = {
        {"a library", library, true},
        {"Windows-1251 text", core::AnsiText("Глава первая\r\n\tТекст книги.\x0C\r\n"), false},
        {"UTF-16 text", utf16, false},
        {"UTF-16 text, big-endian", utf16be, false},
        {"UTF-16 text, big-endian without its mark", utf16be.substr(2), false},
        {"a control or two in a long text",
         std::string(150, 'w') + "\x01" + std::string(50, 'w') + "\x1B", false},
        {"many controls",
         [] {
             // Two of every six bytes are controls here, against 2 of 202 in the case before: the
             // share decides, not the mere presence. Tab, form feed and line ends do not make the
             // Windows-1251 text binary.
             std::string s;
             for (int i = 0; i < 50; ++i) s += "text\x01\x02";
             return s;
         }(),
         true},
        {"empty", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(core::LooksLikeBinary(c.bytes), c.binary) << c.what;
    EXPECT_TRUE(core::IsTextBookKind("txt"));
    EXPECT_FALSE(core::IsTextBookKind("doc"));
}
