#include <gtest/gtest.h>

#include <filesystem>

#include "bookimage/BookImageState.h"
#include "bookimage/forms/BookImgF.h"
#include "bookimage/forms/BookImgPrevF.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "lrsconv/lrfcommon/LrfFormat.h"
#include "lrsconv/lrfread/LrfReader.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"

namespace {

using namespace programstart;

class BookImageDialog : public ProgramStart {
  protected:
    bookimage::BookImgF* Open() {
        if (!RunMakeEbooksItem(form, "Book Image (lrf, imp, rb, kml)")) return nullptr;
        return bookimage::BookImgF::Current();
    }
};

TEST_F(BookImageDialog, OpensFromTheMakeEbooksMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); },
                   [] { return bookimage::BookImgF::Current(); });
}

TEST_F(BookImageDialog, PreviewsAPageWithItsEstimateAndMakesAKavoVarnelBook) {
    Start({Book("night.html0",
                "<HTML><BODY><H2 id=BookTitle align=center>Night Train</H2>"
                "<DIV align=justify>The first paragraph of the night.</DIV>"
                "<DIV align=justify>The second paragraph, and more words.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    core::Settings().BookImgHideWindow = 0;
    bookimage::BookImgF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookTitleB->GetValue().utf8_string(), "Night Train");

    // "page preview": the page's picture and the estimate in the dialog.
    Click(w->BookPrevB);
    ASSERT_TRUE(Pump([] { return bookimage::BookImgPrevF::Current() != nullptr; }, 60000));
    bookimage::BookImgPrevF* preview = bookimage::BookImgPrevF::Current();
    EXPECT_GT(preview->PrevBox->GetBitmap().GetWidth(), 100);
    EXPECT_TRUE(w->BookParamsT->IsShown());
    EXPECT_EQ(w->BookParamsT->GetValue().utf8_string().rfind("estimated book parameters", 0), 0u);
    EXPECT_TRUE(preview->GetTitle().EndsWith(": page preview"));

    // "make book" for the Kavo Varnel with the built compiler and the default
    // thumbnail of a book without a cover.
    const std::filesystem::path built = std::filesystem::path(FC_BUILD_DIR) / "Foliocrafter";
    const std::filesystem::path tools(core::ToFsPath(core::Globals().ReaderToolsFolder));
    const std::filesystem::path varnel(core::ToFsPath(core::Globals().VarnelToolsFolder));
    std::filesystem::create_directories(tools);
    std::filesystem::create_directories(varnel);
    std::filesystem::copy_file(built / "Tools/Reader/Typemill", tools / "Typemill",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(built / "Tools/Varnel/VarnelImgTumb.gif",
                               varnel / "VarnelImgTumb.gif",
                               std::filesystem::copy_options::overwrite_existing);
    w->DeviceTypeL->SetValue("Kavo Varnel");
    wxCommandEvent pick(wxEVT_COMBOBOX, w->DeviceTypeL->GetId());
    w->DeviceTypeL->GetEventHandler()->ProcessEvent(pick);
    const std::string output = core::Settings().BookImgOutputFolder + "\\Night Train.lrf";
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), output);
    Click(w->MakeFileB);
    ASSERT_TRUE(Pump(
        [&] { return core::FileExists(output) && !bookimage::BookImage().BookImageBusy; }, 60000));
    lrfread::Book book;
    std::string error;
    ASSERT_TRUE(lrfread::ReadBookFile(core::ToFsPath(output), book, error)) << error;
    EXPECT_GE(book.OfType(lrfcommon::ObjImageStream).size(), 1u);
    EXPECT_EQ(bookimage::BookImgF::Current(), w);
}

}  // namespace
