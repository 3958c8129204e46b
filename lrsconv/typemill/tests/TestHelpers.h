/*
 * Gives the compiler tests a scratch folder, a way to write LRS source files, and a short path
 * from UTF-8 source to a book read back from memory. Compile joins the compiler and the reader,
 * and Markup turns an object of the resulting book into text that a test can compare.
 */
#pragma once
// Helpers of the compiler tests: LRS sources from UTF-8 text, compiling them
// and reading the books back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "lrsconv/typemill/Attributes.h"
#include "lrsconv/typemill/Typemill.h"

namespace typemilltest {

namespace fs = std::filesystem;

// A temporary folder removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer.
        std::string tmpl = (fs::temp_directory_path() / "typemill-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

  private:
    fs::path path_;
};

// Writes the FF FE byte order mark, then each UTF-16 unit low byte first: U+0416 becomes 16 04.
inline std::string Utf16LeFile(const std::string& utf8) {
    std::u16string u = typemill::FromUtf8(utf8);
    std::string bytes = "\xFF\xFE";
    for (char16_t c : u) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Styles that most test books share.
inline const char* StyleSection() {
    return R"(<Style>
<PageStyle stylelabel="ps" objid="ps1" layout="LrTb" textwidth="600" textheight="800"/>
<BlockStyle stylelabel="bs" objid="bs1" blockwidth="600" blockheight="800"/>
<TextStyle stylelabel="ts" objid="ts1" fontsize="100" fontweight="400" fontfacename="Serif"/>
</Style>
)";
}

struct Compiled {
    typemill::CompileResult Result;
    lrfread::Book Book;
    bool Read = false;
};

inline Compiled Compile(const std::string& utf8Source, const fs::path& folder = fs::path()) {
    Compiled c;
    c.Result = typemill::CompileLrs(typemill::FromUtf8(utf8Source), folder);
    // A failed compile leaves Read false and records no test failure, so tests can examine Result
    // for sources meant to be refused.
    if (c.Result.Ok) {
        std::string error;
        c.Read = lrfread::ReadBook(c.Result.Book, c.Book, error);
        EXPECT_TRUE(c.Read) << error;
    }
    return c;
}

inline std::string Markup(const lrfread::Object* o) {
    if (!o) return "<no object>";
    std::vector<lrfread::TextItem> items;
    std::string error;
    // A decoding error is returned in place of the markup, so it shows up in the failed
    // comparison.
    if (!lrfread::DecodeTextStream(o->StreamData, items, error)) return error;
    return lrfread::TextMarkup(items);
}

}  // namespace typemilltest
