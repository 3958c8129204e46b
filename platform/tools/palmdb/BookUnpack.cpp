/*
 * Turns the bytes of a Palm database into one output string. UnpackPalmBook reads the database,
 * tells the kind from its type and creator, and hands both to Unpack, which calls the reader for
 * that kind. PalmDOC text goes straight from its reader into the output, while eReader and
 * MobiPocket books are read into a book structure first and then shaped into text or HTML. One
 * UnpackedBook travels through these steps, so its Kind must be set before Unpack switches on it.
 */
#include "platform/tools/palmdb/BookUnpack.h"

#include "platform/tools/palmdb/EReaderBook.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/tools/palmdb/PalmDatabase.h"
#include "platform/tools/palmdb/PalmDocBook.h"
#include "platform/tools/palmdb/PmlTags.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/StringKit.h"

namespace palmdb {
namespace {

const std::string CrLf = "\r\n";

// A book without metadata still gets a metadata block when its text has chapter lines, since the
// empty `none` leaves out just the title and author. Footnotes come before sidebars, and a line
// break stands before each note.
std::string EReaderOutput(const EReaderBook& book) {
    const EReaderMetadata none;
    const EReaderMetadata& m = book.HasMetadata ? book.Metadata : none;
    std::string out = UnpackedMetadata(m.Title, m.Author, PmlChapterLines(book.Text));
    out += PmlPlainText(book.Text);
    for (const EReaderNote& n : book.Footnotes) out += CrLf + PmlPlainText(n.Text);
    for (const EReaderNote& n : book.Sidebars) out += CrLf + PmlPlainText(n.Text);
    return out;
}

// Text of the book's encoding in the ANSI code page; a character the page
// lacks becomes its character reference.
std::string ToAnsi(const std::string& text, uint32_t encoding) {
    const std::string utf8 =
        encoding == MobiUtf8 ? text : winapi::SingleByteToUtf8(text, MobiWindows1252);
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        // DecodeUtf8 has to move `at` on, as the loop has no step of its own. Bytes it cannot
        // decode become U+FFFD. On a code page without U+4E2D, that character is written as a
        // reference with the decimal number 20013.
        const char32_t cp = winapi::DecodeUtf8(utf8, at, 0xFFFD);
        const int b =
            cp < 0x80 ? static_cast<int>(cp) : winapi::CodePointToByte(winapi::AnsiCodePage, cp);
        if (b >= 0)
            out += static_cast<char>(b);
        else
            out += "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";";
    }
    return out;
}

// The pictures stay in the book file: their tags go, not to leave broken
// pictures behind.
void RemovePictureTags(std::string& html) {
    std::string out;
    out.reserve(html.size());
    size_t at = 0;
    for (size_t img = winapi::FindNoCaseAscii(html, "<img"); img != std::string::npos;
         img = winapi::FindNoCaseAscii(html, "<img", at)) {
        const size_t end = html.find('>', img);
        // A picture tag that never closes ends the search; the text from there on is kept by the
        // last append.
        if (end == std::string::npos) break;
        out.append(html, at, img - at);
        // The search is held to this one tag, so a recindex later in the text does not cost
        // another picture its tag. Tags without it are copied whole.
        if (winapi::FindNoCaseAscii(std::string_view(html).substr(img, end - img), "recindex") ==
            std::string::npos)
            out.append(html, img, end + 1 - img);
        at = end + 1;
    }
    out.append(html, at);
    html = std::move(out);
}

std::string MobiOutput(const MobiBook& book) {
    std::string html = ToAnsi(book.Text, book.Encoding);
    RemovePictureTags(html);
    const size_t head = winapi::FindNoCaseAscii(html, "</head>");
    const size_t open = winapi::FindNoCaseAscii(html, "<html>");
    // A new head is written below, so the old one goes with all that stands before it; 7 and 6 are
    // the lengths of the tags searched for. With neither tag found the text stays whole.
    if (head != std::string::npos)
        html.erase(0, head + 7);
    else if (open != std::string::npos)
        html.erase(0, open + 6);
    const ExthEntry* title = FindExth(book, ExthUpdatedTitle);
    const ExthEntry* author = FindExth(book, ExthAuthor);
    return "<HTML><HEAD>" +
           UnpackedMetadata(ToAnsi(title ? title->Data : book.FullName, book.Encoding),
                            author ? ToAnsi(author->Data, book.Encoding) : "") +
           "</HEAD>" + html;
}

bool Unpack(const DatabaseView& db, UnpackedBook& result) {
    switch (result.Kind) {
        case PalmBookKind::PalmDoc:
            return ReadPalmDocBook(db, result.Output, result.Error);
        case PalmBookKind::EReader: {
            EReaderBook book;
            if (!ReadEReaderBook(db, book, result.Error)) return false;
            result.Output = EReaderOutput(book);
            return true;
        }
        case PalmBookKind::Mobi: {
            MobiBook book;
            if (!ReadMobiBook(db, book, result.Error)) return false;
            result.Output = MobiOutput(book);
            return true;
        }
        case PalmBookKind::Unknown:
            break;
    }
    result.Error = "the file is no PalmDOC, eReader or MobiPocket book";
    return false;
}

}  // namespace

// Both codes must match: a known type with another creator is Unknown, which Unpack refuses.
PalmBookKind PalmBookKindOf(const std::string& type, const std::string& creator) {
    if (type == PalmDocType && creator == PalmDocCreator) return PalmBookKind::PalmDoc;
    if (type == EReaderType && creator == EReaderCreator) return PalmBookKind::EReader;
    if (type == MobiType && creator == MobiCreator) return PalmBookKind::Mobi;
    return PalmBookKind::Unknown;
}

std::string UnpackedMetadata(const std::string& title, const std::string& author,
                             const std::vector<std::string>& chapters) {
    if (title.empty() && author.empty() && chapters.empty()) return "";
    std::string m = "<metadata>";
    if (!title.empty()) m += "<dc:Title>" + title + "</dc:Title>";
    if (!author.empty()) m += "<dc:Creator>" + author + "</dc:Creator>";
    for (const std::string& line : chapters) m += "<chapter>" + line + "</chapter>";
    return m + "</metadata>" + CrLf;
}

UnpackedBook UnpackPalmBook(std::string_view file) {
    UnpackedBook result;
    DatabaseView db;
    if (!ReadDatabase(file, db, result.Error)) return result;
    result.Kind = PalmBookKindOf(db.Type, db.Creator);
    result.Ok = Unpack(db, result);
    // A failed unpack hands out no text, even if a reader had put some into Output before it gave
    // up.
    if (!result.Ok) result.Output.clear();
    // A cut file whose reader succeeded stays Ok and gets a Note, not an Error. TableRecords is
    // the count promised, Records what was found.
    if (result.Ok && db.CutShort)
        result.Note = "the file is cut short: it holds " + std::to_string(db.Records.size()) +
                      " of its " + std::to_string(db.TableRecords) +
                      " records, and the book the text they hold";
    return result;
}

}  // namespace palmdb
