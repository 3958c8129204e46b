// The disk searches of the program file and book file windows on temporary
// trees standing for the fixed drives, and the About window's update day.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/HeardSounds.h"
#include "core/InterfaceLanguage.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "navhelp/AboutInfo.h"
#include "navhelp/DiskSearch.h"

namespace {

using navhelp::FileSearchRequest;

// The search window's part: what it was shown, and a hook on each folder.
class SearchRecorder : public core::ISearchWindow {
  public:
    // Folders holds the folders in the order they were shown, with immediate repeats dropped;
    // Found holds the paths in the order they were reported.
    std::vector<std::string> Folders, Found;
    std::string Label;
    std::function<void(const std::string&)> OnFolder;
    void ShowSearchFolder(const std::string& f) override {
        if (Folders.empty() || Folders.back() != f) Folders.push_back(f);
        // The hook runs even when the folder was a repeat and not recorded. The test for a target
        // is needed because calling an empty std::function throws.
        if (OnFolder) OnFolder(f);
    }
    void AddFound(const std::string& p) override { Found.push_back(p); }
    int32_t FoundCount() const override { return static_cast<int32_t>(Found.size()); }
    void SetInfoLabel(const std::string& t) override { Label = t; }
    // Compares whole strings, so the caller must give the folder in the form the search shows it,
    // with its trailing backslash.
    bool Shown(const std::string& folder) const {
        for (const std::string& f : Folders)
            if (f == folder) return true;
        return false;
    }
};

// Builds three folder trees that stand for three drives and replaces the message box and the sound
// player with recorders. A test can then check the result, the folders visited, the questions
// asked and the sounds played.
class DiskSearches : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings and search state are shared by the whole process, so they are reset before each
        // test as well as after it.
        core::ResetFolderSearch();
        core::ResetSettings();
        navhelp::ResetDiskSearch();
        core::SetMsgBoxHost(&box);
        // Has to come after ResetSettings. With sounds on, the tests can tell a silent outcome
        // from one that plays something.
        core::Settings().WinPlaySounds = 1;
        // Parents stand before their children, so each folder is made inside one that already
        // exists.
        for (const char* d : {"d1", "d1\\a", "d1\\a\\deep", "d2", "d2\\b", "d2\\c", "d3",
                              "d3\\tools", "d3\\tools\\x"})
            core::MakeDir(dir / d);
        core::WriteWholeFile(dir / "d1\\a\\war and peace.txt", "w");
        core::WriteWholeFile(dir / "d2\\c\\warlords.fb2", "w");
        core::WriteWholeFile(dir / "d2\\c\\the war.txt", "w");
        core::WriteWholeFile(dir / "d3\\tools\\x\\HiDownloader.exe", "p");
        // Gives the search its drives, in the order the tests rely on. The lambda captures the
        // fixture, so it must not be called once the test object is gone.
        core::FolderSearch().FixedDriveList = [this] {
            return std::vector<std::string>{dir / "d1", dir / "d2", dir / "d3"};
        };
    }
    void TearDown() override {
        // The host is a pointer to the fixture's own box, so it is taken away before that member
        // is destroyed.
        core::SetMsgBoxHost(nullptr);
        core::ResetFolderSearch();
        core::ResetSettings();
    }
    // A drive's root in the form handed to ShowSearchFolder, for comparing inside the OnFolder
    // hooks.
    std::string Root(const char* d) { return core::AddTrailingBackslash(dir / d); }

    core::TempProgramFolder dir;
    core::ScriptedMsgBox box;
    // Declared before the player that fills it, so it is constructed first and destroyed last.
    std::vector<std::string> sounds;
    // The file name of each sound played.
    core::PlayedSounds played{[this](const std::string& file) {
        // Keeps the bare file name, so that expectations do not depend on the folder the sounds
        // are played from.
        sounds.push_back(core::FileOperation(core::FaFileName, file));
        return true;
    }};
    SearchRecorder window;
};

TEST_F(DiskSearches, ProgramFileOnTheThirdDrive) {
    const std::string result =
        navhelp::SearchFileInRoots("hidownloader.exe", navhelp::AllHardDrives, window);
    // Stored spelling; the first two drives searched to their ends.
    EXPECT_EQ(result, dir / "d3\\tools\\x\\HiDownloader.exe");
    for (const char* f : {"d1\\a\\deep\\", "d2\\b\\", "d2\\c\\", "d3\\tools\\x\\"})
        EXPECT_TRUE(window.Shown(dir / f)) << f;
    // FoundFilePath is also where a stop is signalled, so after a finished search it must be empty
    // again; the hit itself comes back as the return value.
    EXPECT_EQ(core::FolderSearch().FoundFilePath, "");
    EXPECT_EQ(navhelp::DiskSearch().LastSearchLocation, navhelp::AllHardDrives);

    // A name differing in letter case only: no question, the message and
    // the path accepted.
    const FileSearchRequest asked{"hidownloader.exe", "hidownloader.exe", "all hard drives", "",
                                  ""};
    EXPECT_EQ(navhelp::ReportFileSearch(result, "hidownloader.exe", asked), result);
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0], "file found at\r\n" + result + "\r\npress \"ok\" to continue");
    EXPECT_EQ(sounds, std::vector<std::string>{"FileDownloaded.wav"});
}

TEST_F(DiskSearches, AnotherTypedNameIsAskedAbout) {
    const std::string result = navhelp::SearchFileInRoots("HiDownloader.exe", dir / "d3", window);
    const FileSearchRequest typed{"HiDownloader.exe", "hidown.exe", "", "", ""};
    // Refusing gives an empty path after a single box, the question.
    box.Answers = {{"yes", 0}};  // the first button: "no"
    EXPECT_EQ(navhelp::ReportFileSearch(result, "HiDownloader.exe", typed), "");
    ASSERT_EQ(box.Messages.size(), 1u);
    EXPECT_EQ(box.Messages[0],
              "found filename does not coincide with the original one\r\nWant to proceed?");
    EXPECT_EQ(box.Shown[0].FirstButton, "no");
    box.Answers = {{"no", 0}};
    // Clears what the first call recorded, so that the two messages counted below belong to the
    // second call alone: the question and one more after consent.
    box.Shown.clear();
    box.Messages.clear();
    EXPECT_EQ(navhelp::ReportFileSearch(result, "HiDownloader.exe", typed), result);
    EXPECT_EQ(box.Messages.size(), 2u);
}

TEST_F(DiskSearches, StopDuringTheSecondDrive) {
    // Presses stop from inside the search: when the second drive's root is shown, the cancel mark
    // is written into the shared FoundFilePath, which the running search looks at.
    window.OnFolder = [&](const std::string& f) {
        if (f == Root("d2")) core::FolderSearch().FoundFilePath = core::FileSearchCanceled;
    };
    const std::string result =
        navhelp::SearchFileInRoots("HiDownloader.exe", navhelp::AllHardDrives, window);
    // The cancel mark itself is the return value, which keeps a stop apart from the empty string
    // of a search that found nothing. ReportFileSearch then turns it into an empty path with no
    // sound and no box.
    EXPECT_EQ(result, core::FileSearchCanceled);
    EXPECT_FALSE(window.Shown(Root("d3")));
    EXPECT_EQ(navhelp::ReportFileSearch(result, "HiDownloader.exe", {}), "");
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(box.Messages.empty());
}

TEST_F(DiskSearches, NotFoundGivesTheSoundAndTheNote) {
    // Carries the note in both languages, Russian before English; RusHelp decides which one is
    // added under the message.
    const FileSearchRequest r{"none.exe", "none.exe", "", "скачать с сайта",
                              "get it from the site"};
    // A folder that does not exist and an empty location give the same empty result as a search
    // without a match, not an error.
    for (const char* location : {"all hard drives", "\\no\\such\\folder", ""})
        EXPECT_EQ(navhelp::SearchFileInRoots("none.exe", location, window), "") << location;
    EXPECT_EQ(navhelp::ReportFileSearch("", "none.exe", r), "");
    core::Settings().RusHelp = 1;
    EXPECT_EQ(navhelp::ReportFileSearch("", "none.exe", r), "");
    ASSERT_EQ(box.Messages.size(), 2u);
    EXPECT_EQ(box.Messages[0], "none.exe not found\r\nget it from the site");
    EXPECT_EQ(box.Messages[1], "none.exe не найден\r\nскачать с сайта");
    EXPECT_EQ(sounds, (std::vector<std::string>{"DownloadError.wav", "DownloadError.wav"}));
}

TEST_F(DiskSearches, BookMasksRootsAndStop) {
    // A star is appended only when the text has none. "war" becomes "war*", while a star at the
    // start or in the middle leaves the mask as typed.
    EXPECT_EQ(navhelp::BookSearchMask("war"), "war*");
    EXPECT_EQ(navhelp::BookSearchMask("*war"), "*war");
    EXPECT_EQ(navhelp::BookSearchMask("w*r"), "w*r");
    // Without a leading star the name must begin with the text, so "the war.txt" in the second
    // tree is passed over.
    navhelp::SearchBooksInRoots("war*", navhelp::AllHardDrives, window);
    EXPECT_EQ(window.Found, (std::vector<std::string>{dir / "d1\\a\\war and peace.txt",
                                                      dir / "d2\\c\\warlords.fb2"}));
    EXPECT_EQ(window.Label, "found: 2");

    // A recorder of its own, since window still holds the two finds of the search above.
    SearchRecorder stopped;
    stopped.OnFolder = [&](const std::string& f) {
        if (f == Root("d2")) core::FolderSearch().FoundFilePath = core::FileSearchCanceled;
    };
    navhelp::SearchBooksInRoots("*war*", navhelp::AllHardDrives, stopped);
    // The mask "*war*" also fits both files under d2\c, but the stop at the root of d2 comes
    // before them. What was found earlier is kept.
    EXPECT_EQ(stopped.Found, std::vector<std::string>{dir / "d1\\a\\war and peace.txt"});
    EXPECT_FALSE(stopped.Shown(Root("d3")));

    SearchRecorder onFile;
    // A file given as the root is not a folder to search, so even the mask "*" finds nothing, not
    // the file itself.
    navhelp::SearchBooksInRoots("*", dir / "d2\\c\\warlords.fb2", onFile);
    EXPECT_TRUE(onFile.Found.empty());
    // The choice of all drives is not a folder and is kept as an empty string; a real folder is
    // kept unchanged.
    EXPECT_EQ(navhelp::BookSearchFolderToKeep(navhelp::AllHardDrives), "");
    EXPECT_EQ(navhelp::BookSearchFolderToKeep(dir / "d2"), dir / "d2");
}

// A shell script takes the place of the editor and logs its working folder and then each argument
// in square brackets on a line of its own. A book path split at its spaces would therefore show up
// as a cut second argument.
TEST_F(DiskSearches, EditStartsFormshifterWithTwoArguments) {
    const std::string log = core::ToFsPath(dir / "args.log");
    const std::string program = core::ToFsPath(dir / "Formshifter");
    // The stream is a temporary, so the script is written and closed when the statement ends,
    // before it is made executable and started. The script writes to a .tmp file and renames it at
    // the end, so that the log appears complete or not at all.
    std::ofstream(program) << "#!/bin/sh\npwd > \"" << log
                           << ".tmp\"\nfor a in \"$@\"; do echo \"[$a]\"; "
                           << "done >> \"" << log << ".tmp\"\nmv \"" << log << ".tmp\" \"" << log
                           << "\"\n";
    ::chmod(program.c_str(), 0755);
    const std::string book = dir / "d1\\a\\war and peace.txt";
    ASSERT_TRUE(navhelp::EditBookInFormshifter(book));
    // The script runs as a separate process, so its log is polled for, up to 20 seconds. The
    // steady clock keeps this limit unaffected by changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(log);
    std::string folder, first, second;
    std::getline(in, folder);
    std::getline(in, first);
    std::getline(in, second);
    // The editor must start in the program folder, not in the folder of the book.
    EXPECT_EQ(folder, dir.Fs());
    EXPECT_EQ(first, "[-r]");
    EXPECT_EQ(second, "[" + core::ToFsPath(book) + "]");
    EXPECT_FALSE(navhelp::EditBookInFormshifter(dir / "missing.txt"));
}

TEST(AboutInfo, UpdateDayIsTheUtcDay) {
    core::TempProgramFolder dir;
    const char* oldZone = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may not stay valid once setenv changes
    // the variable. Later oldZone serves only to tell whether TZ was set at all.
    const std::string saved = oldZone ? oldZone : "";
    ::setenv("TZ", "EET-3", 1);
    ::tzset();
    core::WriteWholeFile(navhelp::ProgramFilePath(), "program");
    std::tm local{};
    // Months count from 0, so 2 is March, and tm_isdst of -1 leaves daylight saving to mktime. In
    // a POSIX zone string the sign is reversed, so EET-3 is three hours ahead of UTC.
    local.tm_year = 2026 - 1900, local.tm_mon = 2, local.tm_mday = 5, local.tm_hour = 0;
    local.tm_min = 30, local.tm_isdst = -1;
    // Reads the fields in the zone set above, so it must follow tzset. Half past midnight local
    // time is 21:30 UTC on the day before, and that earlier day is the one expected; a local
    // reading would show the fifth.
    const std::time_t when = std::mktime(&local);
    std::filesystem::last_write_time(core::ToFsPath(navhelp::ProgramFilePath()),
                                     std::filesystem::file_time_type::clock::from_sys(
                                         std::chrono::system_clock::from_time_t(when)));
    EXPECT_EQ(navhelp::AboutUpdateLine(navhelp::ProgramFilePath()), "last update: 04.03.2026");
    // For a file that does not exist the label stays and the day is left out.
    EXPECT_EQ(navhelp::AboutUpdateLine(dir / "none"), "last update:");
    if (oldZone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
