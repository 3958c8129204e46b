#pragma once
// What the whole-route export tests share: the LRF tools of the built
// program folder put in place, and an LRF book read back by our reader.
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "textlib/TextPrimitives.h"

namespace mainwin::testing {

inline std::string Squeezed(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return core::TrimBlanks(text);
}

// Typemill, makelrf and the width tables of the built program folder `built`.
inline void PlaceLrfTools(const std::filesystem::path& built) {
    namespace fs = std::filesystem;
    const fs::path reader(core::ToFsPath(core::Globals().ReaderToolsFolder));
    const fs::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    fs::create_directories(reader);
    fs::create_directories(varnel);
    fs::copy_file(built / "Typemill", reader / "Typemill", fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(built / "Tools" / "Varnel"))
        fs::copy(entry.path(), varnel / entry.path().filename(),
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

// A tool the build made (its file-system path) put into the program folder
// `folder` under the name the program runs it by.
inline void PlaceBuiltTool(const std::string& folder, const char* built, const char* name) {
    namespace fs = std::filesystem;
    const std::string tool = core::JoinPath(folder, name);
    core::FileOperation(core::FaCopyFiles, core::FromFsPath(built), tool);
    fs::permissions(core::ToFsPath(tool), fs::perms::owner_all);
}

// The text as its lines stand, without the small lines a page's head and
// foot carry (its number, its latest heading): a word broken at the end of
// one page goes on with the first line of the next.
inline std::u16string LinesWithoutRunningLines(const std::vector<lrfread::TextItem>& items) {
    std::u16string out, paragraph;
    bool inParagraph = false, small = false;
    for (const lrfread::TextItem& it : items) {
        std::u16string& to = inParagraph ? paragraph : out;
        if (it.IsText) {
            to += it.Text;
            continue;
        }
        const uint16_t code = it.TagValue.Code;
        if (code == lrfcommon::TagParagraphStart) {
            inParagraph = true;
            small = false;
            paragraph.clear();
        } else if (code == lrfcommon::TagFontSize && inParagraph) {
            small = true;
        } else if (code == lrfcommon::TagLineBreak) {
            to += u'\n';
        } else if (code == lrfcommon::TagParagraphEnd) {
            if (!small) out += paragraph + u'\n';
            inParagraph = false;
            paragraph.clear();
        }
    }
    return out + paragraph;
}

struct LrfBook {
    bool Ok = false;
    std::string Error, Text;
    // The text as its lines stand, hyphens at their ends, without the pages'
    // running heads and footers.
    std::string Lines;
    std::vector<std::string> Contents;
    size_t Pictures = 0;
    // The book's information (its title, author, ...), as UTF-8.
    std::string Info;
};

inline LrfBook ReadLrf(const std::string& path) {
    LrfBook out;
    lrfread::Book book;
    out.Ok = lrfread::ReadBookFile(core::ToFsPath(path), book, out.Error);
    if (!out.Ok) return out;
    for (const lrfread::Object* o : book.OfType(lrfcommon::ObjText)) {
        std::vector<lrfread::TextItem> items;
        if (lrfread::DecodeTextStream(o->StreamData, items, out.Error)) {
            out.Text += lrfread::Utf16ToUtf8(lrfread::TextPlain(items)) + " ";
            out.Lines += lrfread::Utf16ToUtf8(LinesWithoutRunningLines(items)) + " ";
        }
    }
    // A word broken at a line's end reads as one word.
    core::ReplaceAll(out.Text, "-\n", "");
    out.Text = Squeezed(out.Text);
    out.Pictures = book.OfType(lrfcommon::ObjImage).size();
    out.Info = lrfread::Utf16ToUtf8(book.DocumentInfo);
    if (const lrfread::Object* toc = book.Find(book.Head.ContentsId)) {
        std::vector<lrfread::ContentsEntry> entries;
        if (lrfread::DecodeContents(toc->StreamData, entries, out.Error))
            for (const auto& e : entries)
                out.Contents.push_back(Squeezed(lrfread::Utf16ToUtf8(e.Label)));
    }
    return out;
}

}  // namespace mainwin::testing
