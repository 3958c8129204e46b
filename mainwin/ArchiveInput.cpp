/*
 * Unpacks a ZIP or RAR archive into the extraction folder and sets the session's ArchiveBookPath
 * to the book to open. Both ways in empty the folder first, unpack under the size caps kept in
 * ArchiveInput(), and collect the unpacked files to pick one, unless a cap stopped the unpacking.
 * The collected list in core::FolderSearch() is shared state whose entries start at index 1.
 * Password questions and the book list go through the Host in ArchiveInput(), which may be null. A
 * separate helper packs one file into a ZIP.
 */
#include "mainwin/ArchiveInput.h"

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/FolderSearch.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/OpenBook.h"
#include "platform/archive/ArchiveNames.h"
#include "platform/archive/RarArchive.h"
#include "platform/archive/ZipArchive.h"

namespace mainwin {

// The one shared instance, created on the first call; the host and both size caps are read from it
// at the time of use.
ArchiveInputState& ArchiveInput() {
    static ArchiveInputState s;
    return s;
}

// Fills the rows in the order of the collected list, so that ClickItem can turn a row back into a
// path. A file that exists is shown by its name alone, anything else by its shown path.
void UnRarFLogic::Load() {
    caption_ =
        core::Msg(" click on the file name to load it", " для загрузки книги кликните на файл");
    book_.ArchiveBookPath.clear();
    items_.clear();
    const auto& s = core::FolderSearch();
    for (int32_t i = 1; i <= s.CollectedInputFileCount; ++i) {
        const std::string& path = s.CollectedInputFiles[static_cast<size_t>(i)];
        items_.push_back(core::FileExists(path)
                             ? core::Utf8Text(core::FileOperation(core::FaFileName, path))
                             : core::Utf8Text(core::ShownPath(path)));
    }
}

// Rows count from 0 and collected files from 1, so row 0 picks CollectedInputFiles[1]. A row
// outside the list is ignored and leaves the list open.
void UnRarFLogic::ClickItem(int row) {
    const auto& s = core::FolderSearch();
    if (row < 0 || row >= s.CollectedInputFileCount) return;
    book_.ArchiveBookPath = s.CollectedInputFiles[static_cast<size_t>(row) + 1];
    closed_ = true;
}

namespace {

const std::string& ExtractionFolder() {
    return core::Globals().UnpackedArchiveFolder;
}

// False when there is no extraction folder to unpack into.
bool StartUnpacking(core::BookSession& book) {
    // The old choice and list are cleared before anything can fail, so a failed start leaves no
    // book from an earlier archive. The single empty string fills the unused slot 0.
    book.ArchiveBookPath.clear();
    core::FolderSearch().CollectedInputFiles.assign(1, "");
    core::FolderSearch().CollectedInputFileCount = 0;
    if (ExtractionFolder().empty()) return false;
    // Files left from an earlier archive would otherwise be collected as books of this one.
    core::FileOperation(core::FaDeleteFolderTree, ExtractionFolder());
    return core::MakeDirWithParents(ExtractionFolder());
}

// Collects the unpacked books and chooses one: the only one, or the one the
// user clicks among several.
void ChooseBook(core::BookSession& book) {
    auto& s = core::FolderSearch();
    s.CollectedInputFiles.assign(1, "");
    s.CollectedInputFileCount = 0;
    core::CollectInputFilesInTree(ExtractionFolder(), "*.*");
    // With no files, or with several and no host to ask, ArchiveBookPath stays empty, as
    // StartUnpacking left it.
    if (s.CollectedInputFileCount == 1) {
        book.ArchiveBookPath = s.CollectedInputFiles[1];
    } else if (s.CollectedInputFileCount > 1 && ArchiveInput().Host) {
        UnRarFLogic list(book);
        list.Load();
        // The list is a local object, so the host must be finished with it when this call returns.
        ArchiveInput().Host->ShowBookList(list);
    }
}

class PasswordQuestion : public archives::IPasswordSource {
  public:
    std::string AskPassword(bool lastWasWrong) override {
        IArchiveInputHost* host = ArchiveInput().Host;
        // Without a host nobody was asked, so the empty answer does not count as declined.
        if (!host) return "";
        std::string answer =
            host->AskPassword(lastWasWrong ? "The password is wrong. Please Enter The Password!"
                                           : "Please Enter The Password!");
        // Once set, this stays set, even if a later question gets an answer.
        declined_ = declined_ || answer.empty();
        return answer;
    }
    // The person cancelled a question.
    bool Declined() const { return declined_; }

  private:
    bool declined_ = false;
};

std::string MegabytesText(uint64_t bytes) {
    // Shifting by 20 divides by 1,048,576 and rounds down: 1,572,864 bytes give "1 MB".
    return std::to_string(bytes >> 20) + " MB";
}

// Shows and logs the entries the unpacking left out, one a line with why.
void TellLeftOut(const std::string& path, const archives::LeftOutEntries& leftOut) {
    if (leftOut.empty()) return;
    std::string lines;
    for (const auto& e : leftOut) lines += "\r\n" + e.Name + ": " + e.Reason;
    core::WriteErrorLog("Left out of " + core::Utf8Text(path) + ":" + lines);
    core::MsgInfo(
        core::Msg("These files of the archive were left out:", "Эти файлы архива не распакованы:") +
        lines + "\r\n\r\n" + core::Utf8Text(core::ShownPath(path)));
}

// The message of an unpacking stopped at the book limit.
void TellBookCapPassed(const std::string& path, const archives::LeftOutEntries& leftOut) {
    // ExtractEntry adds the oversized entry just before the RAR loop stops, so the last entry is
    // the one to name.
    const std::string name = leftOut.empty() ? "" : leftOut.back().Name;
    const std::string cap = MegabytesText(ArchiveInput().BookSizeCap);
    const std::string text =
        core::Msg(name + " unpacks to more than " + cap +
                      ", more than a book may hold; unpacking stopped: \r\n",
                  name + " распаковывается больше чем в " + cap +
                      ", больше, чем может занять книга; распаковка остановлена: \r\n") +
        core::Utf8Text(core::ShownPath(path));
    core::WriteErrorLog(text);
    core::MsgInfo(text);
}

void ShowRarError(const std::string& text) {
    core::MsgInfo(text, Msg(MsgId::ArchiveError));
}

// An empty result means there is no text for this code, and the caller then shows nothing.
std::string OpenErrorText(int code, const std::string& path) {
    switch (code) {
        case archives::RarNoMemory:
            return "Not enough memory";
        case archives::RarBadData:
            return path + ": archive header broken";
        case archives::RarBadArchive:
            return path + " is not RAR archive";
        case archives::RarOpenError:
            return "Cannot open " + path;
        default:
            return "";
    }
}

// Codes outside this list, RarOk among them, give an empty text. A missing password and the two
// caps are also absent, since they are told through the left-out list or by TellRarOutcome.
std::string ProcessErrorText(int code) {
    switch (code) {
        case archives::RarBadData:
            return "CRC error";
        case archives::RarBadArchive:
            return "Bad volume";
        case archives::RarUnknownFormat:
            return "Unknown archive format";
        case archives::RarOpenError:
            return "Volume open error";
        case archives::RarCreateError:
            return "File create error";
        case archives::RarCloseError:
            return "File close error";
        case archives::RarReadError:
            return "Read error";
        case archives::RarWriteError:
            return "Write error";
        default:
            return "";
    }
}

// Extracts one entry; the reader's answer (left-out entries are told in
// `leftOut`, other errors are shown).
int ExtractEntry(archives::RarReader& rar, const std::string& name,
                 archives::LeftOutEntries& leftOut) {
    std::string relative;
    // An entry whose name is refused is never written. It is only recorded, and RarOk keeps the
    // caller's loop running.
    if (!archives::SafeEntryPath(name, relative)) {
        leftOut.push_back({name, archives::LeftOutUnsafeName});
        return archives::RarOk;
    }
    const std::string destination = core::ToFsPath(ExtractionFolder()) + "/" + relative;
    const int code = rar.ProcessFile(destination);
    if (code == archives::RarMissingPassword)
        leftOut.push_back({name, archives::LeftOutNoPassword});
    if (code == archives::RarEntryCapPassed) leftOut.push_back({name, archives::LeftOutTooLarge});
    const std::string text = ProcessErrorText(code);
    // Showing the error does not end the extraction: after a CRC error, for example, the loop goes
    // on to the next header.
    if (!text.empty()) ShowRarError(text);
    return code;
}

// An archive refused for its size keeps nothing of what it unpacked.
void ShowUnpackSizeCapPassed(const std::string& path) {
    core::FileOperation(core::FaDeleteFolderTree, ExtractionFolder());
    // The folder itself is made again, so it exists but is empty.
    core::MakeDirWithParents(ExtractionFolder());
    core::MsgInfo(
        core::Msg("The archive unpacks to more than 2 GB; unpacking stopped: \r\n",
                  "Архив распаковывается больше чем в 2 ГБ; распаковка остановлена: \r\n") +
        core::Utf8Text(core::ShownPath(path)));
}

// Tells how the extraction ended: stopped at a cap, or with entries left out.
void TellRarOutcome(const std::string& path, int code, const archives::LeftOutEntries& leftOut) {
    // The code is that of the last entry processed. A cap ends the loop, so a cap code is still
    // there to be seen here.
    if (code == archives::RarEntryCapPassed)
        TellBookCapPassed(path, leftOut);
    else if (code == archives::RarSizeCapPassed)
        ShowUnpackSizeCapPassed(path);
    else
        TellLeftOut(path, leftOut);
}

}  // namespace

bool IsZipFile(const std::string& path) {
    // The length 5 is given explicitly, and the fifth byte must match as well, so the four-byte PK
    // signature alone is not enough.
    return core::ReadFileStart(path, 5) == std::string("PK\x03\x04\x14", 5);
}

// Returns true when no book was chosen and the user needs no further message: a cap was reported,
// or a password was declined. False covers both a failed start and a finished run, so
// ArchiveBookPath has to be checked to tell them apart.
bool UnpackZipArchive(core::BookSession& book, const std::string& path) {
    if (!StartUnpacking(book)) return false;
    PasswordQuestion passwords;
    archives::ZipUnpackRequest request;
    request.ArchivePath = core::ToFsPath(path);
    request.TargetFolder = core::ToFsPath(ExtractionFolder());
    request.SizeCap = ArchiveInput().UnpackSizeCap;
    // The request keeps pointers to passwords and leftOut, which therefore have to live until
    // UnpackZip returns.
    request.Passwords = &passwords;
    request.EntryCap = ArchiveInput().BookSizeCap;
    archives::LeftOutEntries leftOut;
    request.LeftOut = &leftOut;
    const archives::ZipUnpackResult result = archives::UnpackZip(request);
    if (result == archives::ZipUnpackResult::EntryCapPassed) {
        TellBookCapPassed(path, leftOut);
        // Leaving before ChooseBook means that files unpacked before the stop are not offered as
        // books.
        return true;
    }
    TellLeftOut(path, leftOut);
    if (result == archives::ZipUnpackResult::SizeCapPassed) {
        ShowUnpackSizeCapPassed(path);
        return true;
    }
    ChooseBook(book);
    // A cancelled password chose not to open the book: nothing more is said.
    return passwords.Declined() && book.ArchiveBookPath.empty();
}

// Tries the first entry only, with an empty destination, so true says nothing about later entries.
// The reader is local, and ExtractRarArchive opens its own and begins at the first entry again.
bool TestRarArchive(const std::string& path) {
    archives::RarReader rar;
    if (rar.Open(core::ToFsPath(path)) != archives::RarOk) return false;
    std::string name;
    if (rar.ReadHeader(name) != archives::RarOk || name.empty()) return false;
    return rar.ProcessFile("") == archives::RarOk;
}

bool ExtractRarArchive(const std::string& path, const std::string& password) {
    archives::RarReader rar;
    const int opened = rar.Open(core::ToFsPath(path));
    if (opened != archives::RarOk) {
        const std::string text = OpenErrorText(opened, core::Utf8Text(core::ShownPath(path)));
        if (!text.empty()) ShowRarError(text);
        return false;
    }
    rar.SetPassword(password);
    // The password and caps are set before the first header is read, so they apply from the first
    // entry on.
    rar.SetSizeCaps(ArchiveInput().BookSizeCap, ArchiveInput().UnpackSizeCap);
    archives::LeftOutEntries leftOut;
    std::string name;
    int r = archives::RarOk, code = archives::RarOk;
    // The cap codes are tested before ReadHeader, so no header is read after a cap was passed, and
    // r then still holds RarOk from the last one.
    while (code != archives::RarEntryCapPassed && code != archives::RarSizeCapPassed &&
           (r = rar.ReadHeader(name)) == archives::RarOk) {
        if (name.empty()) break;
        code = ExtractEntry(rar, name, leftOut);
    }
    // Any other code that ends the loop, such as the one at the end of the archive, is passed over
    // without a message.
    if (r == archives::RarBadData) ShowRarError(Msg(MsgId::RarHeaderBroken));
    TellRarOutcome(path, code, leftOut);
    // False only for a cap at this point; entries that failed or were left out still give true, so
    // the remaining files can be offered.
    return code != archives::RarEntryCapPassed && code != archives::RarSizeCapPassed;
}

bool UnpackRarArchive(core::BookSession& book, const std::string& path) {
    // The folder is emptied before the archive is tested, so a file that fails the test still
    // clears the earlier unpacking.
    if (!StartUnpacking(book) || !TestRarArchive(path)) return false;
    // True tells the caller that extraction could not open the archive or stopped at a cap; false
    // after ChooseBook means ArchiveBookPath holds the outcome.
    if (!ExtractRarArchive(path, "")) return true;
    ChooseBook(book);
    return false;
}

bool ZipOneFile(const std::string& sourcePath, const std::string& zipPath, bool& deleteSource) {
    // The archives:: qualifier picks the two-argument packer over this function of the same name.
    // The source is deleted only after packing succeeded, so a failure leaves it in place.
    if (!archives::ZipOneFile(core::ToFsPath(sourcePath), core::ToFsPath(zipPath))) return false;
    if (deleteSource) core::FileOperation(core::FaDeleteFiles, sourcePath);
    return true;
}

}  // namespace mainwin
