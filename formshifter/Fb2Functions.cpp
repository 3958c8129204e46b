/*
 * Builds a file name from the description inside a book's XML and moves the file to it.
 * Fb2PathByDescription reads the start of the file, decodes it if its declaration says UTF-8, lets
 * MakeFb2BookName cut the elements out, and puts the result in the file's own folder.
 * RenameFb2ByDescription uses that path for the move. Decoding has to come before cutting, since
 * names are composed and transliterated in the system's single-byte page. An empty string means
 * "no name" or "not renamed" at each of these stages.
 */
#include "formshifter/Fb2Functions.h"

#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2FileName.h"
#include "formshifter/RenameSubs.h"
#include "kyr/KyrStrings.h"
#include "platform/winapi/CodePages.h"

namespace formshifter {
namespace {

constexpr int32_t DescriptionReach = 20000;
constexpr int32_t Utf8Page = 65001;

// The piece of `text` between the two tags; false when it is missing or
// blank once its tags are taken out.
bool CutElement(const std::string& text, const std::string& tag, TaggedPiece& cut) {
    // Cleared first, so a caller's earlier result cannot pass for a find. The start tag is
    // searched for as written here, without attributes; a Position of 0 counts as not found.
    cut = TaggedPiece{};
    CutTaggedPiece(text, "<" + tag + ">", "</" + tag + ">", cut);
    return cut.Position != 0 && !cut.Piece.empty() && !IsBlankText(cut.PlainPiece, false);
}

std::string PlainElement(const std::string& text, const std::string& tag) {
    TaggedPiece cut;
    return CutElement(text, tag, cut) ? core::TrimBlanks(cut.PlainPiece) : "";
}

std::string ComposeName(const std::string& surname, const std::string& firstName,
                        const std::string& seriesTag, const std::string& title) {
    // Without a surname, the first name and the series tag are dropped too. With "Smith", "John",
    // "(sw2)" and "Title" the result is "Smith John_(sw2) Title".
    if (surname.empty()) return title;
    const std::string who = firstName.empty() ? surname : surname + " " + firstName;
    return who + "_" + (seriesTag.empty() ? title : seriesTag + " " + title);
}

void DropTranslators(std::string& titleInfo) {
    TaggedPiece translator;
    if (CutElement(titleInfo, "translator", translator))
        core::ReplaceAll(titleInfo, translator.Piece, " ");
}

// The program's strings already hold the bytes that were read, so they are
// decoded as they are; a letter that the system's page lacks is kept as its
// reference, which the new name on disk holds as the letter.
std::string DecodeUtf8(const std::string& text) {
    return winapi::UnicodeToSingleByteWithReferences(text, Utf8Page, winapi::AnsiCodePage);
}

}  // namespace

std::string SequenceTagOf(const std::string& text) {
    const size_t start = text.find("<sequence");
    if (start == std::string::npos) return "";
    const size_t end = text.find("/>", start);
    if (end == std::string::npos) return "";
    // The 2 keeps the closing "/>" in the piece from which the attributes are read.
    std::string element = text.substr(start, end + 2 - start);
    std::string name = ReadTagAttribute(element, "name", true);
    kyr::CollapseRepeatedString(name, " ", "", false);
    return fb2::MakeFb2SequenceTag(name, ReadTagAttribute(element, "number", true));
}

std::string MakeFb2BookName(const std::string& text) {
    TaggedPiece description, titleInfo;
    if (!CutElement(text, "description", description)) return "";
    // The search narrows from the description to its title-info, so a book-title in another
    // section of the description is not taken.
    if (!CutElement(description.Piece, "title-info", titleInfo)) return "";
    std::string info = titleInfo.Piece;
    const std::string title = PlainElement(info, "book-title");
    if (title.empty()) return "";
    const std::string seriesTag = SequenceTagOf(info);
    DropTranslators(info);
    std::string firstName, surname;
    // The author is optional: if none is found both names stay empty and ComposeName returns the
    // bare title.
    if (TaggedPiece author; CutElement(info, "author", author)) {
        firstName = PlainElement(author.Piece, "first-name");
        surname = PlainElement(author.Piece, "last-name");
    }
    std::string name = ComposeName(surname, firstName, seriesTag, title);
    CleanFileName(name);
    return name;
}

void ApplyXmlEncoding(std::string& text) {
    // Searched for anywhere in the text, so bytes ahead of the declaration do not hide it.
    const size_t p = text.find("<?xml");
    if (p == std::string::npos) return;
    const size_t q = text.find('>', p);
    if (q == std::string::npos) return;
    std::string declaration = text.substr(p, q + 1 - p);
    std::string encoding = core::LowerAscii(ReadTagAttribute(declaration, "encoding", false));
    // The encoding was lowered, so "UTF-8" matches as well; text with another encoding, or none,
    // keeps its bytes.
    if (encoding == "utf-8") text = DecodeUtf8(text);
}

std::string Fb2PathByDescription(const std::string& path, const std::string& direction) {
    // The description must end within this reach, because CutElement needs its closing tag.
    std::string text = core::ReadFileStart(path, DescriptionReach);
    if (text.empty()) return "";
    ApplyXmlEncoding(text);
    std::string name = MakeFb2BookName(text);
    if (name.empty()) return "";
    if (direction == "lat") name = TransliterateCyrillic(name);
    return core::FileOperation(core::FaFolderPart, path) + name + ".fb2";
}

std::string RenameFb2ByDescription(const std::string& path, const std::string& direction) {
    const std::string newPath = Fb2PathByDescription(path, direction);
    if (newPath.empty()) return "";
    // A file that already bears its name is a success without a move.
    if (newPath == path) return core::FileExists(path) ? path : "";
    // Another book under that name stays and this one keeps its own.
    if (core::FileExists(newPath)) return "";
    core::FileOperation(core::FaMoveFiles, path, newPath);
    // The disk decides whether the move worked: the new name must exist and the old one must be
    // gone.
    return core::FileExists(newPath) && !core::FileExists(path) ? newPath : "";
}

}  // namespace formshifter
