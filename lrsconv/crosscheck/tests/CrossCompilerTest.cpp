/*
 * Compiles one sample book with Typemill and with Sourcepress and expects the same reading text
 * from both. Each book is read back, its text objects are decoded and joined, and what only one
 * compiler adds is dropped before the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/sourcepress/Converter.h"
#include "lrsconv/typemill/Typemill.h"
#include "platform/winapi/FileSystem.h"

namespace fs = std::filesystem;

namespace {

// The reading text of a book: the text objects in id order, their paragraphs
// as lines; the compiler's own credit line is not part of the book.
std::string ReadingText(const std::string& lrfPath) {
    lrfread::Book book;
    std::string error;
    EXPECT_TRUE(lrfread::ReadBookFile(lrfPath, book, error)) << error;
    auto texts = book.OfType(lrfcommon::ObjText);
    // Sorting by id gives both books the same order, whatever order their objects have in the
    // file.
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    std::string all;
    for (const auto* t : texts) {
        std::vector<lrfread::TextItem> items;
        EXPECT_TRUE(lrfread::DecodeTextStream(t->StreamData, items, error)) << error;
        all += lrfread::Utf16ToUtf8(lrfread::TextPlain(items));
    }
    std::istringstream in(all);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.find("Compiled with Typemill") != std::string::npos) continue;
        out += line + "\n";
    }
    // The credit paragraph leaves its empty lines at the end.
    while (out.size() > 1 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n')
        out.pop_back();
    return out;
}

}  // namespace

TEST(LrsCompilers, SameReadingTextFromTheSameSource) {
    const std::string work = winapi::MakeTempFolder("fc-cross-");
    // The source names its pictures by file name, so they are copied next to it.
    for (const char* f : {"tale.lrs", "LrsIm_1.png", "VarnelImgTumb.gif"})
        fs::copy_file(fs::path(FC_LRS_SAMPLES) / f, fs::path(work) / f);
    const std::string source = work + "/tale.lrs";
    std::ostringstream log;
    ASSERT_EQ(typemill::RunTypemill({source, work + "/typemill.lrf"}, log), 0) << log.str();
    ASSERT_EQ(sourcepress::RunSourcepress({source, work + "/sourcepress.lrf"}, log), 0)
        << log.str();
    const std::string a = ReadingText(work + "/typemill.lrf");
    const std::string b = ReadingText(work + "/sourcepress.lrf");
    // Without these two searches, two empty texts would pass as equal. The second also shows that
    // escaped signs come out as plain characters.
    EXPECT_NE(a.find("Жили-были дед да баба"), std::string::npos) << a;
    EXPECT_NE(a.find("<дружно> & весело"), std::string::npos) << a;
    EXPECT_EQ(a, b);
    winapi::RemoveTree(work);
}
