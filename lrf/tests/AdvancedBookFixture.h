#pragma once
// A small book in the editor's dialect (Windows-1251) and the export settings
// under which the LRF writers make it: author and title, three chapters, two
// notes that their references link to (the notes link back), a picture, bold
// and italic. Typemill is whatever the test puts into Tools/Reader.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/BookSession.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "lrf/ExportCommands.h"
#include "lrf/LrfState.h"
#include "lrf/LrsAdvancedWriter.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsSimpleWriter.h"
#include "lrf/tests/BodyFixture.h"
#include "platform/winapi/CodePages.h"

namespace lrftest {

// A paragraph that fills chapters, so that each chapter opens a page.
inline const char* const Filler =
    "Камни помнят то, что река забывает, и ветер носит их старые песни над полем.";
inline constexpr int FillerCount = 12;

inline std::string Fill(const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < FillerCount; ++i) text += open + std::string(Filler) + close;
    return text;
}

// The book as UTF-8.
inline std::string AdvancedBookUtf8() {
    return "<HTML><BODY>\r\n"
           "<H2 id=BookAuthor align=center>Анна Ли</H2>\r\n"
           "<H2 id=BookTitle align=center>Каменный сад</H2>\r\n"
           "<SPAN id=title><DIV align=center><B>Глава первая</B></DIV></SPAN>\r\n"
           "<DIV align=justify>&nbsp;&nbsp;Утро было <B>тихим</B> и <I>светлым</I>, как "
           "сказано<A href=\"#n1\">[1]</A> в старой книге.</DIV>\r\n"
           "<DIV align=center><IMG src=\"pic.png\"></DIV>\r\n" +
           Fill("<DIV align=justify>&nbsp;&nbsp;", "</DIV>\r\n") +
           "<SPAN id=title><DIV align=center><B>Глава вторая</B></DIV></SPAN>\r\n"
           "<DIV align=justify>&nbsp;&nbsp;Вечер пришёл поздно<A href=\"#n2\">[2]</A>, и сад "
           "уснул.</DIV>\r\n" +
           Fill("<DIV align=justify>&nbsp;&nbsp;", "</DIV>\r\n") +
           "<SPAN id=title><DIV align=center><B>Примечания</B></DIV></SPAN>\r\n"
           "<DIV align=justify><A name=n1>1.</A> Первое примечание.</DIV>\r\n"
           "<DIV align=justify><A name=n2>2.</A> Второе примечание.</DIV>\r\n"
           "</BODY></HTML>\r\n";
}

class AdvancedBookTest : public BodyTest {
  protected:
    void SetUp() override {
        BodyTest::SetUp();
        lrf::OutputFileInUse().Use(nullptr);
        QuietBookBuild([](const std::string& m) { ADD_FAILURE() << m; });
        const std::string thumb("GIF89a<\0P\0 thumb", 17);
        std::ofstream(std::filesystem::path(core::ToFsPath(core::Globals().VarnelToolsFolder)) /
                          "VarnelImgTumb.gif",
                      std::ios::binary)
            << thumb;
        core::CurrentBookFile() = core::JoinPath(core::Session().BookFolder, "book.html0");
        std::ofstream(core::ToFsPath(core::CurrentBookFile()), std::ios::binary)
            << winapi::Utf8ToSingleByte(AdvancedBookUtf8(), 1251);
        auto& s = core::Settings();
        s.LrfLinks = 1;
        s.LrfAutoLoadBook = 0;
        s.LrfTocOpt = "short";
        lrf::LrfExportRequest& b = request_;
        b.Title = winapi::Utf8ToSingleByte("Каменный сад", 1251);
        b.Author = winapi::Utf8ToSingleByte("Анна Ли", 1251);
        b.BookId = "123";
        b.PageHeaders = false;
        b.OutputFile = folder_ / "out.lrf";
    }
    void TearDown() override {
        lrftest::EndQuietBookBuild();
        lrf::OutputFileInUse().Use(nullptr);
        lrf::ResetLrfExport();
        core::CurrentBookFile().clear();
        BodyTest::TearDown();
    }
    // Makes the book in the style with the Typemill in Tools/Reader; the
    // work files stay in TmpOut.
    void Make(const std::string& style) {
        core::Settings().LrfBookStyle = style;
        if (style == "simple")
            lrf::MakeSimpleLrfBook(request_);
        else
            lrf::MakeAdvancedLrfBook(request_);
    }
    std::string OutputFs() const { return core::ToFsPath(request_.OutputFile); }
};

}  // namespace lrftest
