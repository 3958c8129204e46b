#include "palmlit/LitWord.h"

#include "convert/WordExport.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "importers/Fb2Kept.h"
#include "palmlit/LitMessages.h"
#include "palmlit/LitState.h"
#include "platform/office/OfficeSuite.h"

namespace palmlit {
namespace {

// The book's work folder; the book file's own folder when the session has
// none, so that nothing lands in whatever folder is current.
std::string LitBookWorkFolder() {
    const std::string& folder = core::Session().BookFolder;
    return folder.empty() ? core::FileOperation(core::FaFolderPart, core::CurrentBookFile())
                          : folder;
}

std::string LitHandOverPath() {
    return core::JoinPath(LitBookWorkFolder(), "HtmlToWord_forLit.htm");
}

void DeleteLitFileIfPresent(const std::string& path) {
    if (!path.empty() && core::FileExists(path)) core::FileOperation(core::FaDeleteFiles, path);
}

}  // namespace

std::string LitWordDocumentPath() {
    const std::string name =
        core::TrimBlanks(core::FileOperation(core::FaFileNameNoExtension, core::CurrentBookFile()));
    return core::JoinPath(LitBookWorkFolder(), name + "_forLit.htm");
}

std::string LitWordWorkPageName() {
    const std::string& page = Lit().LitWordDocPath;
    return page.empty() ? "" : core::FileOperation(core::FaFileName, page);
}

std::string HandLitBookToWord() {
    Lit().LitWordDocPath = LitWordDocumentPath();
    const std::string document = Lit().LitWordDocPath;
    const std::string handOver = LitHandOverPath();
    DeleteLitFileIfPresent(handOver);
    std::string text = core::ReadWholeFile(core::CurrentBookFile());
    importers::InsertFb2Description(text, false);
    core::WriteWholeFile(handOver, text);
    convert::ExportBookWithWord(handOver, document);
    DeleteLitFileIfPresent(handOver);
    return document;
}

bool MakeLitFileWithWord() {
    const std::string document = HandLitBookToWord();
    // The page stays while the word processor shows it; the program deletes
    // it with its work files later.
    if (core::FileExists(document) && office::ShowDocumentWindow(core::ToFsPath(document)))
        return true;
    DeleteLitFileIfPresent(document);
    core::MsgInfo(LitWordRequirementMessage(), "", "left");
    return false;
}

}  // namespace palmlit
