#include "fb2/Fb2Make.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "bookdoc/BookPages.h"
#include "bookdoc/CoverFrame.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookReplace.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "fb2/Fb2Body.h"
#include "fb2/Fb2Dashes.h"
#include "fb2/Fb2Heading.h"
#include "fb2/Fb2Messages.h"
#include "fb2/Fb2Notes.h"
#include "fb2/Fb2PlainElements.h"
#include "fb2/Fb2Sections.h"
#include "fb2/Fb2Shape.h"
#include "fb2/Fb2State.h"
#include "fb2/Fb2TextPieces.h"
#include "pictures/Fb2Pictures.h"
#include "pictures/PictureUtilities.h"
#include "platform/archive/ZipArchive.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/FileSystem.h"
#include "platform/winapi/SafeWrite.h"
#include "platform/xml/XmlDocument.h"
#include "textlib/CodePageConversions.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {
namespace {

void Status(const std::string& text) {
    core::ShowStatusBusy(text);
}

void ShowPageNumberBox(bool visible) {
    if (core::IMainWindow* window = core::MainWindow()) window->SetPageNumBoxVisible(visible);
}

void RemoveLineEnds(std::string& text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
}

bool IsReadOnly(const std::string& path) {
    const uint32_t attributes = winapi::GetAttributes(core::ToFsPath(path));
    return attributes != winapi::InvalidAttributes && (attributes & winapi::AttrReadOnly) != 0;
}

// The write goes through a temporary file and a rename, so an open file does
// not stand in its way; a read-only file or folder, or a folder under the
// name, does.
bool CanReplaceTarget(const std::string& path) {
    const std::string folder = core::FileOperation(core::FaFolderPart, path);
    if (core::FolderExists(folder) && IsReadOnly(folder)) return false;
    if (winapi::IsDirectory(core::ToFsPath(path))) return false;
    return !(core::FileExists(path) && IsReadOnly(path));
}

std::string OutputPathFor(const std::string& name, const char* extension) {
    return core::JoinPath(core::Settings().Fb2OutputFolder, name + extension);
}

void CutDescriptionLink(std::string& book) {
    size_t start = core::FindText(book, "<A id=Vuvider_Book_Description", 1, 1);
    // The editor's save quotes the id, whose bars are not a simple value.
    if (start == 0) start = core::FindText(book, "<A id=\"Vuvider_Book_Description", 1, 1);
    if (start == 0) return;
    const size_t end = core::FindText(book, "</A>", start, 1);
    if (end == 0) return;
    book.erase(start - 1, end + 3 - start + 1);
}

// The arrangement's "bad ASCII" step, sparing the held angles.
void RemoveBadCharacters(std::string& book) {
    std::erase_if(book, [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 32 && c != '\r' && c != '\n' && ch != LessThanHold && ch != GreaterThanHold;
    });
}

void ArrangeForExport(std::string& book) {
    bookdoc::ExportArrangeFlags flags = bookdoc::ExportRows::VuviderBook;
    flags.RemoveBadCharacters = false;
    bookdoc::ArrangeHtmlForExport(book, flags);
    RemoveBadCharacters(book);
}

void ParagraphForms(std::string& book) {
    core::ReplaceAll(book, "<P align=center>", "<DIV align=center>");
    core::ReplaceAll(book, "</P>", "</DIV>");
    core::ReplaceTagsNamedIn(book, "P", "<DIV align=justify>", true);
    core::ReplaceAll(book, "<DIV align=center></DIV>", "");
}

// Reading, cover and the passes up to the heading (steps 5 to 11).
void PrepareBook(std::string& book, const MakeBookRequest& request) {
    HoldBookText(book);
    editops::SimplifyHtmlForFb2(book, false);
    editops::PrepareBookHtmlForSave(book, true, false);
    if (core::FileExists(request.CoverPath)) {
        bookdoc::IsCoverImageTag(book, request.CoverPath, request.CoverImgTag, false);
        Status(StatusText(Fb2Status::CodingCover));
        Fb2().BinaryList = {pictures::MakeFb2CoverImage(request.CoverPath)};
    }
    ShowPageNumberBox(false);
    Status(StatusText(Fb2Status::RemovingUnusedTags));
    bookdoc::RemoveSignatureBlock(book);
    // Tables become rows of text, list items paragraphs.
    PlainForeignElements(book);
    CutDescriptionLink(book);
    Fb2MakeNotesBody(book, false);
    RemoveLineEnds(book);
}

void ConvertBody(std::string& book, const MakeBookRequest& request, const OptionBoxes& boxes) {
    Fb2PrepareBookHeading(book);
    ArrangeForExport(book);
    ParagraphForms(book);
    HTML_Fb2MakeBookmarks(book);
    BinaryListEncoder ownEncoder(boxes);
    HTML_Fb2ArrangeHtmlImages(book, request.Encoder ? *request.Encoder : ownEncoder);
    ValidateFB2FileWhole(book, boxes);
    Fb2InsertSections(book, boxes);
    ShapeFb2Body(book);
}

void Encode(std::string& text) {
    const Fb2Encoding encoding = Fb2OutputEncoding();
    // In UTF-8 a letter the book keeps as a reference is written as itself.
    if (encoding.Utf8 && encoding.SourceCodePage != winapi::Utf8CodePage)
        text = textlib::CodePageTextToUtf8(text, encoding.SourceCodePage);
    std::string style = core::Settings().Fb2DashesLength;
    Fb2ChangeDashes(text, style, encoding.Utf8);
}

// Binaries, the root's end and the blanks and empty lines (steps 21 to 23).
void Finish(std::string& text, const OptionBoxes& boxes) {
    size_t binaries = 0;
    for (const std::string& element : Fb2().BinaryList) binaries += element.size();
    if (binaries > 0) {
        text.reserve(text.size() + binaries + 64);
        for (const std::string& element : Fb2().BinaryList) text += element;
        text += CrLf;
    }
    text += "\r\n</VuviderBook>";
    core::ReplaceAll(text, "</binary>", "\r\n</binary>\r\n");
    if (boxes.RemoveLineEnds == 1) {
        core::ReplaceAll(text, "<body>", "<body>\r\n");
        core::ReplaceAll(text, "</body>", "\r\n</body>");
    }
    Squeeze(text, " ");
    core::ReplaceAll(text, "\r\n ", CrLf);
    Squeeze(text, CrLf);
}

std::string WriteFailureMessage(const std::string& path) {
    const std::string why =
        winapi::IsDiskFullError(winapi::LastWriteFailure())
            ? core::Msg("the disk is full", "диск заполнен")
            : core::Msg("the file cannot be written", "файл не удаётся записать");
    return core::Msg("The book could not be written: ", "Книга не записана: ") + why + CrLf +
           core::Utf8Text(core::ShownPath(path));
}

// Writes the file at the chosen path, or packs it there: a zipped book is
// written in the work folder first, so that a plain book of the same name in
// the output folder stays. The result says where it is.
MakeBookResult Write(const std::string& text, const std::string& target, bool zip) {
    MakeBookResult result;
    const std::string& folder = core::Settings().Fb2OutputFolder;
    if (!core::FolderExists(folder)) core::MakeDir(folder);
    const std::string stem = core::FileOperation(core::FaFileNameNoExtension, target);
    const std::string& work = core::Globals().TmpOutFolder;
    if (zip && !core::FolderExists(work)) core::MakeDir(work);
    const std::string written = zip ? core::JoinPath(work, stem + ".fb2") : target;
    result.OutputPath = written;
    winapi::ClearWriteFailure();
    if (!core::WriteWholeFile(written, text) || !core::FileExists(written)) {
        result.Message = WriteFailureMessage(zip ? target : written);
        if (zip) core::DeleteFiles(written);
        return result;
    }
    if (zip) {
        const bool packed = archives::ZipOneFile(core::ToFsPath(written), core::ToFsPath(target));
        core::DeleteFiles(written);
        if (!packed) {
            result.Message = WriteFailureMessage(target);
            return result;
        }
        result.OutputPath = target;
        result.Zipped = true;
    }
    result.Outcome = MakeOutcome::Saved;
    Fb2().LastFile = result.Zipped ? "" : result.OutputPath;
    return result;
}

void PlaySavedSound() {
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\gunshot.wav"), false);
}

// The redirect rows by their text (indices in order), and the characters
// such a text can start with.
struct RowIndex {
    std::map<std::string, std::vector<size_t>, std::less<>> Rows;
    std::array<bool, 256> FirstChars = {};
    std::vector<size_t> Lengths;  // of the texts, longest first
};

// A later index that replaces what row `row` wrote.
size_t NextRow(const RowIndex& rows, const std::string& token, size_t row) {
    const auto found = rows.Rows.find(token);
    if (found == rows.Rows.end()) return std::string::npos;
    for (size_t index : found->second)
        if (index > row) return index;
    return std::string::npos;
}

// The first row whose text starts at `at`, longest text first.
size_t RowAt(const RowIndex& rows, const std::string& text, size_t at) {
    if (!rows.FirstChars[static_cast<unsigned char>(text[at])]) return std::string::npos;
    for (size_t length : rows.Lengths) {
        if (length > text.size() - at) continue;
        const auto found = rows.Rows.find(std::string_view(text).substr(at, length));
        if (found != rows.Rows.end()) return found->second.front();
    }
    return std::string::npos;
}

// The row whose replacement stays: each later row that finds what the
// previous one wrote takes over.
size_t LastRow(const RowIndex& rows, const std::vector<std::string>& to, size_t row) {
    for (size_t next = NextRow(rows, to[row], row); next != std::string::npos;
         next = NextRow(rows, to[row], row))
        row = next;
    return row;
}

// An id that an earlier element of the file carries already goes: the
// file's ids are its elements' names, one element each.
void DropRepeatedIds(std::string& text) {
    constexpr std::string_view Attribute = " id=\"";
    std::set<std::string, std::less<>> seen;
    std::string out;
    size_t copied = 0;
    for (size_t at = text.find(Attribute); at != std::string::npos;
         at = text.find(Attribute, at + 1)) {
        const size_t value = at + Attribute.size();
        const size_t end = text.find('"', value);
        if (end == std::string::npos) break;
        if (seen.insert(text.substr(value, end - value)).second) continue;
        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, at - copied);
        copied = end + 1;
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

// A link into the book whose target no element carries (a page of the
// source's folder, an anchor that went) leads nowhere: its text stays, the
// link goes.
void DropLinksWithoutTarget(std::string& text) {
    constexpr std::string_view Id = " id=\"", Href = "l:href=\"#";
    std::set<std::string, std::less<>> ids;
    for (size_t at = text.find(Id); at != std::string::npos; at = text.find(Id, at + 1)) {
        const size_t end = text.find('"', at + Id.size());
        if (end == std::string::npos) break;
        ids.insert(text.substr(at + Id.size(), end - at - Id.size()));
    }
    std::string out;
    size_t copied = 0;
    for (size_t at = text.find("<a "); at != std::string::npos; at = text.find("<a ", at + 1)) {
        const size_t gt = text.find('>', at);
        const size_t href = text.find(Href, at);
        if (gt == std::string::npos || href == std::string::npos || href > gt) continue;
        const size_t valueEnd = text.find('"', href + Href.size());
        if (valueEnd == std::string::npos || valueEnd > gt) continue;
        const std::string_view target(text.data() + href + Href.size(),
                                      valueEnd - href - Href.size());
        if (ids.find(target) != ids.end()) continue;
        const size_t close = text.find("</a>", gt);
        if (close == std::string::npos) continue;
        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, at - copied);
        out.append(text, gt + 1, close - gt - 1);
        copied = close + 4;
        at = copied - 1;
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

// A paragraph that holds only blanks and no-break spaces is an empty line:
// as such the file reads back.
void EmptyParagraphsAsEmptyLines(std::string& text, bool utf8) {
    const std::string_view nbsp = utf8 ? "\xC2\xA0" : "\xA0";
    const auto blank = [&](std::string_view content) {
        for (size_t i = 0; i < content.size();) {
            if (content[i] == ' ') {
                ++i;
            } else if (content.substr(i, nbsp.size()) == nbsp) {
                i += nbsp.size();
            } else {
                return false;
            }
        }
        return true;
    };
    std::string out;
    size_t copied = 0;
    for (size_t at = text.find("<p>"); at != std::string::npos; at = text.find("<p>", at + 3)) {
        const size_t close = text.find("</p>", at + 3);
        if (close == std::string::npos) break;
        if (!blank(std::string_view(text).substr(at + 3, close - at - 3))) continue;
        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, at - copied);
        out += "<empty-line/>";
        copied = close + 4;
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

// A made file that does not parse, or that the program's own schema does
// not take, is not written: the message names the element and the line
// where it fails. One reading of the file checks both.
bool Sound(const std::string& text, const Fb2SchemaCheck& schema, MakeBookResult& result) {
    const xml::XmlParseError fault = schema.Check(text);
    if (fault.Ok) return true;
    result.Outcome = MakeOutcome::Refused;
    result.Message =
        (fault.NotWellFormed
             ? core::Msg("The book was not saved: the file made of it is not well-formed XML",
                         "Книга не записана: созданный из неё файл не является правильным XML")
             : core::Msg("The book was not saved: the file made of it does not pass the "
                         "program's VuviderBook schema",
                         "Книга не записана: созданный из неё файл не проходит проверку по "
                         "схеме VuviderBook программы")) +
        " (" + SchemaFaultText(fault) + ").";
    return false;
}

// The schema of the program folder; a folder without it checks the made
// file's markup alone, which the error log tells.
Fb2SchemaCheck ProgramSchema() {
    const std::string& schema = core::Globals().Fb2SchemaFile;
    Fb2SchemaCheck check(schema.empty() ? "" : core::ToFsPath(schema));
    if (!check.Ready())
        core::WriteErrorLog("VuviderBook export: the schema " + schema +
                            " is missing; the made file was checked as XML only");
    return check;
}

}  // namespace

Fb2Encoding Fb2OutputEncoding() {
    Fb2Encoding encoding;
    encoding.SourceCodePage = textlib::GetCurrentCodePage(true);
    // A UTF-8 book can only be written as UTF-8.
    encoding.Utf8 =
        core::Settings().Fb2Utf8Output == 1 || encoding.SourceCodePage == winapi::Utf8CodePage;
    encoding.CharsetName =
        encoding.Utf8 ? "utf-8" : "windows-" + std::to_string(encoding.SourceCodePage);
    return encoding;
}

std::string Fb2OutputName(const std::string& fileNameText) {
    const std::string name =
        core::FileOperation(core::FaFileNameNoExtension, core::TrimBlanks(fileNameText));
    return textlib::IsEmptyText(name, false, false) ? "noname" : name;
}

std::string BusyTargetMessage(const std::string& path) {
    const std::string shown = core::Utf8Text(core::ShownPath(path));
    if (core::UseRussian())
        return "Файл\r\n" + shown +
               "\r\nоткрыт в какой-то программе (проверьте HaaliReader)\"\r\n"
               "Закройте файл и попробуйте еще раз";
    return "File\r\n" + shown +
           "\r\nis open in some program (check HaaliReader)\r\nClose the file and try again";
}

void ApplyLinkRedirects(std::string& text, const std::vector<std::string>& from,
                        const std::vector<std::string>& to) {
    RowIndex rows;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i].empty()) continue;
        rows.Rows[from[i]].push_back(i);
        rows.FirstChars[static_cast<unsigned char>(from[i][0])] = true;
        rows.Lengths.push_back(from[i].size());
    }
    if (rows.Rows.empty()) return;
    std::sort(rows.Lengths.begin(), rows.Lengths.end(), std::greater<>());
    rows.Lengths.erase(std::unique(rows.Lengths.begin(), rows.Lengths.end()), rows.Lengths.end());
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // The text up to a byte that can start a row goes over as a block.
        size_t plain = i;
        while (plain < text.size() && !rows.FirstChars[static_cast<unsigned char>(text[plain])])
            ++plain;
        out.append(text, i, plain - i);
        i = plain;
        if (i == text.size()) break;
        const size_t row = RowAt(rows, text, i);
        if (row == std::string::npos) {
            out += text[i++];
            continue;
        }
        i += from[row].size();
        out += to[LastRow(rows, to, row)];
    }
    text.swap(out);
}

std::string FrameFb2Book(std::string book, std::string description, const OptionBoxes& boxes) {
    if (boxes.RemoveLineEnds == 1) RemoveLineEnds(description);
    if (book.find("<body") == std::string::npos) book.insert(0, "<body>");
    std::string text = std::move(description);
    text.reserve(text.size() + book.size() + Fb2().NotesBody.size() + 16);
    text += CrLf;
    text += book;
    text += "</body>";
    text += Fb2().NotesBody;
    return text;
}

namespace {

// A line end after every end tag.
void BreakAfterEndTags(std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t copied = 0;
    for (size_t at = text.find("</"); at != std::string::npos; at = text.find("</", copied)) {
        const size_t gt = text.find('>', at + 2);
        if (gt == std::string::npos) break;
        out.append(text, copied, gt + 1 - copied);
        out += CrLf;
        copied = gt + 1;
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

// The tags after which no line is broken: their line ends go again.
bool KeepsItsLine(std::string_view tag) {
    static constexpr std::array<std::string_view, 18> Tags = {
        "</a>",      "</strong>", "</emphasis>",  "</style>",      "</strikethrough>", "</sub>",
        "</sup>",    "</code>",   "<first-name>", "<middle-name>", "<last-name>",      "<id>",
        "<src-ocr>", "<src-url>", "<p>",          "<date>",        "<lang>",           "<version>"};
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

// The line end after each such tag taken out, in one pass. Each is a whole
// tag with one "<" and one ">", so taking one line end out neither makes nor
// spoils the place of another: the pass gives what a replace-all per tag gave.
void JoinLinesAfterInlineTags(std::string& text) {
    constexpr size_t LongestTag = 16;
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
        const size_t gt = text.find('>', lt);
        if (gt == std::string::npos) break;
        if (gt - lt >= LongestTag || text.compare(gt + 1, 2, CrLf) != 0 ||
            !KeepsItsLine(std::string_view(text).substr(lt, gt + 1 - lt)))
            continue;
        out.append(text, copied, gt + 1 - copied);
        copied = gt + 3;
    }
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

}  // namespace

void Fb2_InsertLineEnds(std::string& text) {
    BreakAfterEndTags(text);
    core::ReplaceAll(text, "/>", "/>\r\n");
    core::ReplaceAll(text, "><", ">\r\n<");
    core::ReplaceAll(text, "> <", ">\r\n <");
    JoinLinesAfterInlineTags(text);
    Squeeze(text, " ");
    core::ReplaceAll(text, "\r\n ", CrLf);
    Squeeze(text, CrLf);
    text = core::TrimBlanks(text);
}

std::string BuildFb2BookText(std::string book, const MakeBookRequest& request) {
    const OptionBoxes boxes = OptionsFromSettings();
    PrepareBook(book, request);
    ConvertBody(book, request, boxes);
    std::string text = FrameFb2Book(std::move(book), request.DescriptionText, boxes);
    // Both roads name elements by their anchors, so both redirect the links
    // to the later anchors of an element.
    ApplyLinkRedirects(text, Fb2().LinkRedirectFrom, Fb2().LinkRedirectTo);
    DropRepeatedIds(text);
    DropLinksWithoutTarget(text);
    EmptyParagraphsAsEmptyLines(text, Fb2OutputEncoding().SourceCodePage == winapi::Utf8CodePage);
    // The file holds no section of raw characters: their end mark is text.
    core::ReplaceAll(text, "]]>", "]]&gt;");
    Encode(text);
    if (boxes.RemoveLineEnds != 1) Fb2_InsertLineEnds(text);
    Finish(text, boxes);
    return text;
}

MakeBookResult MakeFb2Book(const MakeBookRequest& request) {
    const std::string name = Fb2OutputName(request.FileNameText);
    const std::string asked = OutputPathFor(name, request.Zip ? ".zip" : ".fb2");
    if (!CanReplaceTarget(asked)) {
        MakeBookResult busy;
        busy.Outcome = MakeOutcome::TargetBusy;
        busy.OutputPath = asked;
        busy.Message = BusyTargetMessage(asked);
        core::MsgInfo(busy.Message);
        return busy;
    }
    // A book there already, plain or zipped, stays unless the person says
    // otherwise.
    const std::string target = core::PathToWriteBook(asked);
    if (target.empty()) {
        MakeBookResult kept;
        kept.Outcome = MakeOutcome::Kept;
        return kept;
    }
    if (request.View) request.View->HideForRun();
    core::Core().ExportLeftOutPictures.clear();
    const bool resetList = ReadFb2DashesLength(request.DashListText, true).ResetList;
    ResetFb2Export();
    // Kept for a write that fails: the window then acts on the earlier file.
    const std::string earlierFile = Fb2().LastFile;
    Fb2().LastFile.clear();
    std::string text = BuildFb2BookText(core::ReadWholeFile(core::CurrentBookFile()), request);
    const Fb2SchemaCheck schema = ProgramSchema();
    const std::vector<GenreChange> genres = MendUnknownGenres(text, schema);
    MakeBookResult result;
    if (Sound(text, schema, result)) result = Write(text, target, request.Zip);
    result.ResetDashList = resetList;
    result.GenreChanges = genres;
    if (result.Outcome == MakeOutcome::Saved) {
        PlaySavedSound();
        if (!genres.empty()) core::MsgInfo(GenreChangesMessage(genres));
        pictures::TellLeftOutPictures(result.OutputPath);
    } else {
        Fb2().LastFile = earlierFile;
        if (!result.Message.empty()) core::MsgInfo(result.Message);
    }
    core::ShowStatusBusy("");
    ShowPageNumberBox(true);
    Fb2().BinaryList.clear();
    return result;
}

}  // namespace fb2
