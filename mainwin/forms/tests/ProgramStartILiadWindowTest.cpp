/*
 * Exports books through the iLiad window of a started program and checks what lands on disk. Each
 * export test starts on a book, opens the window from its menu, sets controls looked up by name,
 * presses the make button, then compares the file, the window's saved-as fields and the message
 * boxes seen. The file is looked for straight after the button event, so the export has to finish
 * inside that event. Text output is checked as bytes, PDF output is read back with poppler. The
 * PDF tests skip when the office suite or Ghostscript is absent.
 */
#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>
#include <poppler/cpp/poppler-toc.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "iliad/forms/iLiadF.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/ForeignLetters.h"
#include "platform/office/OfficeSuite.h"
#include "platform/office/PdfPrinter.h"

namespace {

using namespace programstart;

class ILiadWindow : public ProgramStart {
  protected:
    // Gives null when the menu item cannot be run as well as when no window came of it, so callers
    // check the result before using it.
    iliad::iLiadF* Open() {
        if (!RunMakeEbooksItem(form, "iLiad")) return nullptr;
        return iliad::iLiadF::Current();
    }
    static void Choose(iliad::iLiadF* w, const char* list, const char* entry) {
        auto* box = dynamic_cast<wxComboBox*>(w->Controls.at(list));
        box->SetSelection(box->FindString(entry));
        // SetSelection sends no event, so the pick is sent by hand. Without it the window would
        // show the new entry but its handler would never hear of it.
        wxCommandEvent pick(wxEVT_COMBOBOX, box->GetId());
        box->GetEventHandler()->ProcessEvent(pick);
    }
};

TEST_F(ILiadWindow, OpensFromTheMakeEbooksMenuAndCloses) {
    // The ASSERT leaves just the lambda when it fails, not the test. The second lambda looks the
    // window up afresh at each call, so no pointer is held past the closing.
    OpensAndCloses([&] { ASSERT_NE(Open(), nullptr); }, [] { return iliad::iLiadF::Current(); });
}

TEST_F(ILiadWindow, ShowsTheBookTurnsOffWhatTextHasNoUseForAndKeepsTheSettings) {
    Start({Book("harbour.html0",
                "<HTML><BODY><H2 id=BookAuthor align=center>Anna Lind</H2>"
                "<H2 id=BookTitle align=center>Quiet Harbour</H2>"
                "<SPAN id=title><DIV align=center>One</DIV></SPAN>"
                "<DIV align=justify>The first paragraph.</DIV></BODY></HTML>")});
    ASSERT_TRUE(Ready());
    iliad::iLiadF* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), " Make iLiad File");
    EXPECT_EQ(w->AuthBox->GetValue().utf8_string(), "Anna Lind");
    EXPECT_EQ(w->TitBox->GetValue().utf8_string(), "Quiet Harbour");
    // The suggested name is the author's last name, an underscore and the title: "Anna Lind" and
    // "Quiet Harbour" give "Lind_Quiet Harbour". A book without an author gets the title alone, as
    // the PDF test below relies on.
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), "Lind_Quiet Harbour");

    auto* type = dynamic_cast<wxComboBox*>(w->Controls.at("FileTypeL"));
    type->SetSelection(type->FindString("txt"));
    wxCommandEvent pick(wxEVT_COMBOBOX, type->GetId());
    type->GetEventHandler()->ProcessEvent(pick);
    // Fonts, margins, page width and the PDF printer mean nothing in a plain text file. The
    // paragraph indent stays enabled.
    for (const char* off : {"PdfPrinterL", "JustifyB", "FontNameL", "TextSizeC", "MarTopT",
                            "PgWidthT", "PageBreaksB", "MakeFootnotesB"})
        EXPECT_FALSE(w->Controls.at(off)->IsEnabled()) << off;
    EXPECT_TRUE(w->Controls.at("ParIndB")->IsEnabled());

    // "make book" writes the text into the iLiad folder.
    dynamic_cast<wxCheckBox*>(w->Controls.at("ShowPreviewB"))->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, w->MakeFileB->GetId());
    w->MakeFileB->GetEventHandler()->ProcessEvent(make);
    const std::string made =
        core::JoinPath(core::Settings().ILiadOutputFolder, "Lind_Quiet Harbour.txt");
    // The box text is streamed only when a box was seen, since indexing an empty list is
    // undefined.
    ASSERT_TRUE(core::FileExists(made)) << (boxes.Seen.empty() ? "" : boxes.Seen[0].Text);
    // The paragraph is expected with four blanks before it and a CR LF line end, whatever the
    // platform's own line end is.
    EXPECT_NE(core::ReadWholeFile(made).find("    The first paragraph.\r\n"), std::string::npos);
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "file has been saved as");
    // The field that held the bare suggested name now holds the full path of the file made.
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(made));
    EXPECT_TRUE(w->ShowFileB->IsEnabled());
    EXPECT_TRUE(boxes.Seen.empty());

    CloseAndWait(w);
    // Checked after the window has closed, so the choice has to outlive the window.
    EXPECT_EQ(core::Settings().IliadFileType, "txt");
}

// "pdf" with the PDF printer: the suite prints the book, the system's PDF
// printer (Ghostscript) makes the PDF of the print file, on the iLiad page,
// and the window says where it is.
TEST_F(ILiadWindow, ThePdfPrinterMakesTheBooksPdf) {
    if (office::SuiteProgram().empty() || office::GhostscriptProgram().empty())
        GTEST_SKIP() << "no office suite or no Ghostscript";
    std::string book = "<HTML><BODY><H2 id=BookTitle align=center>Quiet Harbour</H2>";
    for (int i = 0; i < 60; ++i)
        book += "<DIV align=justify>The boats lay still in the grey water of the bay.</DIV>";
    Start({Book("harbour.html0", book + "</BODY></HTML>")});
    ASSERT_TRUE(Ready());
    iliad::iLiadF* w = Open();
    ASSERT_NE(w, nullptr);
    // The file type is picked before the printer, because the printer list is disabled for types
    // such as txt.
    Choose(w, "FileTypeL", "pdf");
    Choose(w, "PdfPrinterL", "PDFCreator");
    dynamic_cast<wxCheckBox*>(w->Controls.at("ShowPreviewB"))->SetValue(false);
    wxCommandEvent make(wxEVT_BUTTON, w->MakeFileB->GetId());
    w->MakeFileB->GetEventHandler()->ProcessEvent(make);
    const std::string made =
        core::JoinPath(core::Settings().ILiadOutputFolder, "Quiet Harbour.pdf");
    ASSERT_TRUE(core::FileExists(made)) << (boxes.Seen.empty() ? "" : boxes.Seen[0].Text);
    EXPECT_TRUE(boxes.Seen.empty());
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(core::ToFsPath(made)));
    // load_from_file gives null for a file it cannot read, so this also proves that the output is
    // a real PDF and not just a file of that name.
    ASSERT_TRUE(pdf);
    std::unique_ptr<poppler::page> first(pdf->create_page(0));
    // Poppler measures in points, 72 to the inch, so 351 by 431 is about 124 by 152 mm. The
    // tolerance of one point leaves room for rounding by the printer.
    EXPECT_NEAR(first->page_rect().width(), 351, 1);
    EXPECT_NEAR(first->page_rect().height(), 431, 1);
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "file has been saved as");
    EXPECT_EQ(w->FileSavedB->GetValue().utf8_string(), core::ToFsPath(made));
    // No progress message may be left in the main window's status panel.
    EXPECT_EQ(form->StatusPanelText("msg"), "");
}

// An English book of about a megabyte with French sentences (three novels of
// the corpus one after the other), opened as a person opens it and made into
// the iLiad PDF through the window and the PDF printer: the PDF is there, on
// the iLiad page, with a bookmark for every chapter and the French words in
// it. (Some twenty seconds: the office suite lays out some 600 pages.)
TEST_F(ILiadWindow, TheIliadPdfOfABookOfAMegabyteIsMade) {
    namespace fs = std::filesystem;
    const fs::path corpus(FC_CORPUS_DIR);
    if (!fs::exists(corpus / "frankenstein.txt")) GTEST_SKIP() << "no corpus at " << FC_CORPUS_DIR;
    if (office::SuiteProgram().empty() || office::GhostscriptProgram().empty())
        GTEST_SKIP() << "no office suite or no Ghostscript";
    std::string text;
    for (const char* novel : {"frankenstein.txt", "katrine.txt", "colonel.txt"}) {
        std::string part = core::ReadWholeFile(core::FromFsPath((corpus / novel).string()));
        // Each novel may carry its own UTF-8 byte order mark. Left in, the marks of the second and
        // third would become stray characters in the middle of the text; a single mark is put in
        // front of the whole book below.
        if (part.starts_with("\xEF\xBB\xBF")) part.erase(0, 3);
        text += part + "\r\n\r\n";
    }
    text = mainwin::testing::WithSentences(text, mainwin::testing::FrenchSentences, 3, "\r\n\r\n",
                                           20000, 60);
    // Guards the point of the test: a shortened corpus fails here instead of passing as a small
    // book.
    ASSERT_GT(text.size(), 1000000u);
    Start({Book("Three Novels.txt", "\xEF\xBB\xBF" + text)});
    ASSERT_TRUE(Ready());
    const std::string book = core::ReadWholeFile(core::CurrentBookFile());
    // Chapters are counted in the book as the program holds it after opening, not in the source
    // text, so the bookmarks are compared with what the export was given.
    const size_t chapters = core::CountSubstring(book, "<SPAN id=title", true);
    ASSERT_GT(chapters, 20u);
    iliad::iLiadF* w = Open();
    ASSERT_NE(w, nullptr);
    Choose(w, "FileTypeL", "pdf");
    Choose(w, "PdfPrinterL", "PDFCreator");
    dynamic_cast<wxCheckBox*>(w->Controls.at("ShowPreviewB"))->SetValue(false);
    // Sets the name that the expected path below is built from. ChangeValue, unlike SetValue,
    // sends no text event.
    w->FileSavedB->ChangeValue("Three Novels");
    wxCommandEvent make(wxEVT_BUTTON, w->MakeFileB->GetId());
    w->MakeFileB->GetEventHandler()->ProcessEvent(make);
    const std::string made = core::JoinPath(core::Settings().ILiadOutputFolder, "Three Novels.pdf");
    ASSERT_TRUE(core::FileExists(made)) << (boxes.Seen.empty() ? "" : boxes.Seen[0].Text);
    EXPECT_TRUE(boxes.Seen.empty()) << boxes.Seen[0].Text;
    EXPECT_EQ(w->FileSavedL->GetLabel().utf8_string(), "file has been saved as");
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(core::ToFsPath(made)));
    ASSERT_TRUE(pdf);
    EXPECT_GT(pdf->pages(), 300);
    std::unique_ptr<poppler::page> first(pdf->create_page(0));
    EXPECT_NEAR(first->page_rect().width(), 351, 1);
    EXPECT_NEAR(first->page_rect().height(), 431, 1);
    std::unique_ptr<poppler::toc> toc(pdf->create_toc());
    ASSERT_TRUE(toc);
    // The root's children are the top-level bookmarks. Two may be missing: 25 chapters need at
    // least 23. The subtraction cannot wrap below zero, since more than 20 chapters were asserted
    // above.
    EXPECT_GE(toc->root()->children().size(), chapters - 2);
    std::string words;
    for (int p = 0; p < pdf->pages(); ++p) {
        std::unique_ptr<poppler::page> page(pdf->create_page(p));
        const poppler::byte_array utf8 = page->text().to_utf8();
        // The byte array has no closing zero, so it is appended by its range. The text of the
        // pages is gathered first because a word may stand on any of them.
        words.append(utf8.begin(), utf8.end());
    }
    for (const mainwin::testing::ForeignWord& word : mainwin::testing::FrenchWordForms)
        EXPECT_NE(words.find(word.Utf8), std::string::npos) << word.Utf8;
}

}  // namespace
