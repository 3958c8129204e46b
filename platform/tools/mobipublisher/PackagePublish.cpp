// The suite's own publisher run: the package read, its documents joined into
// the book's text, its pictures made into records, its metadata into EXTH.
#include <filesystem>
#include <map>

#include "platform/tools/mobipublisher/MobiPictures.h"
#include "platform/tools/mobipublisher/MobiPublisher.h"
#include "platform/tools/mobipublisher/MobiText.h"
#include "platform/tools/mobipublisher/OebPackage.h"
#include "platform/tools/palmdb/MobiBook.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/FileSystem.h"
#include "platform/winapi/InputLimits.h"
#include "platform/winapi/SafeWrite.h"
#include "platform/winapi/StringKit.h"

namespace mobipub {
namespace {

namespace fs = std::filesystem;

// An unreadable file and an empty one both give ""; the callers take either as a failure. Files
// are read up to the suite's limit for book files.
std::string ReadFile(const fs::path& path, std::string& error) {
    std::string bytes;
    return winapi::ReadInputFile(path.string(), winapi::MaxBookFileBytes, bytes, error) ? bytes
                                                                                        : "";
}

// A document in UTF-8: the exports write the ANSI code page and say nothing
// of it; a document that declares UTF-8 is taken as it is.
std::string DocumentText(const std::string& bytes) {
    // Just the part before the body is searched, so a charset mentioned in the book's text does
    // not count. Without a body tag the position is npos and the whole document is searched.
    const size_t body = winapi::FindNoCaseAscii(bytes, "<body");
    const std::string_view head = std::string_view(bytes).substr(0, body);
    if (winapi::FindNoCaseAscii(head, "charset=utf-8") != std::string::npos ||
        winapi::FindNoCaseAscii(head, "encoding=\"utf-8\"") != std::string::npos)
        return bytes;
    return winapi::AnsiToUtf8(bytes);
}

// A package-relative name as a file of the package's folder; "" for a name
// that leaves the folder or names a site.
std::string InFolder(const std::string& href) {
    // The fragment is cut before decoding, so an escaped "#" stays part of the name; decoding
    // comes before the checks below, so an escaped ".." is caught as well.
    std::string name = winapi::DecodePercentEscapes(href.substr(0, href.find('#')));
    if (name.rfind("./", 0) == 0) name.erase(0, 2);
    const fs::path p(name);
    if (name.empty() || p.is_absolute() || name.find("://") != std::string::npos) return "";
    // A ".." is refused wherever it stands, even in "a/../b.png".
    for (const fs::path& part : p)
        if (part == "..") return "";
    // The normal form makes "a/./b.png" and "a/b.png" one key, which the picture maps rely on.
    return p.lexically_normal().string();
}

class Publication {
  public:
    Publication(fs::path folder, const OebPackage& package, std::string workFolder)
        : folder_(std::move(folder)), package_(package), work_(std::move(workFolder)) {
        // The listed pictures under their normalised names, the same form Number looks up. The
        // package is held by reference and the map points into its manifest, so it must outlive
        // this object unchanged.
        for (const OebItem& item : package_.Manifest)
            if (IsPictureItem(item) && !InFolder(item.Href).empty())
                listed_.emplace(InFolder(item.Href), &item);
    }

    // Fills the book's text, cover record and pictures. It moves the pictures away at the end, so
    // it serves for one call.
    bool Compose(palmdb::MobiBook& book, std::string& error) {
        std::vector<std::string> documents;
        for (const std::string& id : package_.Spine) {
            const OebItem* item = package_.Item(id);
            // Spine entries without an item, or naming a picture, are passed over; a document that
            // cannot be read stops the whole book.
            if (!item || IsPictureItem(*item)) continue;
            const std::string name = InFolder(item->Href);
            const std::string bytes = name.empty() ? "" : ReadFile(folder_ / name, error);
            if (bytes.empty()) {
                error = "the document " + item->Href + " cannot be read";
                return false;
            }
            documents.push_back(DocumentText(bytes));
        }
        // Picture numbers are given out while the text is composed, in the order in which the text
        // first uses them.
        book.Text = ComposeMobiText(documents, [&](const std::string& src) { return Number(src); });
        // A cover the text already shows keeps its number; otherwise its record is added last.
        // This has to come before the pictures are moved into the book. The EXTH value counts from
        // 0, so record 1 is stored as 0.
        const int cover = Number(CoverHref());
        if (cover > 0)
            book.Exth.push_back({palmdb::ExthCoverOffset, palmdb::ExthNumber(cover - 1)});
        book.Pictures = std::move(pictures_);
        return true;
    }

  private:
    // The record number of a picture of the manifest, its record made at
    // its first use; 0 for a picture that is not listed or cannot be made.
    int Number(const std::string& src) {
        const std::string name = InFolder(src);
        if (name.empty()) return 0;
        if (const auto it = numbers_.find(name); it != numbers_.end()) return it->second;
        // The entry starts at 0 and is stored before the attempt, so a picture that is not listed
        // or cannot be made is not tried again. A std::map reference stays valid while other
        // entries are added.
        int& number = numbers_[name];
        if (!listed_.count(name)) return number;
        std::string error;
        std::string record = MobiPictureRecord((folder_ / name).string(), work_, error);
        // A failed picture does not fail the book: its error text is dropped and the tag goes from
        // the text.
        if (record.empty()) return number;
        pictures_.push_back(std::move(record));
        // Taken after the push, so the first record is number 1.
        number = static_cast<int>(pictures_.size());
        return number;
    }
    // The cover picture: the manifest's "cover-image" item, else its picture
    // named cover.
    std::string CoverHref() const {
        // The id is looked for in the whole manifest before any name is, so a "cover-image" item
        // wins even when it comes after a file "Cover.png". No cover gives "", which Number
        // answers with 0.
        for (const OebItem& item : package_.Manifest)
            if (IsPictureItem(item) && item.Id == "cover-image") return item.Href;
        for (const OebItem& item : package_.Manifest)
            if (IsPictureItem(item) &&
                winapi::LowerAscii(fs::path(InFolder(item.Href)).stem().string()) == "cover")
                return item.Href;
        return "";
    }

    fs::path folder_;
    const OebPackage& package_;
    std::string work_;
    std::map<std::string, const OebItem*> listed_;
    std::map<std::string, int> numbers_;
    std::vector<std::string> pictures_;
};

uint32_t LocaleOf(const std::string& language) {
    static const std::map<std::string, uint32_t> locales = {
        {"en", 1033},
        {"en-us", 1033},
        {"en-gb", 2057},
        {"ru", 1049},
        {"uk", 1058},
        {"be", 1059},
        {"de", 1031},
        {"fr", 1036},
        {"es", 1034},
        {"it", 1040},
        {"pl", 1045},
        {"cs", 1029},
        // The code the suite's language table gives Spanish.
        {"sp", 1034}};
    // The keys are lower case, so "en-US" finds 1033. There is no fallback to the main language:
    // "de-at" is not listed and gives 0.
    const auto it = locales.find(winapi::LowerAscii(language));
    return it == locales.end() ? 0 : it->second;
}

void PutMetadata(const OebPackage& package, const std::string& fallbackName,
                 palmdb::MobiBook& book) {
    // One author record for each creator, in the package's order.
    for (const std::string& creator : package.Creators)
        book.Exth.push_back({palmdb::ExthAuthor, creator});
    if (!package.Date.empty()) book.Exth.push_back({palmdb::ExthPublishingDate, package.Date});
    // Set before the title record below, which repeats it. A package "mobitmp.opf" without a title
    // is named "mobitmp".
    book.FullName = package.Title.empty() ? fallbackName : package.Title;
    book.Exth.push_back({palmdb::ExthUpdatedTitle, book.FullName});
    book.Locale = LocaleOf(package.Language);
}

}  // namespace

std::string PublishMobiPackage(const std::string& packageFsPath) {
    const fs::path path(packageFsPath);
    std::string error;
    const std::string xml = ReadFile(path, error);
    OebPackage package;
    // An empty read skips the parser, so the error still tells why the file could not be read.
    if (xml.empty() || !ParseOebPackage(xml, package, error))
        return "cannot read the package " + packageFsPath + ": " + error;
    palmdb::MobiBook book;
    PutMetadata(package, path.stem().string(), book);
    const std::string work = winapi::MakeTempFolder("mobipub");
    Publication publication(path.parent_path(), package, work);
    const bool composed = publication.Compose(book, error);
    // The pictures are in memory by now, so the work folder can go before the outcome is looked
    // at, and it goes on failure too.
    winapi::RemoveTree(work);
    if (!composed) return error;
    const std::string file = palmdb::WriteMobiBook(book, error);
    // "mobitmp.opf" becomes "mobitmp.prc" in the same folder.
    const std::string output = fs::path(path).replace_extension(".prc").string();
    // The book is built in memory first and an empty result ends the condition early, so a book
    // that could not be made never replaces an older one.
    if (file.empty() || !winapi::ReplaceFile(output, file))
        return "cannot write the book " + output + (error.empty() ? "" : ": " + error);
    return "";
}

}  // namespace mobipub
