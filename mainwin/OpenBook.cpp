#include "mainwin/OpenBook.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookHost.h"
#include "bookdoc/OwnBookUnpack.h"
#include "core/AbsentTools.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TextFileCheck.h"
#include "core/ZoomTest.h"
#include "mainwin/ArchiveInput.h"
#include "mainwin/Commands.h"
#include "mainwin/LastBook.h"
#include "mainwin/MainState.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/RecentList.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"
#include "platform/winapi/StringKit.h"
#include "textlib/BookMarkupGate.h"
#include "textlib/TextLibState.h"

namespace mainwin {

const char* const InputExtensionList =
    "txt;htm;html;shtml;doc;rtf;pdf;lit;prc;pdb;rb;kml;fb2;xml;tcr;html0;cit";

namespace {

using core::FileLength;
using core::LowerExtension;

bool InList(const std::string& ext, const std::string& list) {
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t semi = list.find(';', pos);
        if (semi == std::string::npos) semi = list.size();
        if (list.compare(pos, semi - pos, ext) == 0 && !ext.empty()) return true;
        pos = semi + 1;
    }
    return false;
}

// The largest input of this extension: a file that an importer converts
// must leave room for its converted book.
uint64_t InputSizeLimit(const std::string& extension) {
    if (extension == "html0" || extension == "cit") return winapi::MaxBookFileBytes;
    return winapi::MaxImportedFileBytes;
}

// The message with the limit in MB in place of "%1".
std::string WithLimit(MsgId id, uint64_t limit) {
    std::string text = Msg(id);
    text.replace(text.find("%1"), 2, std::to_string(limit >> 20));
    return text;
}

// The own book file: unpacked into the book folder as BookName.html0.
class OwnBookFileImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override {
        const std::string target = core::JoinPath(book.BookFolder, book.BookName + ".html0");
        // The book file's own routines read the input path while they unpack it.
        book.InputPath = inputPath;
        std::string folder = book.BookFolder;
        const int16_t r = bookdoc::Html0ToHtml0(book, inputPath, target, folder, false, false);
        if (r == bookdoc::Html0Failed) {
            const std::string why = bookdoc::OwnBook().LastReadError;
            if (!why.empty()) core::WriteErrorLog(core::AnsiText(why));
            return {};
        }
        return {target};
    }
};

class CitationFileImporter : public core::IBookImporter {
  public:
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override {
        book.BookName += " (citations)";
        const std::string target = core::JoinPath(book.BookFolder, book.BookName + ".html0");
        core::FileOperation(core::FaCopyFiles, inputPath, target);
        return {target};
    }
};

// The program's own blank page is taken as it is (a copy in the book folder,
// as an importer's result, so that the close can keep it); other pages go to
// the import service's HTML importer, and without one get no working file.
class WebPageImporter : public core::IBookImporter {
  public:
    explicit WebPageImporter(std::string extension) : extension_(std::move(extension)) {}
    core::ImportOutcome Import(core::BookSession& book, std::string& inputPath) override {
        if (!core::EqualsNoCase(inputPath, BlankPagePath()))
            return ImportOtherPage(book, inputPath);
        const std::string working =
            core::JoinPath(book.BookFolder, core::FileOperation(core::FaFileName, inputPath));
        core::FileOperation(core::FaCopyFiles, inputPath, working);
        return {working, false, true};
    }

  private:
    core::ImportOutcome ImportOtherPage(core::BookSession& book, std::string& inputPath) {
        core::IImportService* service = BoundImportService();
        core::IBookImporter* importer = service ? service->ImporterFor(extension_) : nullptr;
        return importer ? importer->Import(book, inputPath) : core::ImportOutcome{};
    }
    std::string extension_;
};

// The status line while the importer of the extension runs; "" for an
// extension that no importer takes.
std::string ImportStatusText(const std::string& extension) {
    static const std::pair<const char*, const char*> rows[] = {
        {"html0", "...loading Foliocrafter file..."},
        {"cit", "...loading citation file..."},
        {"pdf", "...converting pdf to html..."},
        {"tcr", "...converting tcr to html..."},
        {"pdb", "...converting Palm file to html..."},
        {"prc", "...converting Palm file to html..."},
        {"kml", "...converting hiebook file to html..."},
        {"xml", "...converting xml to html..."},
        {"fb2", "...converting fb2 to html..."},
        {"rtf", "...converting rtf to html..."},
        {"rb", "...converting rb to html..."},
        {"lit", "...converting lit to html..."},
        {"htm", "...preparing html..."},
        {"html", "...preparing html..."},
        {"shtml", "...preparing html..."},
        {"txt", "...converting txt to html..."},
        {"doc", "...converting doc to html..."}};
    for (const auto& [ext, text] : rows)
        if (extension == ext) return text;
    return "";
}

// The importers the opening knows itself, and the service of the others.
struct OpeningImporters {
    OwnBookFileImporter ownBook;
    CitationFileImporter citations;
    WebPageImporter htm{"htm"}, html{"html"}, shtml{"shtml"};
    core::IImportService* service = nullptr;
};

OpeningImporters& Opening() {
    static OpeningImporters importers;
    return importers;
}

void SetStatus(const std::string& text) {
    if (core::IMainWindow* w = core::MainWindow()) w->SetStatusPanelText("msg", text);
}

}  // namespace

core::IBookImporter* ImporterFor(const std::string& extension) {
    OpeningImporters& o = Opening();
    if (extension == "html0") return &o.ownBook;
    if (extension == "cit") return &o.citations;
    if (extension == "htm") return &o.htm;
    if (extension == "html") return &o.html;
    if (extension == "shtml") return &o.shtml;
    return o.service ? o.service->ImporterFor(extension) : nullptr;
}

void UseImportService(core::IImportService* service) {
    Opening().service = service;
}

core::IImportService* BoundImportService() {
    return Opening().service;
}

void ResetImporters() {
    UseImportService(nullptr);
}

void IOpeningWork::ReadCleanUpFileType() {
    core::NotPassedIn("IOpeningWork.ReadCleanUpFileType", "cleaner");
}
void IOpeningWork::ShowHideReaderOverlays(const std::string&, const core::BookOpening&) {
    core::NotPassedIn("IOpeningWork.ShowHideReaderOverlays", "readview");
}
void IOpeningWork::HyphenateBookOnLoad(const std::string&, const core::BookOpening&) {
    core::NotPassedIn("IOpeningWork.HyphenateBookOnLoad", "hyphen");
}

core::PassedIn<IOpeningWork>& OpeningWork() {
    static core::PassedIn<IOpeningWork> holder{"IOpeningWork", "apps"};
    return holder;
}
namespace {
[[maybe_unused]] const bool OpeningWorkListed = core::ListSlotsAtStart(&OpeningWork);
}  // namespace

void ShowMainMessage(const std::string& utf8Text) {
    core::MsgInfo(utf8Text);
}

namespace {

// The path part of a "file:" url with its escapes undone; "" for other urls.
std::string FileUrlPath(const std::string& url) {
    if (url.rfind("file:", 0) != 0) return "";
    std::string p = url.substr(5);
    while (p.size() > 1 && p[0] == '/' && p[1] == '/') p.erase(0, 1);
    return core::DecodePercentEscapes(p);
}

std::string UrlOfPath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return std::string("file://") + (path.empty() || path[0] != '/' ? "/" : "") +
           winapi::EncodePercentEscapes(path);
}

}  // namespace

std::string FileUrl(const std::string& programPath) {
    return UrlOfPath(programPath);
}

std::string ProgramPathOfUrl(const std::string& url) {
    std::string d = FileUrlPath(url);
    for (char& c : d)
        if (c == '/') c = '\\';
    // "\C:\x" names the drive path "C:\x".
    if (d.size() >= 3 && d[0] == '\\' && d[2] == ':') d.erase(0, 1);
    return d;
}

std::string ViewFileUrl(const std::string& programPath) {
    return UrlOfPath(core::ToFsPath(programPath));
}

std::string ProgramPathOfViewUrl(const std::string& url) {
    const std::string d = FileUrlPath(url);
    return d.empty() ? "" : core::FromFsPath(d);
}

namespace {

enum class Unpacker { None, Zip, Rar };

// A rar archive that is in fact a zip archive goes to the zip routine.
Unpacker RarOrZip(const std::string& path) {
    return IsZipFile(path) ? Unpacker::Zip : Unpacker::Rar;
}

Unpacker UnpackerByExtension(const std::string& path, const std::string& extension) {
    if (extension == "zip") return Unpacker::Zip;
    if (extension == "rar") return RarOrZip(path);
    return Unpacker::None;
}

Unpacker UnpackerBySignature(const std::string& path) {
    const std::string head = core::ReadFileStart(path, 10);
    if (head.rfind("Rar!", 0) == 0) return RarOrZip(path);
    if (IsZipFile(path)) return Unpacker::Zip;
    return Unpacker::None;
}

// Unpacks with the routine; Chosen only when it left an existing book.
ArchiveEnd UnpackFindsBook(core::BookSession& book, Unpacker unpacker, const std::string& path) {
    const ArchiveEnd end =
        unpacker == Unpacker::Zip ? UnpackZipArchive(book, path) : UnpackRarArchive(book, path);
    const std::string& found = book.ArchiveBookPath;
    if (end == ArchiveEnd::Chosen && !core::FileExists(found)) return ArchiveEnd::NoBook;
    return end;
}

}  // namespace

bool HoldsArchiveBytes(const std::string& path) {
    return UnpackerBySignature(path) != Unpacker::None;
}

void CheckInputArchveFile(core::BookSession& book, std::string& path, std::string& extension,
                          bool& found, ArchiveEnd* end) {
    found = false;
    ArchiveEnd ended = ArchiveEnd::NotAnArchive;
    book.ArchiveBookPath.clear();
    const Unpacker byName = UnpackerByExtension(path, extension);
    if (byName != Unpacker::None) ended = UnpackFindsBook(book, byName, path);
    if (ended != ArchiveEnd::Chosen) {
        const Unpacker byContent = UnpackerBySignature(path);
        // The routine that found nothing would only unpack the file again,
        // with its questions and messages once more.
        if (ended != ArchiveEnd::Told && byContent != Unpacker::None && byContent != byName)
            ended = UnpackFindsBook(book, byContent, path);
    }
    if (end) *end = ended;
    if (ended != ArchiveEnd::Chosen) return;
    book.InputFromArchive = true;
    path = book.ArchiveBookPath;
    found = true;
}

namespace {

// False, with the message, for a file over the limit of its kind (or whose
// size cannot be read).
bool WithinSizeLimit(const std::string& path, const std::string& extension,
                     const std::string& shown) {
    const uint64_t limit = InputSizeLimit(extension);
    const int64_t length = FileLength(path);
    if (length < 0) {
        ShowMainMessage(Msg(MsgId::SizeUnreadable) + shown);
        return false;
    }
    if (static_cast<uint64_t>(length) <= limit) return true;
    ShowMainMessage(WithLimit(MsgId::FileTooLarge, limit) + shown);
    return false;
}

}  // namespace

namespace {

// The fewest bytes a book file of any kind holds.
constexpr int64_t FewestBookBytes = 10;

// False, with the message, for a file that is missing, empty, too short or
// whose size cannot be read.
bool HasBookSize(const std::string& path, const std::string& shown) {
    if (!core::FileExists(path)) {
        ShowMainMessage(Msg(MsgId::FileNotFound) + shown);
        return false;
    }
    const int64_t length = FileLength(path);
    if (length >= FewestBookBytes) return true;
    if (length < 0) {
        ShowMainMessage(Msg(MsgId::SizeUnreadable) + shown);
    } else if (length == 0) {
        ShowMainMessage(Msg(MsgId::EmptyFile) + shown);
    } else {
        std::string text = Msg(MsgId::TooShortFile);
        text.replace(text.find("%1"), 2, std::to_string(length));
        ShowMainMessage(text + shown);
    }
    return false;
}

// A zip or rar archive under the name of a book is unpacked: a later word
// processor's document is a zip that its own route reads.
bool IsArchiveUnderABookName(const std::string& path, const std::string& extension) {
    return extension != "doc" && extension != "rtf" && HoldsArchiveBytes(path);
}

// Why an archive gave no book; nothing for one that has said why.
void TellArchiveEnd(ArchiveEnd end, const std::string& shown) {
    const std::pair<ArchiveEnd, MsgId> rows[] = {
        {ArchiveEnd::Damaged, MsgId::ArchiveDamaged},
        {ArchiveEnd::Locked, MsgId::ArchiveLocked},
        {ArchiveEnd::NoBook, MsgId::ArchiveHoldsNoBook},
        {ArchiveEnd::NothingChosen, MsgId::ArchiveNoneChosen},
        {ArchiveEnd::NotAnArchive, MsgId::NotSupportedFormat}};
    for (const auto& [ended, id] : rows)
        if (end == ended) ShowMainMessage(Msg(id) + shown);
}

// The book of an archive in place of the path; false, with why, when it
// gives none.
bool TakeArchiveBook(core::BookSession& book, std::string& path, std::string& extension,
                     const std::string& shown) {
    bool found = false;
    ArchiveEnd end = ArchiveEnd::NotAnArchive;
    CheckInputArchveFile(book, path, extension, found, &end);
    if (!found) {
        // A file of an unknown name whose bytes name a kind is opened by them.
        if (end == ArchiveEnd::NotAnArchive && !core::KindOfBytes(path).empty()) return true;
        TellArchiveEnd(end, shown);
        return false;
    }
    book.InputExtension = extension = LowerExtension(path);
    return WithinSizeLimit(path, extension, "\r\n" + core::Utf8Text(core::ShownPath(path)));
}

// False, with why, for a file whose bytes are no book of the kind its name
// says; a PDF under another name goes on as the PDF it is.
bool TakeKindOfBytes(core::BookSession& book, const std::string& path, std::string& extension,
                     const std::string& shown) {
    const std::string kind = core::KindOfBytes(path);
    if (kind == "lrf") {
        ShowMainMessage(Msg(MsgId::LrfNotRead) + shown);
        return false;
    }
    if (kind == "pdf") book.InputExtension = extension = "pdf";
    // A program or a library named as a text would become a book of its bytes.
    if (!core::IsBinaryTextBook(path, extension)) return true;
    std::string text = Msg(MsgId::NotATextFile);
    if (extension == "fb2" || extension == "xml") {
        text = Msg(MsgId::NotOfItsKind);
        text.replace(text.find("%1"), 2, extension == "fb2" ? "VuviderBook" : "XML");
    }
    ShowMainMessage(text + shown);
    return false;
}

}  // namespace

void CheckInputFile(core::BookSession& book, std::string& path, std::string& extension, bool& ok) {
    ok = false;
    const std::string shown = "\r\n" + core::Utf8Text(core::ShownPath(path));
    if (path.rfind("http", 0) == 0 || path.rfind("ftp", 0) == 0) {
        ShowMainMessage(Msg(MsgId::WebBrowsing) + shown);
        return;
    }
    if (!HasBookSize(path, shown)) return;
    // Refused from its size alone, before any importer reads it whole.
    if (!WithinSizeLimit(path, LowerExtension(path), shown)) return;
    book.InputExtension = extension = LowerExtension(path);
    const bool archive =
        !InList(extension, InputExtensionList) || IsArchiveUnderABookName(path, extension);
    if (archive && !TakeArchiveBook(book, path, extension, shown)) return;
    if (!TakeKindOfBytes(book, path, extension, shown)) return;
    if (extension == "lit") {
        std::string clit =
            core::Globals().ClitExeName.empty() ? "clit.exe" : core::Globals().ClitExeName;
        if (!core::FileExists(core::JoinPath(core::Core().ProgramFolder, clit))) {
            ShowMainMessage(core::AbsentToolMessage(core::AbsentTool::LitUnpacker) + shown);
            return;
        }
    }
    book.BookName = core::FileOperation(core::FaFileNameNoExtension, path);
    ok = true;
}

void New_File_Open(const core::BookSession& book) {
    MainWinState& m = MainWin();
    SaveBookStateToRecentList(book);
    m.EntryPositionShare = 0;
    m.ScrollChangeGuard = 1;
}

namespace {
void ShowBookSteps(core::BookSession& book, core::BookOpening& opening, IBookSurface& surface);
}

void Show_book(core::BookSession& book, core::BookOpening& opening, IBookSurface& surface) {
    // Nothing that fails inside leaves the opening.
    try {
        ShowBookSteps(book, opening, surface);
    } catch (const std::exception& e) {
        core::WriteErrorLog(std::string("book opening failed: ") + e.what());
        DropPendingLoad(book);
        core::ShowStatusDone("", true, true);
    } catch (...) {
        core::WriteErrorLog("book opening failed: " + opening.Path);
        DropPendingLoad(book);
        core::ShowStatusDone("", true, true);
    }
}

namespace {

// What the phases of one opening hand on to each other.
struct OpeningRequest {
    OpeningRequest(core::BookSession& b, core::BookOpening& o, IBookSurface& s)
        : book(b), opening(o), path(o.Path), surface(s) {}
    // The session the opening fills with the new book's facts.
    core::BookSession& book;
    // The road the book comes by, and its path.
    core::BookOpening& opening;
    std::string& path;
    IBookSurface& surface;
    // The session as it stood: an aborted opening takes it back.
    core::BookSession before;
    std::string pathAsPassed;
    std::string extension, working, copyFolder, safetyCopy;
    // A working file that is HTML (not html0) may be loaded as it is.
    bool acceptHtmlAsIs = false;
    bool loaded = false;
};

// Phase 1: preparation.
void PrepareOpening(OpeningRequest& r) {
    MainWinState& m = MainWin();
    r.surface.FocusMainWindow();
    core::ShowStatusBusy(Msg(MsgId::PreparingBook), true, true);
    bookdoc::ShowHideNbsp("hide", false, false);
    core::ApplyBrowserZoom(false);
    r.before = r.book;
    r.book.InputDamage.clear();
    r.book.PendingLoad = r.opening;
    r.book.InputFromArchive = false;
    r.book.EditsOnlyInWorkingFile = false;
    m.LastPastedPictureNumber = -1;
    r.pathAsPassed = r.path;
    if (!r.opening.Is(core::OpeningMode::LastBook)) r.book.BookGenre.clear();
    OpeningWork()->ReadCleanUpFileType();
    r.book.PictureSourcePath.clear();
    r.book.LeftOutPictures.clear();
    r.book.SuitePictureNames.clear();
    textlib::TextLib().CharsetUndecided = false;
    r.book.BookTitle.clear();
    r.book.BookAuthor.clear();
    if (core::IImportService* imports = BoundImportService()) imports->ForgetLastImport();
    r.book.PendingLoad.ProgramNavigation = true;
    r.copyFolder = InputCopyFolder();
    winapi::ClearWriteFailure();
    // The input check may unpack an archive into the instance's work folder:
    // it must exist before the check, also for the first book of a fresh
    // program folder.
    core::MakeDirWithParents(core::InstanceWorkFolder());
}

void AbortOpening(OpeningRequest& r) {
    OpeningWork()->ShowHideReaderOverlays("hide", r.opening);
    SetStatus("");
    // The book shown stays the open one, with all its facts (its name goes
    // into the recent list).
    r.book = r.before;
    r.book.PendingLoad = OpeningAfterRefusal(r.opening);
}

// The input facts of the book: those of the file opened, or, for a book of
// the recent list, of its row's input file (else its working file).
void TakeInputFacts(OpeningRequest& r) {
    core::BookSession& b = r.book;
    const core::BookOpening& o = r.opening;
    if (!o.FromRecentRow()) {
        b.InputPath = r.path;
    } else if (core::FileExists(o.RowInputPath)) {
        b.InputPath = o.RowInputPath;
    } else if (core::FileExists(o.RowLoadedPath)) {
        b.InputPath = o.RowLoadedPath;
    } else {
        // The row names no file left: the list, which keeps it at its top
        // while its book opens, loses it.
        RemoveRecentEntry(1);
        return;
    }
    const std::string& in = b.InputPath;
    b.InputFolder = core::FileOperation(core::FaFolderPart, in);
    b.InputExtension = LowerExtension(in);
    b.InputCreated = core::GetFileCreationTime(in);
    b.InputModified = core::GetFileModifiedTime(in);
    b.InputLength = FileLength(in);
}

// A working file kept from before (a recent book's, the last book's) of a
// book imported from its input may hold edits saved into it alone.
bool KeptWorkingFileOfImport(const OpeningRequest& r) {
    const core::BookOpening& o = r.opening;
    const bool kept = o.FromRecentList() || o.Is(core::OpeningMode::LastBook);
    const core::BookSession& b = r.book;
    return kept && b.InputExtension != "html0" && !core::EqualsNoCase(b.InputPath, r.working);
}

// One file of the book through the gate; false when it changed and could
// not be written back. A book of the program's dialect shows its literal
// brackets as the brackets they are.
bool PassFileThroughGate(core::BookSession& book, const std::string& path) {
    std::string text = core::ReadWholeFile(path);
    const textlib::BookMarkupCleaning cleaning = textlib::CleanBookMarkup(text);
    for (const std::string& address : cleaning.LeftOutPictures)
        core::TellPictureLeftOut(book, address, core::LeftOutBecause::NotInTheDocumentsFolder);
    const size_t length = text.size();
    if (LowerExtension(path) == "html0") bookdoc::ShowLiteralBrackets(text);
    return (!cleaning.Changed && text.size() == length) || core::WriteWholeFile(path, text);
}

// Whatever road a book came by, its working file and the description kept
// beside it cross this gate before the view reads them: what would run,
// load from another place or leave the book goes, and the pictures of other
// places are told. False when a cleaned file could not be written back (the
// view must not read it then).
bool PassBookGate(core::BookSession& book, const std::string& working) {
    const std::string kept = core::JoinPath(
        core::FileOperation(core::FaFolderPart, working),
        core::FileOperation(core::FaFileNameNoExtension, working) + "Description.html0");
    return PassFileThroughGate(book, working) &&
           (!core::FileExists(kept) || PassFileThroughGate(book, kept));
}

// Phase 4 from its step `from`: the working file into the view.
void LoadWorkingFile(OpeningRequest& r, int from) {
    MainWinState& m = MainWin();
    const int64_t length = from <= 1 ? FileLength(r.working) : -1;
    const bool tooLarge = length >= 0 && static_cast<uint64_t>(length) > winapi::MaxBookFileBytes;
    // A conversion that found no room for one of its files made a book
    // without what that file held: it is refused, and says why.
    const bool diskFull = from <= 1 && winapi::IsDiskFullError(winapi::LastWriteFailure());
    if (from <= 1 && (tooLarge || diskFull || !core::FileExists(r.working))) {
        ShowMainMessage((tooLarge   ? WithLimit(MsgId::ConvertedTooLarge, winapi::MaxBookFileBytes)
                         : diskFull ? Msg(MsgId::OpenDiskFull)
                                    : Msg(MsgId::CannotConvert)) +
                        "\r\n" + core::Utf8Text(core::ShownPath(r.path)));
        core::FileOperation(core::FaDeleteFolderTree, r.book.BookFolder);
        --m.BookFolderCount;
        AbortOpening(r);
        return;
    }
    // A page of the program's help is its own, shown as it is.
    const bool programPage = r.opening.Is(core::OpeningMode::ProgramPage);
    if (!programPage && !PassBookGate(r.book, r.working)) {
        ShowMainMessage(Msg(MsgId::CannotConvert) + "\r\n" +
                        core::Utf8Text(core::ShownPath(r.path)));
        AbortOpening(r);
        return;
    }
    if (from <= 2) {
        if (LowerExtension(r.working) != "html0" && !r.acceptHtmlAsIs && !programPage) {
            ShowMainMessage(Msg(MsgId::ErrorProcessing));
            AbortOpening(r);
            return;
        }
        TakeInputFacts(r);
        r.book.EditsOnlyInWorkingFile = KeptWorkingFileOfImport(r);
    }
    r.book.LoadedFolder = core::FileOperation(core::FaFolderPart, r.working);
    r.book.LoadedExtension = LowerExtension(r.working);
    r.book.LoadedLengthText = std::to_string(FileLength(r.working));
    r.book.BookName = core::FileOperation(core::FaFileNameNoExtension, r.working);
    r.book.LoadedPath = r.working;
    const core::BookOpening& o = r.opening;
    if (!o.Is(core::OpeningMode::Reload) && !o.FromRecentList() &&
        !o.Is(core::OpeningMode::LastBook)) {
        AddNewRecentEntry(r.book);
    }
    if (o.DroppedOnControls) {
        // The Open dialog starts where the dropped book came from.
        core::Settings().OpenFolder = core::FileOperation(
            core::FaFolderPart, r.book.InputFromArchive ? r.pathAsPassed : r.book.InputPath);
    }
    OpeningWork()->HyphenateBookOnLoad(r.working, r.opening);
    OpeningWork()->ShowHideReaderOverlays("hide", r.opening);
    if (r.surface.HasDocument() && !r.surface.SwitchDesignOffAndWait(DesignOffTimeoutMs))
        core::WriteErrorLog("design mode switch timed out: " + r.working);
    r.book.PendingLoad.ProgramNavigation = true;
    r.surface.Navigate(FileUrl(r.working));
    SetStatus("");
    r.loaded = true;
}

// Phase 2: the safety copy of the input.
void MakeSafetyCopy(OpeningRequest& r) {
    core::BookSession& b = r.book;
    b.InputFolder = core::FileOperation(core::FaFolderPart, r.path);
    b.InputExtension = LowerExtension(r.path);
    b.PictureSourcePath = r.path;
    OpeningWork()->ShowHideReaderOverlays("show", r.opening);
    core::FileOperation(core::FaDeleteFolderTree, r.copyFolder);
    core::MakeDir(r.copyFolder);
    r.safetyCopy = core::JoinPath(r.copyFolder, core::FileOperation(core::FaFileName, r.path));
    core::FileOperation(core::FaCopyFiles, r.path, r.safetyCopy);
    b.InputExtension = r.extension;
    b.DescriptionSourcePath = r.path;
    if (core::Settings().EditorModeFlag) r.surface.SetPageNumBoxVisible(false);
}

void MakeBookFolder(core::BookSession& book) {
    MainWinState& m = MainWin();
    ++m.BookFolderCount;
    m.InstanceTempFolder = core::InstanceWorkFolder();
    book.BookFolder = core::JoinPath(m.InstanceTempFolder, std::to_string(m.BookFolderCount));
    core::MakeDir(m.InstanceTempFolder);
    core::MakeDir(book.BookFolder);
}

// The last book: the files of the LastFile folder into the new book folder.
void RestoreLastBook(OpeningRequest& r) {
    const core::BookSession& b = r.book;
    const std::string& bookFolder = b.BookFolder;
    const std::string last = LastFileFolder();
    std::error_code ec;
    std::filesystem::directory_iterator it(
        core::ToFsPath(last), std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = core::FromFsPath(it->path().filename().string());
        core::FileOperation(core::FaCopyFiles, core::JoinPath(last, name),
                            core::JoinPath(bookFolder, name));
    }
    std::string expected;
    if (b.InputExtension == "html0") {
        expected = core::JoinPath(bookFolder, b.BookName + ".html0");
        if (core::FileExists(expected)) {
            bookdoc::NormalizeHtml0File(expected);
        }
    } else if (b.InputExtension == "htm") {
        expected = core::JoinPath(bookFolder, b.BookName + ".htm");
        if (core::FileExists(expected)) r.acceptHtmlAsIs = true;
    }
    if (!expected.empty() && !core::FileExists(expected)) {
        ShowMainMessage(Msg(MsgId::FileNotFoundNoColon) + "\r\n" +
                        core::Utf8Text(core::ShownPath(expected)));
        AbortOpening(r);
    } else {
        r.working = expected;
        LoadWorkingFile(r, 1);
    }
}

// The pictures the import left out, named once the book is in.
void TellLeftOutPictures(core::BookSession& book) {
    if (book.LeftOutPictures.empty()) return;
    std::string text = Msg(MsgId::PicturesLeftOut);
    for (const std::string& picture : book.LeftOutPictures) text += "\r\n" + picture;
    book.LeftOutPictures.clear();
    ShowMainMessage(text);
}

// What the import found wrong with the file it made the book of (a file cut
// short), told once the book is in.
void TellInputDamage(const OpeningRequest& r) {
    if (r.book.InputDamage.empty()) return;
    ShowMainMessage(Msg(MsgId::OpenedDamaged) + "\r\n" +
                    core::Utf8Text(core::ShownPath(r.pathAsPassed)) + "\r\n" + r.book.InputDamage);
}

// Phase 3: the importer by extension.
void RunImporter(OpeningRequest& r) {
    const std::string& extension = r.book.InputExtension;
    const std::string status = ImportStatusText(extension);
    if (!status.empty()) SetStatus(status);
    core::ImportOutcome outcome;
    if (core::IBookImporter* importer = ImporterFor(extension)) {
        outcome = importer->Import(r.book, r.path);
    }
    r.working = outcome.WorkingPath;
    r.book.InputDamage = outcome.Damage;
    if (outcome.TakenAsIs) r.acceptHtmlAsIs = true;
    if (outcome.ReportedFailure)
        AbortOpening(r);
    else
        LoadWorkingFile(r, 1);
    if (!r.loaded) return;
    TellInputDamage(r);
    TellLeftOutPictures(r.book);
    // A text too short to tell its Cyrillic page came in as it was: the
    // person chooses the page in the encoding window, over the book.
    if (textlib::TextLib().CharsetUndecided) RunCommand({"EncodingF"});
}

// Phases 2 to 4 for an input that passed the check.
void OpenCheckedInput(OpeningRequest& r) {
    using core::OpeningMode;
    const core::BookOpening& o = r.opening;
    MakeSafetyCopy(r);
    bool dispatch = true, newFolder = true;
    if (!o.Is(OpeningMode::RecentReimport)) {
        if (o.Is(OpeningMode::RecentList)) {
            r.working = r.path;
            r.acceptHtmlAsIs = true;
            dispatch = newFolder = false;
            LoadWorkingFile(r, 1);
        } else if (o.Is(OpeningMode::Reload)) {
            r.acceptHtmlAsIs = true;
            newFolder = false;
        }
    }
    if (newFolder) {
        MakeBookFolder(r.book);
        if (!o.Is(OpeningMode::RecentReimport)) {
            if (o.Is(OpeningMode::EmptyBook)) {
                r.book.InputPath = r.path;
                r.working = core::JoinPath(r.book.BookFolder, r.book.BookName + ".html0");
                core::FileOperation(core::FaCopyFiles, r.path, r.working);
                dispatch = false;
                LoadWorkingFile(r, 3);
            } else if (o.Is(OpeningMode::LastBook)) {
                dispatch = false;
                RestoreLastBook(r);
            }
        }
    }
    if (dispatch && !r.loaded) RunImporter(r);
}

// Phase 6: the end.
void FinishOpening(OpeningRequest& r) {
    MainWinState& m = MainWin();
    m.ImportTextBuffer.clear();
    if (!r.safetyCopy.empty() && core::FileExists(r.safetyCopy) && !core::FileExists(r.path))
        core::FileOperation(core::FaCopyFiles, r.safetyCopy, r.path);
    core::FileOperation(core::FaDeleteFolderTree, r.copyFolder);
    core::ShowStatusDone("", true, true);
}

// The encoding reload: the view reads the working file again as it now
// stands, in its declared charset; the book keeps its folder and its facts.
void ReadWorkingFileAgain(OpeningRequest& r) {
    r.book.PendingLoad = r.opening;
    r.surface.Navigate(FileUrl(r.path));
}

void ShowBookSteps(core::BookSession& book, core::BookOpening& opening, IBookSurface& surface) {
    OpeningRequest r(book, opening, surface);
    if (opening.Is(core::OpeningMode::EncodingReload)) {
        ReadWorkingFileAgain(r);
        return;
    }
    PrepareOpening(r);
    bool ok = false;
    CheckInputFile(book, r.path, r.extension, ok);
    if (ok)
        OpenCheckedInput(r);
    else
        AbortOpening(r);
    FinishOpening(r);
}

}  // namespace

}  // namespace mainwin
