// An own book file from elsewhere, opened as a person opens it: every
// picture it carries crosses the picture checks, a picture left out leaves
// no frame and is named with why, and the own book made again from it keeps
// its pictures, author and title.
#include <unistd.h>

#include <filesystem>

#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/FcFileMaker.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/OwnBookFile.h"
#include "core/BookSession.h"
#include "core/MiscFunctions.h"
#include "platform/html/Dom.h"
#include "platform/imaging/Imaging.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

std::string PictureBytes(const char* format, const char* extension) {
    imaging::Picture picture;
    picture.Create(12, 12, {10, 120, 200});
    const std::string made =
        (fs::temp_directory_path() / ("fc_pic_" + std::to_string(getpid()) + extension)).string();
    picture.Save(made, format);
    std::string bytes = core::ReadWholeFile(core::FromFsPath(made));
    fs::remove(made);
    return bytes;
}

class OwnBookFromElsewhere : public MainwinTest {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        fs::current_path(folder.Fs());
        core::InitGlobalDefinitions();
        UseInstanceWorkFolders();
        BindSuiteServices();
        core::Settings().FcFileOutputFolder = folder / "fc";
    }
    void TearDown() override {
        bookdoc::ResetLiveDocHooks();
        ResetImporters();
        MainwinTest::TearDown();
    }
    html::Document doc{1251};
};

TEST_F(OwnBookFromElsewhere, ItsPicturesAreCheckedAndItsBookMadeAgainKeepsThem) {
    const std::string png = PictureBytes("PNG", ".png"), jpg = PictureBytes("JPEG", ".jpg");
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"><rect width=\"9\" "
        "height=\"9\"/></svg>";
    bookdoc::FcHeaderFields fields;
    fields.Author = "Ann Lee";
    fields.Title = "Roads";
    // A book of another program: its pictures under names of its own, one
    // of them a drawing with a script named as a picture, one cut short;
    // its author and title in its header alone.
    const std::string body =
        "<HTML><BODY><DIV align=justify>First words of the book.</DIV>"
        "<DIV align=center><IMG src=\"pic1.png\"></DIV>"
        "<DIV align=center><IMG src=\"photo.jpg\"></DIV>"
        "<DIV align=center><IMG alt=\"" +
        std::string(100000, 'x') +
        "\" src=\"evil.png\"></DIV>"
        "<DIV align=center><IMG src=\"cut.png\"></DIV>"
        "<DIV align=justify>Last words of the book.</DIV></BODY></HTML>";
    const std::string blocks = bookdoc::MakePictureDataBlock("pic1.png", png) +
                               bookdoc::MakePictureDataBlock("photo.jpg", jpg) +
                               bookdoc::MakePictureDataBlock("evil.png", svg) +
                               bookdoc::MakePictureDataBlock("cut.png", png.substr(0, 60));
    core::MakeDir(folder / "shelf");
    const std::string own =
        Write("shelf\\roads.html0", bookdoc::MakeFcFileHeader(fields, false) + body + blocks);

    NoDocumentSurface surface;
    core::BookSession& book = core::Session();
    core::BookOpening opening{own, core::OpeningMode::NewFile};
    Show_book(book, opening, surface);
    ASSERT_TRUE(core::FileExists(book.LoadedPath)) << (messages.empty() ? "" : messages[0]);
    const std::string working = core::ReadWholeFile(book.LoadedPath);
    for (const char* kept : {"pic1.png", "photo.jpg", "First words", "Last words"})
        EXPECT_NE(working.find(kept), std::string::npos) << kept << "\n" << working;
    for (const char* gone : {"evil.png", "cut.png", "xxxxxxxx"})
        EXPECT_EQ(working.find(gone), std::string::npos) << gone;
    for (const char* file : {"pic1.png", "photo.jpg"})
        EXPECT_TRUE(core::FileExists(core::JoinPath(book.BookFolder, file))) << file;
    for (const char* file : {"evil.png", "cut.png"})
        EXPECT_FALSE(core::FileExists(core::JoinPath(book.BookFolder, file))) << file;
    // One message names each picture left out, with why.
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages[0]);
    for (const char* told : {"evil.png (not a picture this program reads)", "cut.png (damaged)"})
        EXPECT_NE(messages[0].find(told), std::string::npos) << told << "\n" << messages[0];

    // The own book made again, as a person makes it from the opened book.
    doc.Load(working, 1251);
    bookdoc::LiveDocHooks().FileDoc = [this] { return &doc; };
    bookdoc::FcFileMaker maker;
    maker.Open();
    maker.B.CompressB = false;
    ASSERT_TRUE(maker.SaveFcFile());
    const std::string made = core::ReadWholeFile(maker.B.FileSavedB);
    bookdoc::FcHeaderFields again;
    std::string text = made;
    bookdoc::ReadFcFileHeader("", true, text, again);
    EXPECT_EQ(again.Author, "Ann Lee");
    EXPECT_EQ(again.Title, "Roads");
    EXPECT_EQ(core::CountSubstring(made, std::string(bookdoc::PictureBlockStart), true), 2);
    EXPECT_NE(made.find(png), std::string::npos);
    EXPECT_NE(made.find(jpg), std::string::npos);
    maker.Close();
}

}  // namespace
}  // namespace mainwin::testing
