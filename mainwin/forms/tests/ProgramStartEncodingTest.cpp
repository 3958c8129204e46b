#include <gtest/gtest.h>

#include "importers/forms/EncodingF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "platform/winapi/CodePages.h"

namespace {

using namespace programstart;

class EncodingWindow : public ProgramStart {};

TEST_F(EncodingWindow, OpensFromTheMenuAndCloses) {
    OpensAndCloses([&] { ASSERT_TRUE(ChooseMenuItem("MnEncoding")); },
                   [] { return importers::EncodingF::Instance(); });
}

// "book encoding" opens the chooser on the book's charset; another one is
// previewed, and "accept" writes it into the book file and loads the book
// again in it.
TEST_F(EncodingWindow, EncodingChooserReloadsTheBookInTheChosenCharset) {
    Start({Book("story.html0",
                "<HTML><META content=\"text/html; charset=windows-1251\" "
                "http-equiv=Content-Type><BODY><DIV>\xD2\xE5\xEA\xF1\xF2</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    ASSERT_EQ(form->FileDoc()->Charset(), "windows-1251");
    wxCommandEvent open(wxEVT_MENU, form->Menus().Item("MnEncoding")->GetId());
    form->GetEventHandler()->ProcessEvent(open);
    importers::EncodingF* window = importers::EncodingF::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EncodingNameT->GetValue(), "Cyrillic (Windows)");
    EXPECT_EQ(window->PreviewCharset(), "windows-1251");

    window->EncodingNameT->SetValue("Cyrillic (KOI8-R)");
    wxCommandEvent pick(wxEVT_COMBOBOX, window->EncodingNameT->GetId());
    window->EncodingNameT->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(window->PreviewCharset(), "koi8-r");
    EXPECT_EQ(window->Preview().Charset(), "koi8-r");
    wxCommandEvent accept(wxEVT_BUTTON, window->AcceptB->GetId());
    window->AcceptB->GetEventHandler()->ProcessEvent(accept);
    EXPECT_TRUE(Pump([] { return importers::EncodingF::Instance() == nullptr; }, 3000));
    EXPECT_TRUE(Pump([&] { return form->FileDoc()->Charset() == "koi8-r"; }, 8000))
        << form->FileDoc()->Charset();
    EXPECT_NE(core::ReadWholeFile(core::CurrentBookFile())
                  .find("<meta content=\"text/html; charset=koi8-r\" http-equiv=\"Content-Type\">"),
              std::string::npos);
    EXPECT_TRUE(boxes.Seen.empty());
}

// A text too short to tell its page comes in as it is, and the chooser
// opens over the book for the person to pick the page: a sign whose words
// KOI8-R and Windows-1251 both read as Russian, a Polish line whose letters
// a Western page reads as letters too.
TEST_F(EncodingWindow, AShortTextOfAnUntoldPageOpensTheChooser) {
    Start({});
    ASSERT_TRUE(Ready());
    const struct {
        const char* name;
        std::string bytes;
    } texts[] = {
        {"sign.txt", winapi::Utf8ToSingleByte("ВХОД ВОСПРЕЩЕН", 20866)},
        {"line.txt", winapi::Utf8ToSingleByte("Cień i sęk we mgle.", 1250)},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        std::string path = core::FromFsPath(Book(t.name, t.bytes));
        form->Show_book(path);
        EXPECT_TRUE(Pump([] { return importers::EncodingF::Instance() != nullptr; }, 8000));
        EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
        if (importers::EncodingF* window = importers::EncodingF::Instance()) window->Close(true);
        EXPECT_TRUE(Pump([] { return importers::EncodingF::Instance() == nullptr; }, 3000));
    }
}

}  // namespace
