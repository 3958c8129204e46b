/*
 * Carries one make or test of the iLiad book from the window to the road that writes the file, and
 * gives the roads their common steps. MakeILiadBook clears the work folder and the remembered
 * paths, reads the window into the settings and then chooses a road, in that order because the
 * choice looks at the settings and not at the controls. A road usually asks for the output path,
 * frees it, reads the book text and reports success. The road table and the service slots are
 * statics handed out by reference, so a replaced entry holds for later calls.
 */
#include "iliad/IliadOutput.h"

#include "core/BookReplace.h"
#include "core/CoreState.h"
#include "core/ExportRun.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "iliad/IliadMessages.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadState.h"
#include "mainwin/EbookMakers.h"
#include "pictures/PictureUtilities.h"

namespace iliad {
namespace {

constexpr int32_t TestCutPosition = 10000;
constexpr int32_t MaxOutputNameLength = 100;

// Refusals in English only, in the system's plain box.
void Refuse(const std::string& message) {
    core::MsgInfo(message);
}

// The road of the settings' type and printer; null when there is none.
const IliadRoad* ChooseRoad() {
    // Type and printer are compared as exact text, letter case included. The printer matters for
    // "pdf" alone; the other two types return before it is looked at.
    const core::SettingsState& s = core::Settings();
    const IliadRoadTable& roads = IliadRoads();
    if (s.IliadFileType == "html") return &roads.Html;
    if (s.IliadFileType == "txt") return &roads.Txt;
    if (s.IliadFileType != "pdf") return nullptr;
    // The pointers lead into the static road table, not into this local array, so the one returned
    // outlives the call.
    const std::pair<const char*, const IliadRoad*> printers[] = {
        {"PDFCreator", &roads.PdfCreator},
        {"Open Dozevi", &roads.OpenDozevi},
        {"user: MS Word", &roads.UserWord},
        {"user: Open Dozevi", &roads.UserOpenDozevi}};
    for (const auto& [name, road] : printers)
        if (s.IliadPdfPrinter == name) return road;
    return nullptr;
}

// The work folder is emptied and made anew, while the output folder is just created if need be and
// keeps its earlier books. Clearing the four paths keeps a road that fails from leaving the
// previous run's file looking like its own.
void PrepareFolders() {
    const std::string& tmpOut = core::Globals().TmpOutFolder;
    core::FileOperation(core::FaDeleteFolderTree, tmpOut);
    core::MakeDir(tmpOut);
    core::MakeDir(core::Settings().ILiadOutputFolder);
    IliadOutputState& state = IliadOutput();
    state.IliadLastOutputFile.clear();
    state.IliadPdfOutputPath.clear();
    state.IliadHtmlOutputPath.clear();
    state.IliadTxtOutputPath.clear();
}

// Also called before the message boxes below, so that no busy text stands behind a box waiting for
// an answer.
void ResetStatus() {
    core::ShowStatusDone("", true, true);
}

}  // namespace

namespace {
// The roads this program makes itself; the PDF roads wait for theirs.
IliadRoadTable BuiltRoads() {
    IliadRoadTable roads;
    roads.Txt = &MakeILiadTxt;
    roads.Html = &MakeILiadHtml;
    roads.OpenDozevi = &MakeILiadPdfWithOpenDozevi;
    roads.UserOpenDozevi = &MakeILiadPdfWithUserOpenDozevi;
    roads.PdfCreator = &MakeILiadPdfWithPdfCreator;
    roads.UserWord = &MakeILiadPdfWithUserWord;
    return roads;
}
}  // namespace

IliadRoadTable& IliadRoads() {
    static IliadRoadTable roads = BuiltRoads();
    return roads;
}

// Puts the built-in roads back into the same table object, so references taken earlier stay valid.
void ResetIliadRoads() {
    IliadRoads() = BuiltRoads();
}

void MakeILiadBook(IliadControls& controls, bool test) {
    // The run is held by this object until the function returns, so the whole road works under it;
    // it must stay a named variable, as a temporary would end at once.
    const core::ExportRun run;
    if (!run.Held()) return;
    PrepareFolders();
    // Stays off unless ReportIliadSuccess turns it on again, so a failed or refused make offers no
    // file to show.
    controls["ShowFileB"].Enabled = false;
    ReadIliadWindowSettings(controls, true);
    const IliadRoad* road = ChooseRoad();
    // Two cases end here: a null pointer for an unknown type or printer, and an entry that exists
    // but holds no function. Calling an empty std::function would throw.
    if (road == nullptr || !*road) {
        const bool pdf = core::Settings().IliadFileType == "pdf";
        Refuse(pdf ? "not supported pdf printer" : "not supported book format");
        return;
    }
    (*road)(controls, test);
    ResetStatus();
}

std::string IliadOutputPath(const IliadControls& controls, const std::string& extension) {
    // The controls are const, so the box is looked up with find; a missing box counts as an empty
    // name.
    const auto box = controls.find("FileSavedB");
    const std::string typed = box == controls.end() ? "" : core::TrimBlanks(box->second.Text);
    std::string name = core::FileOperation(core::FaFileNameNoExtension, typed);
    int32_t maxLength = MaxOutputNameLength;
    core::MakeValidFileName(name, false, maxLength);
    // The extension is added after the name was shortened, so a name of 100 characters becomes 104
    // with ".pdf".
    return core::JoinPath(core::Settings().ILiadOutputFolder, name + extension);
}

bool FreeIliadOutputFile(std::string& path) {
    // A book there already stays unless the person says otherwise.
    path = core::PathToWriteBook(path);
    // An empty path means the person kept the old book. Otherwise the path may have changed, so
    // callers must read it again after this call, as MakeILiadHtml does.
    if (path.empty()) return false;
    core::FileOperation(core::FaDeleteFiles, path);
    // A folder of the same name blocks the file just as a file that could not be deleted does, and
    // both lead to the in-use message.
    if (!core::FileExists(path) && !core::FolderExists(path)) return true;
    ShowFileInUseMessage(path);
    return false;
}

std::string ReadIliadBookText(bool test) {
    std::string text = core::ReadWholeFile(core::CurrentBookFile());
    // The cut is made in the string that was read; the book file keeps its full text.
    if (test) editops::BalanceSpansAtEnd(text, TestCutPosition);
    return text;
}

void ReportIliadSuccess(IliadControls& controls, const std::string& path) {
    IliadOutput().IliadLastOutputFile = path;
    pictures::TellLeftOutPictures(path);
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
    controls["FileSavedL"].Text = "file has been saved as";
    // The box now shows the full path. The next make reads the same box, and IliadOutputPath
    // strips the folder and extension again, so the name does not grow from run to run.
    controls["FileSavedB"].Text = path;
    controls["ShowFileB"].Enabled = true;
    if (controls["ShowPreviewB"].Value == 1) Hooks().OpenFile(path);
}

float MillimetersToPixels(float mm) {
    return static_cast<float>(mm * 3.78);
}

// A point is 1/72 inch, so the factor is 72 / 25.4: 100 mm gives about 283.46 points.
float MillimetersToPoints(float mm) {
    return static_cast<float>(mm * 2.8346);
}

void ShowFootnotesImpossibleMessage() {
    ResetStatus();
    // The literal is split after the escapes because "a" is a hex digit and would be read as part
    // of the last one. The first letter is those two bytes, so a search for a plain "Cannot" does
    // not find this text.
    const std::string english =
        "\xD0\xA1"
        "annot make footnotes automatically.\r\nMark a note block by hands:\r\n\r\n"
        "- double-click on the first note;\r\n- Shift+click on the last note;\r\n"
        "- Format -> mark note block;\r\n- save file.\r\n\r\n"
        "To see all the notes: Edit -> notes and links -> show: all notes";
    const std::string russian =
        "Автоматическое преобразование сносок невозможно.\r\nОтметьте блок сносок вручную:\r\n\r\n"
        "- двойной клик на первую сноску;\r\n- Shift+клик на последнюю сноску;\r\n"
        "- Format -> mark note block;\r\n- сохраните файл.\r\n\r\n"
        "Просмотр списка ссылок: Edit -> notes and links -> show: all notes";
    core::MsgInfo(core::Msg(english, russian), "", "left");
}

void ShowFileInUseMessage(const std::string& path) {
    ResetStatus();
    core::MsgInfo(core::Utf8Text(core::ShownPath(path)) +
                  core::Msg("\r\nis in use by some program\r\nchoose another file name in \"save "
                            "file as\" box",
                            "\r\nоткрыт в другой программе\r\nвыберите другое имя файла в боксе "
                            "\"save file as\""));
}

void CleanIliadOutputFolders() {
    // Copies, so the folders deleted are the ones the question named, even if the settings change
    // while the box is open.
    const std::string chosen = core::Settings().ILiadOutputFolder;
    const std::string standard = core::Globals().OutFolderILiad;
    core::MsgAsk(core::Msg("Delete these folders with all they hold?\r\n",
                           "Удалить эти папки со всем содержимым?\r\n") +
                     core::Utf8Text(core::ShownPath(standard)) +
                     (chosen == standard ? "" : "\r\n" + core::Utf8Text(core::ShownPath(chosen))),
                 "", Msg(MsgId::Yes), Msg(MsgId::No));
    // The answer is compared with the fixed word "yes", not with the translated button caption;
    // with another answer nothing is deleted.
    if (core::MsgBoxResult().MsgBoxAnswer == "yes") mainwin::CleanOutputFolders(chosen, standard);
}

void ShowIliadHelpMissing(const std::string& page, const std::string& caption) {
    core::MsgInfo(
        core::Msg("The help page is not available:\r\n", "Страница справки недоступна:\r\n") + page,
        caption);
}

// Built on the first call, so the registration below already finds its slots during static
// initialisation.
IliadServices& IliadSlots() {
    static IliadServices services;
    return services;
}

[[maybe_unused]] const bool IliadSlotsListed = core::ListSlotsAtStart(&IliadSlots);

}  // namespace iliad
