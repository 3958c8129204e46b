/*
 * Turns a PML text into an eReader book and that book into the bytes of a database. CompilePml
 * cuts the text at the first note block, then takes metadata, chapters, anchors and picture names
 * from the part before the cut and the notes from the part after it. Chapter and anchor offsets
 * are byte positions in book.Text, so that text must be in place before they are read and its
 * bytes must not move afterwards. WriteCompiledBook hands the filled book to the database writer
 * and, for a placeholder title, checks where the title landed before accepting the result.
 */
#include "platform/tools/dropbook/PmlCompiler.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/tools/palmdb/PalmDatabase.h"
#include "platform/tools/palmdb/PmlTags.h"

namespace dropbooktool {
namespace {

using palmdb::EReaderEntry;
using palmdb::EReaderNote;
using palmdb::PmlTag;

const char* const CoverName = "cover.png";
// Where record 0 holds the 16-bit index of the metadata record.
constexpr size_t MetadataRecordField = 44;
// The block sizes tried in turn (the first is what readers are known to take).
constexpr size_t BlockSizes[] = {4096, 4000, 3900, 3800, 3700, 3600, 3500, 3400};

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    std::string out;
    // A blank is dropped at the start and after another blank, so " a\r\n b " becomes "a b" once
    // the last blank is cut off.
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The hidden text of the book, where its metadata stands.
std::string HiddenText(std::string_view pml) {
    std::string hidden;
    size_t open = std::string_view::npos;
    PmlTag tag;
    for (size_t at = 0; palmdb::NextPmlTag(pml, at, tag); at = tag.End) {
        if (tag.Name != "v") continue;
        // The \v tags work in pairs, the first opening and the next closing; a last one without a
        // partner adds nothing.
        if (open == std::string_view::npos) {
            open = tag.End;
        } else {
            // The blank parts two comments. Without it a key at the start of the second could
            // follow a letter of the first, and MetadataValue would pass over it.
            hidden.append(pml.substr(open, tag.At - open)).append(" ");
            open = std::string_view::npos;
        }
    }
    return hidden;
}

// The value of KEY="..." in the hidden text, its escapes as characters.
std::string MetadataValue(const std::string& hidden, const std::string& key) {
    for (size_t at = hidden.find(key + "=\""); at != std::string::npos;
         at = hidden.find(key + "=\"", at + 1)) {
        // A letter before the hit means the tail of a longer key: in SUBTITLE="x" TITLE="y" the
        // search for TITLE skips the first hit and gives y.
        if (at > 0 && std::isalpha(static_cast<unsigned char>(hidden[at - 1]))) continue;
        const size_t from = at + key.size() + 2;
        const size_t end = hidden.find('"', from);
        if (end == std::string::npos) return "";
        return palmdb::PmlPlainText(std::string_view(hidden).substr(from, end - from),
                                    palmdb::PmlEscapes::AsNameBytes);
    }
    return "";
}

void ReadMetadata(std::string_view pml, palmdb::EReaderBook& book) {
    const std::string hidden = HiddenText(pml);
    palmdb::EReaderMetadata& m = book.Metadata;
    m.Title = MetadataValue(hidden, "TITLE");
    m.Author = MetadataValue(hidden, "AUTHOR");
    m.Rights = MetadataValue(hidden, "COPYRIGHT");
    m.Publisher = MetadataValue(hidden, "PUBLISHER");
    m.Isbn = MetadataValue(hidden, "EISBN");
    // Set even when every field came out empty; CompilePml fills in an empty title afterwards.
    book.HasMetadata = true;
}

// The notes of one kind ("footnote", "sidebar") after the book text.
std::vector<EReaderNote> ReadNotes(std::string_view tail, const std::string& kind) {
    std::vector<EReaderNote> notes;
    const std::string open = "<" + kind, close = "</" + kind + ">";
    // The opening tag is searched without its ">", since attributes such as the id may follow the
    // kind.
    for (size_t at = tail.find(open); at != std::string_view::npos; at = tail.find(open, at)) {
        const size_t gt = tail.find('>', at);
        const size_t end = gt == std::string_view::npos ? gt : tail.find(close, gt);
        // A block without its ">" or its closing tag ends the list; the notes read so far are
        // kept.
        if (end == std::string_view::npos) break;
        const std::string_view head = tail.substr(at, gt - at);
        EReaderNote note;
        // In <footnote id="n1"> the id=" stands at 10 and the closing quote at 16, so the value
        // starts at 14 and has 16 - 10 - 4 = 2 characters. A note without an id keeps an empty
        // one.
        const size_t id = head.find("id=\"");
        if (id != std::string_view::npos)
            note.Id = std::string(head.substr(id + 4, head.find('"', id + 4) - id - 4));
        std::string_view text = tail.substr(gt + 1, end - gt - 1);
        // Only line breaks are cut from the two ends; blanks and PML tags of the note stay.
        while (!text.empty() && (text.front() == '\r' || text.front() == '\n'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
        note.Text = std::string(text);
        notes.push_back(std::move(note));
        at = end + close.size();
    }
    return notes;
}

size_t NotesStart(std::string_view pml) {
    // A tag that is not found gives npos, the largest size_t, so the minimum is the tag that does
    // occur, or npos when neither does.
    return std::min(pml.find("<footnote"), pml.find("<sidebar"));
}

std::string ChapterName(int level, std::string_view pml) {
    // Four blanks for each level show the depth: level 2 puts eight before the title. They are
    // added after OneLine, which would strip them.
    return std::string(static_cast<size_t>(4 * level), ' ') +
           OneLine(palmdb::PmlPlainText(pml, palmdb::PmlEscapes::AsNameBytes));
}

// The chapter list and the anchors of the text, in the order of the text.
void ReadEntries(std::string_view text, palmdb::EReaderBook& book) {
    // Titles opened and not yet closed, by tag name, so that an \x title and an \X1 title can be
    // open at once without closing each other.
    std::map<std::string, PmlTag> open;
    PmlTag tag;
    for (size_t at = 0; palmdb::NextPmlTag(text, at, tag); at = tag.End) {
        const auto offset = static_cast<uint32_t>(tag.At);
        if (tag.Name == "Q") {
            book.Anchors.push_back({offset, std::string(tag.Argument)});
            continue;
        }
        const int level = palmdb::PmlChapterLevel(tag.Name);
        if (level < 0) continue;
        // A \C tag carries its title as its argument and is complete at once; the other chapter
        // tags enclose the title between two equal tags.
        if (tag.Name[0] == 'C') {
            book.Chapters.push_back({offset, ChapterName(level, tag.Argument)});
        } else if (auto it = open.find(tag.Name); it == open.end()) {
            open.emplace(tag.Name, tag);
        } else {
            // This refers into the map entry, so the entry may be erased only after the chapter is
            // made. The offset is that of the opening tag.
            const PmlTag& start = it->second;
            book.Chapters.push_back(
                {static_cast<uint32_t>(start.At),
                 ChapterName(level, text.substr(start.End, tag.At - start.End))});
            open.erase(it);
        }
    }
    // A title never closed runs to the end of its line.
    for (const auto& [name, start] : open) {
        const size_t end = std::min(text.find_first_of("\r\n", start.End), text.size());
        book.Chapters.push_back(
            {static_cast<uint32_t>(start.At),
             ChapterName(palmdb::PmlChapterLevel(name), text.substr(start.End, end - start.End))});
    }
    // Enclosed titles were added at their closing tag and unclosed ones last of all, so the list
    // is not yet in text order.
    std::stable_sort(
        book.Chapters.begin(), book.Chapters.end(),
        [](const EReaderEntry& a, const EReaderEntry& b) { return a.Offset < b.Offset; });
}

std::vector<std::string> PictureNames(std::string_view text) {
    std::vector<std::string> names;
    PmlTag tag;
    for (size_t at = 0; palmdb::NextPmlTag(text, at, tag); at = tag.End) {
        // A name used several times is listed once, at its first use, and so gives one picture
        // record.
        const std::string name(tag.Argument);
        if (tag.Name == "m" && !name.empty() &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

void ReadPictures(std::string_view text, const PictureFiles& files, CompiledPml& out) {
    std::vector<std::string> names = PictureNames(text);
    const bool coverNamed = std::find(names.begin(), names.end(), CoverName) != names.end();
    // A cover the text does not name is added only when its file exists, so its absence causes no
    // warning.
    if (!coverNamed && !files(CoverName).empty()) names.emplace_back(CoverName);
    for (const std::string& name : names) {
        palmdb::EReaderPicture p;
        p.Name = name;
        p.Png = files(name);
        if (p.Png.empty()) {
            out.Warnings.push_back("the picture " + name + " is missing");
        } else if (!PngSize(p.Png, p.Width, p.Height)) {
            out.Warnings.push_back("the picture " + name + " is no PNG picture");
        } else if (p.Png.size() > palmdb::MaxEReaderPictureBytes) {
            out.Warnings.push_back("the picture " + name + " is larger than a record can hold");
        } else {
            out.Book.Pictures.push_back(std::move(p));
        }
    }
}

// True when the title is met first in the name field and then at the start
// of the metadata record.
bool TitleLandsRight(const std::string& file, const std::string& title) {
    if (title.empty()) return true;
    palmdb::DatabaseView db;
    std::string error;
    if (!palmdb::ReadDatabase(file, db, error)) return false;
    // The index comes from the file itself and is checked against the record count before use.
    const size_t meta = palmdb::GetU16(db.Records[0], MetadataRecordField);
    if (meta >= db.Records.size()) return false;
    // The record is a view into the bytes of file, so the distance between the pointers is its
    // offset.
    const auto metaAt = static_cast<size_t>(db.Records[meta].data() - file.data());
    // The second search starts at byte 1, so a longer run fails too: the title ## in a name field
    // ### is met again at 1.
    return file.find(title) == 0 && file.find(title, 1) == metaAt;
}

}  // namespace

bool PngSize(std::string_view png, uint16_t& width, uint16_t& height) {
    // 24 bytes reach to the end of the height: 8 of signature, 4 of length, 4 of IHDR and 4 for
    // each dimension.
    if (png.size() < 24 || png.substr(0, 8) != "\x89PNG\r\n\x1A\n" || png.substr(12, 4) != "IHDR")
        return false;
    const uint32_t w = palmdb::GetU32(png, 16), h = palmdb::GetU32(png, 20);
    // The sizes must fit 16 bits; width and height stay untouched when the answer is false.
    if (w == 0 || h == 0 || w > UINT16_MAX || h > UINT16_MAX) return false;
    width = static_cast<uint16_t>(w);
    height = static_cast<uint16_t>(h);
    return true;
}

CompiledPml CompilePml(std::string_view pml, const PictureFiles& pictures,
                       const std::string& fallbackName) {
    CompiledPml out;
    palmdb::EReaderBook& book = out.Book;
    // Without notes NotesStart gives npos; the clamp makes the tail empty, where substr(npos)
    // would throw.
    const size_t notes = std::min(NotesStart(pml), pml.size());
    book.Text = std::string(pml.substr(0, notes));
    ReadMetadata(book.Text, book);
    book.Name = book.Metadata.Title.empty() ? fallbackName : book.Metadata.Title;
    if (book.Metadata.Title.empty()) book.Metadata.Title = book.Name;
    ReadEntries(book.Text, book);
    ReadPictures(book.Text, pictures, out);
    book.Footnotes = ReadNotes(pml.substr(notes), "footnote");
    book.Sidebars = ReadNotes(pml.substr(notes), "sidebar");
    return out;
}

std::string WriteCompiledBook(const palmdb::EReaderBook& book, std::string& error) {
    const std::string& title = book.Metadata.Title;
    palmdb::EReaderWriteOptions options;
    // A placeholder made of one repeated byte cannot arise in compressed text
    // when that byte is kept apart.
    const bool placeholder =
        !title.empty() && title.find_first_not_of(title[0]) == std::string::npos;
    // A title of a single character counts as a placeholder too.
    if (placeholder) options.Compression.KeptApart = static_cast<unsigned char>(title[0]);
    std::string file;
    for (size_t block : BlockSizes) {
        options.BlockBytes = block;
        file = palmdb::WriteEReaderBook(book, options, error);
        // Only a placeholder is looked for afterwards; a real title may stand
        // in the text too.
        if (file.empty() || !placeholder ||
            TitleLandsRight(file, title.substr(0, palmdb::NameFieldBytes - 1)))
            return file;
    }
    return file;
}

}  // namespace dropbooktool
