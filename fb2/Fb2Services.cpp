/*
 * Connects the FB2 code to the running program: it reads the book session, the settings and the
 * shared Fb2 state and packs them into request values, so the code that takes a request gets its
 * facts in one piece. The lookups of descriptions go by the name of the book's source file and the
 * session's book folder, so both must be set first. RegisterFb2Services hands the cite id service
 * to the editing code.
 */
#include "fb2/Fb2Services.h"

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "fb2/Fb2ElementWriter.h"
#include "fb2/Fb2Ids.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2SectionEditor.h"
#include "fb2/Fb2State.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlTextState.h"
#include "textlib/Language.h"

namespace fb2 {

namespace {

// The name of the file the current book was opened from: the book's work
// file carries it (the importers name it so), as the kept description does.
std::string BookSourceFile() {
    const std::string& current = core::CurrentBookFile();
    return current.empty() ? core::Session().InputPath : current;
}

}  // namespace

bool CheckForFb2Description() {
    // A reference into the shared state: the path is stored there even when the file does not
    // exist and the result is false.
    std::string& path = Fb2().DescriptionHtmlPath;
    path = core::JoinPath(
        core::Session().BookFolder,
        core::FileOperation(core::FaFileNameNoExtension, BookSourceFile()) + "Description.html0");
    return core::FileExists(path);
}

std::optional<std::string> KeptFb2IdForBook() {
    // No id comes back unless the setting is exactly 1 and a kept description file exists.
    if (core::Settings().Fb2ImportDescription != 1) return std::nullopt;
    const std::string kept = KeptDescriptionPath(core::Session().BookFolder, BookSourceFile());
    if (!core::FileExists(kept)) return std::nullopt;
    return KeptDescriptionId(core::ReadWholeFile(kept),
                             MakeFb2DocumentId(core::Settings().Fb2IdStart));
}

std::string ImportedCoverPathForBook() {
    // The name is fixed, so a book folder has one imported cover; whether the file exists is not
    // checked here.
    return core::JoinPath(core::Session().BookFolder, "Fb2CoverImp.jpg");
}

ImportRequest ImportRequestFor(const std::string& path) {
    return {path, textlib::GetCurrentCodePage(false), Fb2().ImportedCoverPath};
}

FillRequest FillRequestForBook(bool useGivenText, const std::string& givenText) {
    FillRequest request;
    request.UseGivenText = useGivenText;
    request.GivenText = givenText;
    request.ImportDescription = core::Settings().Fb2ImportDescription != 0;
    request.KeptDescriptionPath = KeptDescriptionPath(core::Session().BookFolder, BookSourceFile());
    request.Book = GatherBookFacts();
    request.BookWorkFolder = core::Session().BookFolder;
    // Taken from the state, not worked out by ImportedCoverPathForBook.
    request.ImportedCoverPath = Fb2().ImportedCoverPath;
    return request;
}

DescriptionWriteRequest DescriptionWriteRequestFor(const std::string& coverPath) {
    DescriptionWriteRequest request;
    request.CoverPath = coverPath;
    // The declaration names the code page the book's bytes are in.
    const Fb2Encoding encoding = Fb2OutputEncoding();
    request.Utf8Output = encoding.Utf8;
    request.LanguageCharsetName = encoding.CharsetName;
    return request;
}

std::optional<ViewerBrowserSize> FitViewerBrowser(int windowWidth, int windowHeight, int browserTop,
                                                  bool minimised) {
    if (minimised) return std::nullopt;
    // A window of 1000 by 700 with the browser at 50 gives 985 by 622.
    return ViewerBrowserSize{windowWidth - 15, windowHeight - browserTop - 28};
}

std::string CiteIds::GetFirstCiteId(std::string& text, const std::string& startMarker,
                                    const std::string& endMarker, bool binary, bool) {
    // The "fb2::" is needed: the bare name would find this method itself. The last parameter is
    // ignored.
    return fb2::GetFirstCiteId(text, startMarker, endMarker, binary);
}

void RegisterFb2Services() {
    // Static, because only its address is handed over and it must outlive this call.
    static CiteIds citeIds;
    editops::Fb2CiteIds().Use(&citeIds);
}

bool CleanFb2OutputFolder() {
    return core::DeleteOutputFolder(core::Globals().OutFolderFb2);
}

}  // namespace fb2
