/*
 * Packs work files into a container and takes pages, pictures and device fonts out of one again.
 * Reading goes through ReadContainer, which loads the whole file and parses its table; the bytes
 * of an entry are bounded only when that entry is used, so one damaged entry need not spoil the
 * others. Writing builds the table and the data side by side in memory and puts the file on disk
 * in one step at the end. Unpacking also leaves its outcome in the shared OwnBook() state, as the
 * last error text and the list of unpacked pages.
 */
#include "bookdoc/RocketContainer.h"

#include <ctime>
#include <limits>

#include "bookdoc/BookFileRead.h"
#include "bookdoc/BookdocMessages.h"
#include "bookdoc/ByteFields.h"
#include "bookdoc/ChunkCodec.h"
#include "bookdoc/OwnBookFile.h"
#include "bookdoc/OwnBookHost.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Paths.h"

namespace bookdoc {

namespace {

// The 4-byte entry count stands at 296, so the table starts at 300.
constexpr size_t RbTableStart = RbTocOffset + 4;
constexpr size_t RbNameSize = 32;
constexpr size_t RbClosingBytes = 20;

// The result is stored in the table and also decides whether WriteContainer compresses the work
// file. Anything not listed here, a name without an extension included, is compressed.
uint32_t FlagsFor(const std::string& fileName) {
    std::string ext = core::LowerExtension(fileName);
    if (ext == "info") return RbFlagInfo;
    if (ext == "png" || ext == "hidx") return 0;
    return RbFlagCompressed;
}

// The log gets a line for each call, but LastReadError is overwritten, so after several damaged
// entries it speaks of the last one.
void NoteDamage(const std::string& containerPath, const std::string& what) {
    core::WriteErrorLog("damaged rb file: " + containerPath + " (" + what + ")");
    OwnBook().LastReadError =
        MessageText(BookdocMsg::DamagedFile) + core::Utf8Text(core::ShownPath(containerPath));
}

bool ReadContainer(const std::string& path, std::string& container, std::vector<RbEntry>& entries) {
    if (!ReadBookFile(path, container)) {
        core::WriteErrorLog("cannot read file: " + path);
        return false;
    }
    if (!ReadRbTable(container, entries)) {
        NoteDamage(path, "table of contents");
        return false;
    }
    return true;
}

// The value of a line of the first entry whose extension is info (`key`
// in lower case, with its "="), "" when there is none.
std::string InfoValue(std::string_view container, const std::vector<RbEntry>& entries,
                      const std::string& key) {
    for (const RbEntry& e : entries) {
        if (core::LowerExtension(e.Name) != "info") continue;
        std::string_view bytes;
        if (!RbEntryBytes(container, e, bytes)) return "";
        // The key is looked up in a lower-cased copy, while the value is cut from the original
        // bytes so that it keeps its case. This relies on lowering leaving every position
        // unchanged.
        std::string lower = core::LowerAnsi(bytes);
        size_t at = lower.find(key);
        if (at == std::string::npos) return "";
        size_t start = at + key.size();
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.find('\r', start);
        // A value needs a line end after it; without one it counts as absent.
        if (end == std::string::npos) return "";
        return std::string(bytes.substr(start, end - start));
    }
    return "";
}

std::string BodyNameFromInfo(std::string_view container, const std::vector<RbEntry>& entries) {
    return InfoValue(container, entries, "body=");
}

// The book's go-to menu, a page of links to its chapters, is no page of
// its text: the one the info entry names, or one named as the menu mark.
bool IsMenuPage(const RbEntry& e, const std::string& menuName) {
    // The test for an empty menu name keeps an entry with an empty name from matching when the
    // info entry names no menu.
    return (!menuName.empty() && e.Name == menuName) ||
           core::LowerAnsi(e.Name).find("menumark.html") != std::string::npos;
}

}  // namespace

bool ReadRbTable(std::string_view container, std::vector<RbEntry>& entries) {
    entries.clear();
    // At least 300 bytes are needed, both to read the count and to keep the subtraction further
    // down from wrapping.
    if (container.size() < RbTableStart) return false;
    const uint32_t count = ReadLe32(container, RbTocOffset);
    // The count is signed; a negative one, or one whose table would run past
    // the end of the file, is damage.
    if (count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return false;
    // Dividing the room that is left avoids a product that could overflow. A container of 388
    // bytes has room for (388 - 300) / 44 = 2 entries, so a count of 3 is refused before anything
    // is reserved.
    if (count > (container.size() - RbTableStart) / RbEntrySize) return false;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = RbTableStart + static_cast<size_t>(i) * RbEntrySize;
        RbEntry e;
        for (char c : container.substr(at, RbNameSize))
            if (c != '\0') e.Name += c;
        e.Name = TrimBlanks(e.Name);
        // The three numbers follow the 32-byte name. Entry 1 starts at 344, so its size is at 376,
        // its offset at 380 and its flags at 384.
        e.Size = ReadLe32(container, at + 32);
        e.Offset = ReadLe32(container, at + 36);
        e.Flags = ReadLe32(container, at + 40);
        entries.push_back(std::move(e));
    }
    return true;
}

bool RbEntryBytes(std::string_view container, const RbEntry& entry, std::string_view& bytes) {
    // The sum is made in 64 bits: an offset of FFFFFFFF with a size of 2 would wrap to 1 in 32
    // bits and pass.
    if (static_cast<uint64_t>(entry.Offset) + entry.Size > container.size()) return false;
    // The view points into the container, so it must not outlive the container's buffer.
    bytes = container.substr(entry.Offset, entry.Size);
    return true;
}

std::string RbEntryName(const std::string& fileName) {
    if (fileName.size() <= RbNameSize) return fileName;
    size_t dot = fileName.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        size_t extLength = fileName.size() - dot - 1;
        // Stem, dot and extension come to at most 31 characters. A 36-character name ending in
        // ".html" keeps 30 - 4 = 26 characters of its stem, then "." and "html". The limit of 30
        // keeps the subtraction from going below zero.
        if (extLength > 0 && extLength <= 30)
            return fileName.substr(0, 30 - extLength) + "." + fileName.substr(dot + 1);
    }
    // No extension to keep, or one too long to keep: the name is cut.
    return fileName.substr(0, RbNameSize);
}

namespace {

bool WriteContainer(const std::string& outputPath, const std::vector<std::string>& entryFiles) {
    const size_t n = entryFiles.size();
    if (n > RbMaxEntries) {
        core::WriteErrorLog("too many entries for rb file: " + outputPath);
        return false;
    }
    // Offsets in the table count from the start of the file, so the first entry's data lies behind
    // the complete table: with two entries at 300 + 88 = 388.
    const uint64_t dataStart = RbTableStart + RbEntrySize * static_cast<uint64_t>(n);
    std::string data;
    std::string table;
    uint64_t offset = dataStart;
    for (const std::string& path : entryFiles) {
        const std::string fileName = core::FileOperation(core::FaFileName, path);
        const uint32_t flags = FlagsFor(fileName);
        std::string bytes;
        // A missing work file gives an entry without content.
        if (core::FileExists(path)) {
            // Compression replaces the work file before it is read, so the size put into the table
            // is the stored size, not the original one.
            if (flags == RbFlagCompressed && !CompressChunkedFile(path, path)) {
                core::WriteErrorLog("cannot compress file: " + path);
                return false;
            }
            bytes = core::ReadWholeFile(path);
        }
        // The closing bytes are counted in, so the whole file stays within a signed 32-bit size.
        // The casts to 32 bits below lose nothing because of this test.
        if (offset + bytes.size() + RbClosingBytes >
            static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            core::WriteErrorLog("rb file too large: " + outputPath);
            return false;
        }
        std::string name = RbEntryName(fileName);
        table += name;
        // RbEntryName returns at most 32 characters, which keeps this count from wrapping. A name
        // of exactly 32 fills the field without a closing zero.
        table.append(RbNameSize - name.size(), '\0');
        AppendLe32(table, static_cast<uint32_t>(bytes.size()));
        AppendLe32(table, static_cast<uint32_t>(offset));
        AppendLe32(table, flags);
        // The offset must grow by just what is added to the data. An entry without content has
        // size 0 and shares its offset with the entry after it.
        offset += bytes.size();
        data += bytes;
    }
    data.append(RbClosingBytes, '\x01');

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string file;
    file.reserve(dataStart + data.size());
    file += "\xB0\x0C\xB0\x0C";
    // The length is given because the literal holds a zero byte; without it the string would end
    // after the first byte and all later header fields would move.
    file += std::string("\x02\x00", 2);
    file += "NUVO";
    file.append(4, '\0');
    // The C library counts years from 1900 and months from 0, hence the additions here and below.
    AppendLe16(file, static_cast<uint16_t>(local.tm_year + 1900));
    file += static_cast<char>(local.tm_mon + 1);
    file += static_cast<char>(local.tm_mday);
    file.append(6, '\0');
    AppendLe32(file, RbTocOffset);
    // The total length of the file: header, count, table, data and closing bytes.
    AppendLe32(file, static_cast<uint32_t>(dataStart + data.size()));
    // The fields so far take 32 bytes, so 264 zeros follow. The header must stay shorter than
    // RbTocOffset, or this subtraction wraps.
    file.append(RbTocOffset - file.size(), '\0');
    AppendLe32(file, static_cast<uint32_t>(n));
    file += table;
    file += data;
    if (!core::WriteWholeFile(outputPath, file)) {
        core::WriteErrorLog("cannot write file: " + outputPath);
        return false;
    }
    return true;
}

}  // namespace

// An empty result can mean an unreadable container as well as an info entry that gives no main
// page.
std::string GetRbBodyName(const std::string& containerPath) {
    return OrOnOutOfMemory(containerPath, std::string(), [&] {
        std::string container;
        std::vector<RbEntry> entries;
        if (!ReadContainer(containerPath, container, entries)) return std::string();
        return BodyNameFromInfo(container, entries);
    });
}

namespace {

std::string UnpackContainer(const std::string& containerPath, const std::string& outputFolder,
                            bool withPages) {
    OwnBookState& book = OwnBook();
    book.LastReadError.clear();
    if (containerPath.empty() || !core::FileExists(containerPath)) {
        book.LastReadError =
            MessageText(BookdocMsg::FileNotFound) + core::Utf8Text(core::ShownPath(containerPath));
        return "";
    }
    std::string container;
    std::vector<RbEntry> entries;
    bool tableOk = ReadContainer(containerPath, container, entries);
    const std::string bodyName = tableOk ? BodyNameFromInfo(container, entries) : "";
    const std::string menuName = tableOk ? InfoValue(container, entries, "menumark=") : "";
    // The folder is made and the page list reset even when the table is bad; only then does the
    // function return.
    if (!core::FolderExists(outputFolder)) core::MakeDir(outputFolder);
    // One empty element is kept so that slot 0 exists for the first page. A container that yields
    // no htm page leaves just this empty name in the list.
    book.UnpackedRbPages.assign(1, "");
    if (!tableOk) return "";

    std::string mainPage, firstPage;
    bool listStarted = false;
    for (const RbEntry& e : entries) {
        if (IsMenuPage(e, menuName)) continue;
        const std::string ext = core::LowerExtension(e.Name);
        // The search for "htm" takes in html and xhtml too. A txt entry is a page and may become
        // the main page, but it does not enter the page list below.
        const bool page = withPages && (ext.find("htm") != std::string::npos || ext == "txt");
        if (!page && ext != "png") continue;
        // Only the bare file name counts: a stored "..\x.htm" is written as x.htm.
        const std::string name = SafeStoredFileName(e.Name);
        if (name.empty()) {
            NoteDamage(containerPath, "entry name " + e.Name);
            continue;
        }
        std::string_view stored;
        if (!RbEntryBytes(container, e, stored)) {
            NoteDamage(containerPath, "entry " + e.Name + " past the end");
            continue;
        }
        const std::string path = core::JoinPath(outputFolder, name);
        std::string bytes;
        // Pictures are written as stored whatever their flags say, and so are pages whose flags
        // are not exactly the compressed value.
        if (page && e.Flags == RbFlagCompressed) {
            if (!UncompressChunked(stored, bytes)) {
                NoteDamage(containerPath, "entry " + e.Name);
                continue;
            }
        } else {
            bytes.assign(stored);
        }
        if (!core::WriteWholeFile(path, bytes)) {
            core::WriteErrorLog("cannot write file: " + path);
            continue;
        }
        if (!page) continue;
        if (mainPage.empty()) {
            // With the entries a.htm and b.htm and "BODY=b.htm", a.htm is kept as the first page
            // and b.htm becomes the main page. When no entry has the body name, the first page
            // written is returned instead. The comparison is exact, case included.
            if (e.Name == bodyName)
                mainPage = path;
            else if (firstPage.empty())
                firstPage = path;
        }
        if (ext.find("htm") != std::string::npos) {
            if (!listStarted)
                book.UnpackedRbPages[0] = path;
            else
                book.UnpackedRbPages.push_back(path);
            listStarted = true;
        }
    }
    return mainPage.empty() ? firstPage : mainPage;
}

// A container that holds neither font is no failure: the loop finds nothing and the result is
// true.
bool ExtractFonts(const std::string& containerPath) {
    std::string container;
    std::vector<RbEntry> entries;
    if (!ReadContainer(containerPath, container, entries)) return false;
    const std::string toolsFolder = core::JoinPath(core::Core().ProgramFolder, "Tools");
    const std::string fontFolder = core::JoinPath(toolsFolder, "fonts");
    for (const RbEntry& e : entries) {
        const std::string lower = core::LowerAnsi(e.Name);
        if (lower != "large.rbf" && lower != "small.rbf") continue;
        std::string_view stored;
        std::string font;
        // Font entries are always compressed, whatever their flags say.
        if (!RbEntryBytes(container, e, stored) || !UncompressChunked(stored, font)) {
            NoteDamage(containerPath, "entry " + e.Name);
            return false;
        }
        if (!core::FolderExists(fontFolder)) {
            // The fonts folder lies inside Tools, so Tools has to exist first.
            if (!core::FolderExists(toolsFolder)) core::MakeDir(toolsFolder);
            core::MakeDir(fontFolder);
        }
        // The last four characters are ".rbf", as the name test above proves. The stored case is
        // kept: "Large.rbf" becomes "Large_sys.rbf".
        const std::string target =
            core::JoinPath(fontFolder, e.Name.substr(0, e.Name.size() - 4) + "_sys.rbf");
        if (!core::WriteWholeFile(target, font)) {
            core::WriteErrorLog("cannot write file: " + target);
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteRbFile(const std::string& outputPath, const std::vector<std::string>& entryFiles) {
    return LoggedOnOutOfMemory(outputPath, false,
                               [&] { return WriteContainer(outputPath, entryFiles); });
}

std::string UnpackRbFile(const std::string& containerPath, const std::string& outputFolder,
                         bool withPages) {
    return OrOnOutOfMemory(containerPath, std::string(),
                           [&] { return UnpackContainer(containerPath, outputFolder, withPages); });
}

bool ExtractRbFonts(const std::string& containerPath) {
    return OrOnOutOfMemory(containerPath, false, [&] { return ExtractFonts(containerPath); });
}

}  // namespace bookdoc
