// The program's real start-up, with its real main window: after it every
// service slot is bound, has a stand-in that does the work, or waits in the
// list below for a folder (or a routine) not built yet. The list of every slot
// is the slot registry; a slot declared anywhere in the sources is in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "apps/Foliocrafter/start/ProgramStart.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/PassedIn.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "core/forms/MainFrame.h"
#include "mainwin/BookEvents.h"
#include "mainwin/MainState.h"
#include "mainwin/MakerWindows.h"
#include "mainwin/OpenBook.h"
#include "mainwin/forms/Form1.h"
#include "multibook/OutputTypes.h"
#include "platform/webview/WebViewSurface.h"
#include "platform/webview/tests/WxTestEnvironment.h"
#include "readview/forms/BookScreenControls.h"

namespace {

const auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment());

// The slots that wait for their folder. A folder that exists already may keep
// a slot waiting only with the reason (its routine is not written yet). Each
// change that builds a folder binds its slots and shortens this list.
struct Waiting {
    const char* Folder;
    const char* Why;  // only for a folder that exists
};
const std::map<std::string, Waiting>& WaitingSlots() {
    static const std::map<std::string, Waiting> list = {
        {"LiveDocumentHooks.ReadDropPointMetrics",
         {"mainwin", "picture drops go through the view, not through these figures, so far"}},
        {"TextServices.BrowserAppVersion", {"mainwin", "the web view gives no version text yet"}},
        // The export windows take a cover from the editor while they are open.
        {"CoverTakers.Rocket", {"rocket", "bound while the Rocket export window is open"}},
        {"CoverTakers.Lit", {"palmlit", "bound while the LIT export window is open"}},
        {"CoverTakers.Palm", {"palmlit", "bound while the Palm export window is open"}},
        {"CoverTakers.Hiebook", {"devwriters", "bound while the Hiebook export window is open"}},
        {"CoverTakers.Franklin", {"devwriters", "bound while the Franklin export window is open"}},
        {"CoverTakers.Imp", {"devwriters", "bound while the IMP export window is open"}},
        {"CoverTakers.BookImg", {"bookimage", "bound while the Book Image dialog is open"}},
        {"CoverTakers.Fb2", {"fb2", "bound while the fb2 export window is open"}},
    };
    return list;
}

bool FolderExists(const std::string& folder) {
    return std::filesystem::is_directory(std::filesystem::path(FC_SOURCE_ROOT) / folder);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The companion programs bind their own slots at their own start.
bool OfACompanionProgram(const std::string& relative) {
    for (const char* folder :
         {"kyr/", "shelfscope/", "leafsprout/", "tomeaudit/", "formshifter/", "quirejoin/",
          "pagestrewer/", "apps/Kyr/", "apps/Shelfscope/", "apps/Leafsprout/", "apps/Tomeaudit/",
          "apps/Formshifter/", "apps/Quirejoin/", "apps/Pagestrewer/"})
        if (relative.rfind(folder, 0) == 0) return true;
    return false;
}

// An interface's own body names its call as a slot does ("IFoo.Call",
// "folder"), on the line of its NotPassedIn; it declares no slot.
bool InAnInterfacesOwnBody(const std::string& text, size_t at) {
    const size_t line = text.rfind('\n', at);
    const size_t from = line == std::string::npos ? 0 : line + 1;
    return text.substr(from, at - from).find("NotPassedIn") != std::string::npos;
}

// The names of the slots declared in the program's sources (tests left out):
// a slot's name and folder open its declaration.
std::map<std::string, std::string> DeclaredSlots() {
    static const std::regex declaration(R"re([{(]\s*"([A-Z]\w*\.\w+)",\s*"([\w/]+)")re");
    std::map<std::string, std::string> found;
    const std::filesystem::path root(FC_SOURCE_ROOT);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path& path = entry.path();
        const std::string relative = path.lexically_relative(root).generic_string();
        if (relative.rfind("build", 0) == 0 || relative.find("/tests/") != std::string::npos ||
            relative.rfind(".", 0) == 0 || OfACompanionProgram(relative))
            continue;
        if (path.extension() != ".h" && path.extension() != ".cpp") continue;
        const std::string text = ReadFile(path);
        if (text.find("ServiceSlot<") == std::string::npos) continue;
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it)
            if (!InAnInterfacesOwnBody(text, it->position())) found[(*it)[1]] = relative;
    }
    return found;
}

std::set<std::string> RegisteredSlots() {
    std::set<std::string> names;
    for (const core::ServiceSlotBase* slot : core::ServiceSlots()) names.insert(slot->Name());
    return names;
}

TEST(Wiring, EverySlotOfTheSourcesIsInTheRegistry) {
    const std::set<std::string> registered = RegisteredSlots();
    const std::map<std::string, std::string> declared = DeclaredSlots();
    ASSERT_FALSE(declared.empty());
    RecordProperty("slots", static_cast<int>(registered.size()));
    for (const auto& [name, file] : declared)
        EXPECT_TRUE(registered.count(name))
            << name << " (" << file << ") is not in the slot registry: list its record at start";
    for (const auto& [name, waiting] : WaitingSlots())
        EXPECT_TRUE(registered.count(name)) << name << " waits but is no slot (any more)";
}

class RealStart : public ::testing::Test {
  protected:
    void SetUp() override {
        mainwin::ResetMainWin();
        core::ResetForm1();
        core::ResetGlobals();
        core::ResetSettings();
        core::ResetInstances();
        const std::string book = core::ToFsPath(folder / "night.html0");
        core::WriteWholeFile(folder / "night.html0",
                             "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                             "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>");
        form = mainwin::StartFoliocrafter({folder.Fs(), {book}});
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(
            webview::WebViewSurface::PumpUntil([&] { return form->ReadyCount() >= 1; }, 10000));
    }
    void TearDown() override {
        if (form) form->Close(true);
        webview::WebViewSurface::PumpUntil([] { return false; }, 150);
        core::Instances().Release();
        core::ResetInstances();
    }

    core::TempProgramFolder folder;
    mainwin::Form1* form = nullptr;
};

// A slot the start-up leaves without its routine: one whose stand-in does
// nothing, or one without stand-in.
bool LeftWithout(const core::ServiceSlotBase& slot) {
    return !slot.IsBound() && (!slot.HasStandIn() || slot.StandInDoesNothing());
}

TEST_F(RealStart, BindsEverySlotOfTheBuiltFolders) {
    for (const core::ServiceSlotBase* slot : core::ServiceSlots()) {
        const auto it = WaitingSlots().find(slot->Name());
        if (!LeftWithout(*slot)) {
            EXPECT_TRUE(it == WaitingSlots().end())
                << slot->Name() << " is served now: take it off the waiting list";
            continue;
        }
        if (it == WaitingSlots().end()) {
            ADD_FAILURE() << slot->Name() << " (filled by " << slot->Folder()
                          << ") is left without its routine after the start-up";
            continue;
        }
        EXPECT_EQ(it->second.Folder, std::string(slot->Folder())) << slot->Name();
        if (FolderExists(slot->Folder())) {
            EXPECT_NE(it->second.Why, nullptr)
                << slot->Name() << ": its folder " << slot->Folder() << " exists; bind it";
        }
    }
}

// Every interface a lower folder hands its work through has its implementer
// after the start-up; one left out would turn its calls into error-log lines.
TEST_F(RealStart, PassesInAnImplementerOfEveryInterface) {
    for (const core::PassedInBase* holder : core::PassedInInterfaces())
        EXPECT_TRUE(holder->IsPassedIn())
            << holder->Name() << " (implemented in " << holder->Folder()
            << ") has nothing passed in after the start-up";
}

// The opening reaches an importer for every extension it takes; the formats
// other folders convert come from the import service the start-up passes in.
TEST_F(RealStart, PassesInTheImporterOfEveryOpenedFormat) {
    core::IImportService* imports = mainwin::BoundImportService();
    ASSERT_NE(imports, nullptr);
    std::istringstream list(mainwin::InputExtensionList);
    for (std::string extension; std::getline(list, extension, ';');) {
        EXPECT_NE(mainwin::ImporterFor(extension), nullptr) << extension;
        if (extension != "html0" && extension != "cit") {
            EXPECT_NE(imports->ImporterFor(extension), nullptr) << extension;
        }
    }
}

// The book view's events end in the sinks the start-up passes in; one left
// out would turn the mouse and the keys of its part into error-log lines.
TEST_F(RealStart, PassesInEverySinkOfTheBookViewsEvents) {
    EXPECT_NE(mainwin::BoundBookEditing(), nullptr);
    EXPECT_NE(mainwin::BoundBookCorrector(), nullptr);
    EXPECT_NE(mainwin::BoundBookReading(), nullptr);
    EXPECT_NE(mainwin::BoundBookWindows(), nullptr);
}

// The feature windows reach the main window as core::MainFrame: the reading
// view is handed it at start-up, and a window it owns finds it as its parent
// (one that did not would leave out its steps on the book view unseen).
TEST_F(RealStart, HandsTheMainWindowToTheFeatureWindows) {
    EXPECT_EQ(core::MainFrameOf(form), static_cast<core::MainFrame*>(form));
    readview::BookScreenControls* screen = readview::CurrentBookScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(&screen->Form(), static_cast<wxFrame*>(form));
}

// A MultiBook job of any output type is made unattended.
TEST_F(RealStart, EveryJobOutputTypeHasItsBatchMaker) {
    for (const std::string& type : multibook::OutputTypeNames()) {
        mainwin::MakerKind kind{};
        ASSERT_TRUE(multibook::OutputKindForType(type, kind)) << type;
        EXPECT_NE(mainwin::MakerBatchEntryFor(kind), nullptr) << type;
    }
}

TEST_F(RealStart, WritesNoEmptySlotToTheUsersLog) {
    const std::string log = core::Core().ErrorLogFile;
    ASSERT_FALSE(log.empty());
    const std::string text = core::ReadWholeFile(log);
    EXPECT_EQ(text.find("service not bound"), std::string::npos) << text;
}

}  // namespace
