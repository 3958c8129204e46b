/*
 * Drives the office suite to turn a document into HTML or into plain text for the text import.
 * Both routes run the same open, save and quit sequence and judge it only by the file it leaves
 * behind, so old output is deleted before a run. Work files go into the instance's work folder,
 * which is made on demand. The HTML routes first clear the author and title state that the later
 * head search reads, and a document refused with its pictures gets a second run without them.
 */
#include "convert/WordAutomation.h"

#include "convert/ConvertMessages.h"
#include "convert/ConvertServices.h"
#include "convert/SuiteReadyDocument.h"
#include "convert/WordWorkText.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "platform/winapi/CodePages.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"

namespace convert {
namespace {

void ShowInstallationMessage(const std::string& firstLine) {
    core::MsgInfo(core::Utf8Text(core::ShownPath(firstLine)) + "\r\n" +
                  core::Msg("Operation failed. Check your MS Word installation.",
                            "Операция невозможна. Проверьте, инсталлирован ли MS Word."));
}

std::string RequiredText() {
    return core::Msg("to perform this operation MS Word 2000 or higher has to be installed",
                     "для выполнения данной операции должен быть установлен MS Word 2000 или "
                     "выше") +
           "\r\n" + core::Msg("check your MS Word installation", "проверьте установку MS Word");
}

// Why the suite gave no document, when it was stopped at its time limit.
std::string StoppedText() {
    // Zero means that no time limit cut the run short, and the message gets no extra line. With 90
    // the text says "stopped after 90 seconds" and brings its own leading line break, so callers
    // append it directly.
    const int seconds = office::LastRunStoppedAfter();
    if (seconds == 0) return "";
    const std::string n = std::to_string(seconds);
    return "\r\n" + core::Msg("the office suite was stopped after " + n +
                                  " seconds, longer than a document of this size needs",
                              "офисный пакет остановлен через " + n +
                                  " секунд: документу такого размера столько не нужно");
}

void ShowKeepFormatFailure(const std::string& documentPath) {
    core::MsgInfo(core::Msg("cannot keep initial book formatting",
                            "сохранение исходного форматирования книги невозможно") +
                  "\r\n" + core::Utf8Text(core::ShownPath(documentPath)) + "\r\n" + RequiredText() +
                  StoppedText());
}

// One run: open, save encoding, save as, close, quit; the calls' results are
// not looked at.
void SaveWith(office::Application& app, const std::string& documentPath,
              const std::string& outputPath, int32_t format, int32_t codePage) {
    app.Open(core::ToFsPath(documentPath));
    // Set after the document is open and before SaveAs, because it governs the save that follows.
    app.SetSaveEncoding(codePage);
    app.SaveAs(core::ToFsPath(outputPath), format);
    app.Close();
    app.Quit();
}

// The suite reads `suitePath` (the document or its ready copy); the messages
// name the document.
bool SaveHtml(const std::string& documentPath, const std::string& suitePath,
              const std::string& htmlPath, bool quiet) {
    // An HTML file left from an earlier run would pass the existence test below and make a failed
    // run look successful.
    core::DeleteFiles(htmlPath);
    std::unique_ptr<office::Application> app = CreateWordApplication();
    if (!app) {
        ShowInstallationMessage(documentPath);
        return false;
    }
    core::ShowStatusBusy(Msg(MsgId::OpeningFilePatient));
    core::ShowStatusBusy(Msg(MsgId::LookingForStylesPatient));
    core::ShowStatusBusy(Msg(MsgId::BasicTransformations));
    SaveWith(*app, suitePath, htmlPath, office::FormatHtml, WordSaveCodePage());
    // One byte is enough to tell a real page from an empty file, which counts as a failure just as
    // a missing one does.
    if (core::FileExists(htmlPath) && !core::ReadFileStart(htmlPath, 1).empty()) return true;
    if (!quiet) ShowKeepFormatFailure(documentPath);
    return false;
}

}  // namespace

int32_t WordSaveCodePage() {
    return textlib::GetLanguageCodePage();
}

// The instance's work folder, made with its parent when missing.
std::string WorkFolder() {
    const std::string folder = core::InstanceWorkFolder();
    if (core::FolderExists(folder)) return folder;
    // The parent has to exist before the folder inside it can be made.
    const std::string parent = core::FileOperation(core::FaFolderPart, folder);
    if (!core::FolderExists(parent)) core::MakeDir(parent);
    core::MakeDir(folder);
    return folder;
}

// Callers test the result for null before use. The work folder is made here if needed, before the
// suite is started with it.
std::unique_ptr<office::Application> CreateWordApplication() {
    return office::CreateApplication(core::ToFsPath(WorkFolder()));
}

// Only the folder is created; the file itself is left to the caller. The same name gives the same
// path within an instance, so callers delete leftovers before writing.
std::string WorkFilePath(const std::string& name) {
    return core::JoinPath(WorkFolder(), name);
}

namespace {
// The head search takes the document's own author and title only while both flags are false and
// both texts are filled. Values left from a previous book would otherwise be matched against this
// one, or would end its search early.
void ClearDocumentProperties() {
    WordPipelineState& state = WordPipeline();
    state.DocPropertyAuthor.clear();
    state.DocPropertyTitle.clear();
    state.AuthorFound = false;
    state.TitleFound = false;
}
}  // namespace

bool SaveAsHtmlWithWord(const std::string& documentPath, const std::string& htmlPath, bool quiet) {
    ClearDocumentProperties();
    SuiteReadyDocument ready(documentPath);
    const bool again = ready.HoldsPictures();
    // With pictures present a first failure is not yet final, so its message is held back. It is
    // shown by the second run if that fails too, or by the last branch when the pictures cannot be
    // left out.
    bool saved = SaveHtml(documentPath, ready.Path(), htmlPath, quiet || again);
    // A document the suite refuses with its pictures comes in without them.
    if (!saved && again && ready.LeaveOutPictures())
        saved = SaveHtml(documentPath, ready.Path(), htmlPath, quiet);
    else if (!saved && again && !quiet)
        ShowKeepFormatFailure(documentPath);
    // Done only after a successful save, since it works on the written page, and while the ready
    // copy still exists.
    if (saved) ready.NameWrittenPictures(htmlPath);
    return saved;
}

// The input file is rewritten in place, so the caller's file loses its XML declarations and meta
// tags. False can also come after the suite has saved a page, when the conversion or the final
// write fails.
bool SaveLitHtmlAsHtmlWithWord(const std::string& inputPath, const std::string& htmlPath,
                               bool quiet) {
    ClearDocumentProperties();
    ConversionSteps()->CheckCssFilesOfHtml(inputPath);
    std::string page = core::ReadWholeFile(inputPath);
    page = core::RegExpReplace(page, "<\\?xml[^>]*>", "", false);
    core::WriteWholeFile(inputPath, core::RegExpReplace(page, "<meta[^>]*>", "", false));
    if (!SaveHtml(inputPath, inputPath, htmlPath, quiet)) return false;
    std::string html = core::ReadWholeFile(htmlPath);
    // A page that is not Unicode stays as the suite wrote it. A UTF-16 one is brought to the code
    // page of the book's language and written back over the same file.
    if (!textlib::IsUnicodeText(html)) return true;
    if (!textlib::Utf16ToCodePage(html, textlib::GetLanguageCodePage())) return false;
    return core::WriteWholeFile(htmlPath, html);
}

// On entry outputPath names an old result to delete; after a text export it holds whatever the
// text engine answered, even an empty path. The return value is the one to test: it is empty
// unless the engine's file exists.
std::string ConvertWithWordAsTextToHtml0(core::BookSession& book, const std::string& documentPath,
                                         std::string& outputPath) {
    // A document book.doc gives book.txt in the work folder, so nothing is written beside the
    // document.
    const std::string textFile =
        WorkFilePath(core::FileOperation(core::FaFileNameNoExtension, documentPath) + ".txt");
    core::DeleteFiles(outputPath);
    core::DeleteFiles(textFile);
    std::string result;
    if (std::unique_ptr<office::Application> app = CreateWordApplication()) {
        core::ShowStatusBusy(Msg(MsgId::ExtractingTextWithWord));
        SuiteReadyDocument ready(documentPath);
        // In UTF-8: the text import writes the letters the book's code page
        // lacks as references, where the page's own text would lose them.
        SaveWith(*app, ready.Path(), textFile, office::FormatText, winapi::Utf8CodePage);
        // A document the suite refuses with its pictures gives its text without them.
        if (!core::FileExists(textFile) && ready.LeaveOutPictures())
            SaveWith(*app, ready.Path(), textFile, office::FormatText, winapi::Utf8CodePage);
        if (core::FileExists(textFile)) {
            TxtEngineRequest request{&book, textFile, false, ""};
            request.LinesAreParagraphs = true;
            request.TextIsWords = true;
            outputPath = ConversionSteps()->ConvertTxtToHtml0(request);
            if (!outputPath.empty() && core::FileExists(outputPath)) result = outputPath;
        }
    } else {
        ShowInstallationMessage("");
    }
    // The text file is only an intermediate and goes on success and failure alike. By now the
    // application object has been released, as it lives only within the if statement.
    core::DeleteFiles(textFile);
    return result;
}

void ShowWordRequiredMessage() {
    core::MsgInfo(RequiredText());
}

}  // namespace convert
