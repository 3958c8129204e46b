/*
 * Produces the pages shown around the book, reports outcomes to the window, filters navigation and
 * reads the book's text out of the view. A page is shown by writing its HTML to a file named in
 * Kyr() and then sending the browser or the preview window to that file. The functions ending in
 * InEditor, and the loader beside them, work on the View and Window registered in Kyr().Editor and
 * go through one check that both are there. Cleaning up removes the page files as well, which does
 * no harm to later pages, since each is written again before it is shown.
 */
#include "kyr/EditorPages.h"

#include <filesystem>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "kyr/BookFile.h"
#include "kyr/CaretNodes.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "textlib/CodePageConversions.h"

namespace kyr {

namespace {

const char* const BlankPage = "<HTML><BODY></BODY></HTML>";

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// An empty status still clears the message, while an empty caption leaves the old one and an empty
// sound name plays nothing.
void ReportStatus(EditorWindow& window, const std::string& caption, const std::string& status,
                  const std::string& soundFile) {
    window.SetMessage(status);
    for (int panel = 1; panel <= 3; ++panel) window.SetStatusPanel(panel, "");
    if (!caption.empty()) window.SetCaption(caption);
    if (!soundFile.empty()) PlaySoundFile(soundFile, false);
}

// In preview mode the browser, the window and the status text are not used. Silent drops the whole
// report, but the page is still shown.
void ShowBlankPage(html::Browser& browser, EditorWindow& window, const std::string& caption,
                   const std::string& status, const std::string& soundFile, bool preview,
                   bool silent) {
    if (preview) {
        ShowPreviewBlankPage(caption, soundFile, silent);
        return;
    }
    if (!silent) ReportStatus(window, caption, status, soundFile);
    core::WriteWholeFile(Kyr().EmptyPageFile, BlankPage);
    browser.Navigate(Kyr().EmptyPageFile);
}

// Silent suppresses the sound and also hands the preview an empty caption.
void ShowPreviewBlankPage(const std::string& caption, const std::string& soundFile, bool silent) {
    if (!silent && !soundFile.empty()) PlaySoundFile(soundFile, false);
    core::WriteWholeFile(Kyr().SampleEmptyFile, BlankPage);
    KyrWindows()->ShowInPreview(silent ? std::string() : caption, Kyr().SampleEmptyFile);
}

std::string WelcomePage() {
    // The charset declared here has to match the bytes that line() appends below; changing one
    // without the other garbles the Russian text.
    std::string page = "<HTML><meta content=" + Quoted("text/html; charset=windows-1251") +
                       " http-equiv=" + Quoted("Content-Type") + ">";
    page += "<BODY STYLE=" +
            Quoted(
                "font-family: Tahoma; font-size:10pt; font-weight:bold; color:blue; "
                "margin-top:60px; margin-left:2px; margin-right:2px") +
            ">" + CrLf;
    page += "<H2 align=center><FONT STYLE=" + Quoted("font-size:18pt; color:black") +
            ">Kyr</FONT></H2>";
    // In the interface language, as the page's code page writes it.
    auto line = [](const char* english, const char* russian) {
        return core::AnsiText(core::Msg(english, russian));
    };
    page += "<DIV align=center><FONT STYLE=" + Quoted("font-size:11pt; color:black") + ">" +
            line("A program for editing and validating books in the Vuvider Book format",
                 "Программа для редактирования и валидации книг в формате Vuvider Book") +
            "</FONT></DIV><BR>";
    page += "<DIV align=center>" +
            line("If you know the program, load a file and start working",
                 "Если Вы знакомы с программой - загружайте файл и начинайте работать") +
            "</DIV><BR>";
    page += "<DIV align=center>" +
            line(
                "If not, press F3, load the files in the order of their numbers and follow the "
                "instructions in red",
                "Если не знакомы - нажимайте F3, загружайте файлы в порядке их "
                "нумерации и следуйте инструкциям красного цвета") +
            "</DIV>";
    return page + "</BODY></HTML>";
}

void ShowWelcomePage(html::Browser& browser) {
    core::WriteWholeFile(Kyr().WelcomeFile, WelcomePage());
    browser.Navigate(Kyr().WelcomeFile);
}

// Paths that are not set yet are skipped. The folder is removed with an error code, so a file that
// cannot be deleted raises no exception and the pages after it are still dealt with. The folder
// can only be made again at the end, after the removal.
void DeleteTemporaryFiles(bool recreate) {
    const KyrState& k = Kyr();
    if (!k.CurrentViewFile.empty()) core::FileOperation(core::FaDeleteFiles, k.CurrentViewFile);
    std::error_code ec;
    std::filesystem::remove_all(core::ToFsPath(k.TempFolder), ec);
    for (const std::string* page : {&k.EmptyPageFile, &k.SampleEmptyFile, &k.WelcomeFile})
        if (!page->empty()) core::FileOperation(core::FaDeleteFiles, *page);
    if (recreate) core::MakeDir(k.TempFolder);
}

// The comparison with the current view file is exact, including case. The further tests matter
// when the target equals that path: with no view file set, an empty target would match it, and the
// test for an empty target still rejects it. A network path is turned away in the same manner.
bool IsNavigationRejected(EditorWindow& window, const std::string& url) {
    auto startsWith = [&url](const char* s) { return url.rfind(s, 0) == 0; };
    const bool rejected = url != Kyr().CurrentViewFile || startsWith("\\\\") || url.empty() ||
                          url.find("about:blank") != std::string::npos || startsWith("res://") ||
                          url.find("::{") != std::string::npos || startsWith("ftp:///") ||
                          startsWith("http:///");
    if (!rejected) return false;
    // Clears the message and the three panels but keeps the caption, as that argument is empty;
    // the refusal is set afterwards so that it is not wiped.
    ReportStatus(window, "", "", "");
    window.SetMessage(Say(KyrText::NotAllowedExtension));
    PlaySoundFile("FileLoadError.wav", true);
    return true;
}

std::string GetFb2TextFromView(html::Browser& browser, EditorWindow& window,
                               bool toSystemCodePage) {
    window.SetMessage(Say(KyrText::GettingBookTextWait));
    // The view's edits must reach the file before it is read, otherwise the text would be that of
    // the last write.
    WriteViewBack(browser);
    std::string text = core::ReadWholeFile(Kyr().CurrentViewFile);
    // Conversion comes before stripping, so the no-break space passed on must be in the encoding
    // the text has by then: the single byte A0 in code page 1251, the pair C2 A0 in UTF-8.
    if (toSystemCodePage) textlib::Utf8ToCodePage(text, 1251);
    StripViewMarkup(text, toSystemCodePage ? "\xA0" : "\xC2\xA0");
    // Whatever stands before the XML declaration is dropped: found at offset 40, the first 40
    // bytes go. Without a declaration the text is kept whole.
    const size_t declaration = text.find("<?xml version");
    if (declaration != std::string::npos) text.erase(0, declaration);
    window.SetMessage("");
    return text;
}

namespace {

// Both pointers are needed; the hook's name goes into the log to show which call found no editor.
bool HaveEditor(const char* hook) {
    const EditorState& ed = Kyr().Editor;
    if (ed.View && ed.Window) return true;
    core::WriteErrorLog(std::string(hook) + ": no editor window to show it");
    return false;
}

}  // namespace

bool LoadFb2FileIntoEditor(const std::string& path, bool clearTemp) {
    if (!HaveEditor("LoadFb2File")) return false;
    return LoadFb2File(*Kyr().Editor.View, *Kyr().Editor.Window, path, clearTemp);
}

ViewLook ViewLookOfSettings() {
    return {ViewStyleOfSettings(Kyr().Settings), Kyr().Settings.ShowNbsp};
}

// The caller has to take `before` with ViewLookOfSettings ahead of changing the settings. An
// unchanged look returns first, so it neither shows the book again nor logs a missing editor.
bool RestyleBookInEditor(const ViewLook& before) {
    if (before == ViewLookOfSettings() || !HaveEditor("RestyleBook")) return false;
    return RestyleBookView(*Kyr().Editor.View, *Kyr().Editor.Window);
}

// The preview branch comes first because it needs no registered editor.
void ShowBlankPageInEditor(const std::string& caption, const std::string& status,
                           const std::string& sound, bool silent, bool preview) {
    if (preview)
        ShowPreviewBlankPage(caption, sound, silent);
    else if (HaveEditor("ShowBlankPage"))
        ShowBlankPage(*Kyr().Editor.View, *Kyr().Editor.Window, caption, status, sound, preview,
                      silent);
}

void ShowStatusInEditor(const std::string& text) {
    if (HaveEditor("ShowStatus")) Kyr().Editor.Window->SetMessage(text);
}

// The Temp folder may be absent, for instance after DeleteTemporaryFiles(false), so it is made
// when needed. The copy keeps the current file's name. An empty openWithShell is allowed: the copy
// is then saved but not opened, whereas calling the empty function would throw.
void OpenBookInReader(html::Browser& browser, EditorWindow& window,
                      const std::function<void(const std::string& path)>& openWithShell) {
    if (IsEditorEmpty(*browser.GetDocument())) {
        core::MsgInfo(Say(KyrText::EmptyBookNothingToRead));
        return;
    }
    const KyrState& k = Kyr();
    if (!core::FolderExists(k.TempFolder)) core::MakeDir(k.TempFolder);
    const std::string target =
        core::JoinPath(k.TempFolder, core::FileOperation(core::FaFileName, k.CurrentFile));
    // Only a copy that was written is handed on.
    if (SaveFb2File(browser, window, target, true, false) && openWithShell) openWithShell(target);
}

}  // namespace kyr
