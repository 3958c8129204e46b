/*
 * Forms the database name and output path from the book-name box, and proposes a book name from
 * title, author and series. CurrentPalmBookFacts gathers the facts and MakePalmBookName joins
 * them, while MakePalmFileName works on whatever text the box holds. Both of its results share one
 * length limit that depends on the extension, but only the path is made valid as a file name and,
 * on request, transliterated.
 */
#include "palmlit/PalmNames.h"

#include "bookdoc/BookMetadata.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "palmlit/PalmOptions.h"
#include "textlib/AuthorNames.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Transliteration.h"

namespace palmlit {
namespace {

constexpr int32_t MaxPalmFileName = 100;

// A name longer than the limit is cut back at a word to one less.
std::string LimitPalmName(std::string name, const std::string& extension) {
    // Sizes are in bytes. A 29-byte name for ".pdb" is over 28 and is shortened with a limit of
    // 27, while one of exactly 28 stays whole.
    const int32_t keep = extension == ".pdb" ? 28 : 30;
    if (static_cast<int32_t>(name.size()) <= keep) return name;
    int32_t cut = keep - 1;
    return textlib::ShortenTextAtWord(name, cut, true, false);
}

std::string PalmLastNamePart(const std::string& author) {
    if (core::TrimBlanks(author).empty()) return {};
    int16_t count = 0;
    const std::vector<textlib::AuthorName> names = textlib::SplitAuthorNames(author, count);
    // The author is read from entry 1 below, so a list of fewer than two entries has nothing to
    // give, even with a positive count.
    if (count < 1 || names.size() < 2) return {};
    std::string last = names[1].Last;
    // Drops only what precedes the first blank: "van der Berg" gives "der Berg".
    const size_t blank = last.find(' ');
    if (blank != std::string::npos) last = core::TrimBlanks(last.substr(blank + 1));
    return last;
}

}  // namespace

std::string PalmExtension(const std::string& fileType) {
    return fileType == FileTypePalmReader || fileType == FileTypePalmReaderPro ? ".pdb" : ".prc";
}

PalmFileNames MakePalmFileName(const std::string& boxText, const std::string& fileType, bool latin,
                               const std::string& outputFolder) {
    PalmFileNames names;
    const std::string extension = PalmExtension(fileType);
    std::string db = boxText;
    textlib::CollapseRepeatedSymbol(db, " ", "", true);
    db.erase(
        0, db.find_first_not_of(' ') == std::string::npos ? db.size() : db.find_first_not_of(' '));
    if (core::TrimBlanks(boxText).empty()) {
        db = "untitled";
        names.BoxEmptied = true;
    }
    // The limit is applied before transliteration and without counting the extension, so the
    // finished file name can be longer than it.
    std::string file = LimitPalmName(core::TrimBlanks(db), extension);
    int32_t maxLength = MaxPalmFileName;
    core::MakeValidFileName(file, false, maxLength);
    if (latin) file = textlib::TransliterateCyrillic(file);
    names.OutputPath = core::JoinPath(outputFolder, file + extension);
    names.DbName = LimitPalmName(db, extension);
    return names;
}

std::string MakePalmBookName(const PalmBookFacts& book) {
    const std::string title = book.Title.empty() ? "untitled" : book.Title;
    // Last name "Reed", tag "S2" and title "Road" give "Reed S2_Road". Without a last name the tag
    // is dropped as well.
    std::string author = book.AuthorInBookName ? PalmLastNamePart(book.Author) : std::string();
    if (!author.empty() && !book.SeriesTag.empty()) author += " " + book.SeriesTag;
    return author.empty() ? title : author + "_" + title;
}

PalmBookFacts CurrentPalmBookFacts(bool authorInBookName) {
    PalmBookFacts facts;
    std::string title, author;
    facts.Title = bookdoc::GetBookTitle(title);
    facts.Author = authorInBookName ? bookdoc::GetBookAuthor(author) : std::string();
    facts.SeriesTag = authorInBookName ? bookdoc::MakeSeriesShortTag() : std::string();
    facts.AuthorInBookName = authorInBookName;
    return facts;
}

}  // namespace palmlit
