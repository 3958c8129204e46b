/*
 * Prints a book to PDF with a fake office suite that logs its calls, a message box that collects
 * its messages and a printer list held by the fixture. The road checks that a PDF printer is
 * there, has the suite open the work html, change printer, set up the page and print to a raw
 * file, and turns the patched print file into the book's PDF. The former printer is remembered in
 * shared output state until the suite is quit. The tests compare the call log and the messages
 * where the road succeeds or stops; the last test covers paper settings written back to the
 * registry.
 */
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ScriptedMsgBox.h"
#include "core/clsRegistry.h"
#include "iliad/IliadControls.h"
#include "iliad/IliadOutput.h"
#include "iliad/IliadRoads.h"
#include "iliad/IliadWord.h"
#include "iliad/tests/IliadFixture.h"
#include "platform/office/FakeOffice.h"
#include "platform/office/PdfPrinter.h"
#include "platform/winapi/Printers.h"
#include "platform/winapi/Registry.h"

namespace iliadtest {
namespace {

// A print file of one A4 page, as a printer's PostScript driver writes it,
// with a line near the top left, where the iLiad page lies after the patch.
const std::string PrintFile =
    "%!PS-Adobe-3.0\r\n%%BeginSetup\r\n%%BeginFeature: *PageSize A4\r\n"
    "<</PageSize [595 842] /ImagingBBox null>> setpagedevice\r\n%%EndFeature\r\n%%EndSetup\r\n"
    "/Helvetica findfont 12 scalefont setfont 150 800 moveto (Quiet Harbour) show showpage\r\n";

// Two printer lists are in play: printers_ is what the system reports to the check before
// printing, office_.State.Printers is what the suite accepts when told to change printer. A test
// can make them disagree to stop the road at one stage or the other.
class PrinterRoadTest : public IliadTest {
  protected:
    // The hooks get addresses of members, so a test that assigns to printers_ changes what the
    // system reports without setting the hook again.
    void SetUp() override {
        IliadTest::SetUp();
        core::SetMsgBoxHost(&box_);
        winapi::SetPrinterListForTests(&printers_);
        core::Settings().ILiadOutputFolder = folder_ / "iLiad";
        core::MakeDir(core::Settings().ILiadOutputFolder);
        controls_ = iliad::MakeIliadControls();
        iliad::FillIliadWindowFromSettings(controls_, false, {});
        // Set after the window is filled, so that nothing the fill writes replaces them. "Harbour"
        // becomes the stem of the work html, the print file and the PDF.
        controls_["FileSavedB"].Text = "Harbour";
        controls_["TitBox"].Text = "Quiet Harbour";
        core::WriteWholeFile(core::CurrentBookFile(),
                             "<HTML><BODY><DIV align=justify>Text.</DIV></BODY></HTML>");
        office_.State.Printers = {"Laser", "PDFCreator"};
        office_.State.ActivePrinterName = "Laser";
        office_.State.PrintOutput = PrintFile;
    }
    // The suite is closed first, while the message box and the printer list are still in place.
    // The hooks are then set to null, because they point into this fixture or at strings local to
    // a test, which are gone when the next test starts.
    void TearDown() override {
        iliad::CloseWordApplication();
        office::SetGhostscriptForTests(nullptr);
        winapi::SetPrinterListForTests(nullptr);
        core::SetMsgBoxHost(nullptr);
        IliadTest::TearDown();
    }
    // The suite prints to this path without an extension; the patched print file lies beside it
    // with ".ps" added.
    std::string Raw() const { return core::JoinPath(core::Globals().TmpOutFolder, "Harbour"); }
    std::string Pdf() const {
        return core::JoinPath(core::Settings().ILiadOutputFolder, "Harbour.pdf");
    }
    void Print() {
        bool test = false;
        iliad::MakeILiadPdfWithPdfCreator(controls_, test);
    }
    std::vector<std::string> printers_ = {"Laser", "pdfcreator"};
    office::FakeOffice office_;
    core::ScriptedMsgBox box_;
    iliad::IliadControls controls_;
};

const std::string PrinterNotFound =
    "PDFCreator not found: the PDF printer of this system is Ghostscript, which is not "
    "installed\r\ninstall Ghostscript to make pdf files on this road";

// The print file patched to the iLiad page becomes the book's PDF through
// Ghostscript, the PDF printer of this system, and is reported as made.
TEST_F(PrinterRoadTest, TheBookIsPrintedToThePostScriptFileOfTheIliadPageAndMadeAPdf) {
    // The conversion runs the real Ghostscript, even though the suite that prints is a fake.
    if (office::GhostscriptProgram().empty()) GTEST_SKIP() << "Ghostscript is not installed";
    Print();
    // The log is compared whole, so an extra call or a changed order fails too. The page is 351 by
    // 431 points, that is 124 by 152 mm; 2.8346 points are 1 mm and 8.5038 points are 3 mm.
    EXPECT_EQ(office_.State.Calls,
              (std::vector<std::string>{"Open " + core::ToFsPath(iliad::WorkHtmlPath()),
                                        "ActivePrinter", "PrintSetup PDFCreator 1",
                                        "PageSetup 351 431 2.8346 2.8346 8.5038 0",
                                        "PrintOut " + core::ToFsPath(Raw())}));
    // Remembered before the suite changes to PDFCreator; the quit at the end of the test needs it
    // to put "Laser" back.
    EXPECT_EQ(iliad::IliadOutput().IliadFormerPrinter, "Laser");
    // The offsets carry the iLiad page over the A4 sheet: (351 - 595) / 2 = -122 centres it
    // across, and 431 - 842 = -411 lines up the top edges. The line printed at 150, 800 thus lands
    // at 28, 389, inside the 351 by 431 page.
    EXPECT_NE(core::ReadWholeFile(Raw() + ".ps").find("\r\n431 351 -122 -411 0\r\n"),
              std::string::npos);
    // Messages[0] is read only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(box_.Messages.empty()) << box_.Messages[0];
    std::unique_ptr<poppler::document> pdf(
        poppler::document::load_from_file(core::ToFsPath(Pdf())));
    // poppler gives a null pointer for a file it cannot load, so the test has to stop here before
    // the pointer is used.
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 1);
    std::unique_ptr<poppler::page> page(pdf->create_page(0));
    // A tolerance of one point takes in the rounding of 124 mm, which is 351.5 points, to 351.
    EXPECT_NEAR(page->page_rect().width(), 351, 1);
    EXPECT_NEAR(page->page_rect().height(), 431, 1);
    const poppler::byte_array text = page->text().to_utf8();
    EXPECT_NE(std::string(text.begin(), text.end()).find("Quiet Harbour"), std::string::npos);
    EXPECT_EQ(controls_["FileSavedL"].Text, "file has been saved as");
    EXPECT_EQ(controls_["FileSavedB"].Text, Pdf());
    EXPECT_TRUE(controls_["ShowFileB"].Enabled);
    // The processor stays open; the next road puts the printer back and quits it.
    EXPECT_NE(iliad::WordApplication(), nullptr);
    iliad::QuitWordRestoringPrinter();
    EXPECT_EQ(office_.State.ActivePrinterName, "Laser");
}

// Checks the comparison of printer names: "PDFCREATOR" counts although its case differs,
// "PDFCreator2" does not although it begins with the name, and an empty list has no match.
TEST_F(PrinterRoadTest, ThePrinterMustBeThereByItsWholeName) {
    const std::string none;
    // With this override Ghostscript counts as not installed, so the printer list alone decides
    // the rows below.
    office::SetGhostscriptForTests(&none);
    const std::pair<std::vector<std::string>, bool> rows[] = {
        {{"PDFCREATOR"}, true}, {{"PDFCreator2"}, false}, {{}, false}};
    for (const auto& [list, installed] : rows) {
        printers_ = list;
        // The box keeps its messages from call to call; without the clearing, a later row would
        // also see those of the rows before it.
        box_.Messages.clear();
        EXPECT_EQ(iliad::CheckPdfCreatorInstalled(true), installed);
        EXPECT_EQ(box_.Messages, installed ? std::vector<std::string>{}
                                           : std::vector<std::string>{PrinterNotFound});
    }
    // The last row left the printer list empty, so the print must end at the check, before the
    // suite gets a single call.
    office_.State.Calls.clear();
    Print();
    EXPECT_TRUE(office_.State.Calls.empty());
    // Ghostscript installed is the PDF printer.
    const std::string gs = "/usr/bin/gs";
    // The printer list is still empty here, so the answer can come only from Ghostscript.
    office::SetGhostscriptForTests(&gs);
    EXPECT_TRUE(iliad::CheckPdfCreatorInstalled(true));
}

TEST_F(PrinterRoadTest, FailuresOnTheWay) {
    // The processor refuses the printer: it is quit.
    office_.State.Printers = {"Laser"};
    // The system list still has "pdfcreator", so the check lets the road through and the refusal
    // comes from the suite, after it was started. That is why a "Quit" is expected in the log.
    Print();
    EXPECT_EQ(box_.Messages, std::vector<std::string>{"Can't set PDFCreator printer."});
    EXPECT_EQ(office_.State.Calls.back(), "Quit");
    EXPECT_EQ(iliad::WordApplication(), nullptr);
    // Nothing printed, or a print file that no PDF comes of (a system
    // printer of that name, no converter): no book.
    office_.State.Printers = {"PDFCreator"};
    const std::string none;
    // The check still passes through the system's printer list, which leaves the conversion as the
    // step that lacks its program.
    office::SetGhostscriptForTests(&none);
    // The message says why.
    const std::pair<std::string, const char*> outcomes[] = {
        {std::string(), "the office suite printed no file of the book"},
        {PrintFile, "the PDF printer made no PDF of the print file"}};
    // PrintOutput is what the fake suite leaves as its print file. The first row stops the road
    // after printing, the second one step later, at the conversion.
    for (const auto& [printed, why] : outcomes) {
        office_.State.PrintOutput = printed;
        box_.Messages.clear();
        Print();
        EXPECT_EQ(box_.Messages,
                  std::vector<std::string>{std::string("cannot create pdf:\r\n") + why});
        EXPECT_FALSE(core::FileExists(Pdf()));
        EXPECT_NE(controls_["FileSavedL"].Text, "file has been saved as");
    }
    // Notes that cannot be found: the processor is not started.
    std::string book =
        "<BODY><DIV align=justify>See<A href=\"#n1\">1</A></DIV><DIV><A name=n1>1</A> One.</DIV>";
    // The note stands right behind its link and forty plain paragraphs follow, so the book does
    // not end in its notes.
    for (int i = 0; i < 40; ++i) book += "<DIV align=justify>More text of the book.</DIV>";
    core::WriteWholeFile(core::CurrentBookFile(), book);
    // Closed before the log is cleared, so that a call made by the closing is not taken for one of
    // the road under test.
    iliad::CloseWordApplication();
    office_.State.Calls.clear();
    box_.Messages.clear();
    Print();
    ASSERT_EQ(box_.Messages.size(), 1u);
    // The literal is split because "a" is a hex digit: written in one piece, \xA1a would be read
    // as a single escape. The two bytes are the Cyrillic letter that looks like a Latin C, so a
    // search for "Cannot" in Latin letters would not match.
    EXPECT_TRUE(
        box_.Messages[0].starts_with("\xD0\xA1"
                                     "annot make footnotes"));
    EXPECT_TRUE(office_.State.Calls.empty());
}

// This road prepares the document as the printing road does, but ends by showing it: the log has
// "ShowToUser" where the other has "PrintOut".
TEST_F(PrinterRoadTest, TheUsersWindowKeepsItsDocument) {
    bool test = true;
    iliad::MakeILiadPdfWithUserWord(controls_, test);
    const std::string work = core::JoinPath(core::Globals().TmpOutFolder, "Harbour.htm");
    EXPECT_EQ(iliad::WorkHtmlPath(), work);
    EXPECT_EQ(office_.State.Calls,
              (std::vector<std::string>{"Open " + core::ToFsPath(work), "ActivePrinter",
                                        "PrintSetup PDFCreator 1",
                                        "PageSetup 351 431 2.8346 2.8346 8.5038 0", "ShowToUser"}));
    // The window's close leaves the user's document alone.
    iliad::QuitWordRestoringPrinter();
    // The last entry is still "ShowToUser", so the call above added neither a "Quit" nor anything
    // else to the log.
    EXPECT_EQ(office_.State.Calls.back(), "ShowToUser");
}

}  // namespace
}  // namespace iliadtest

namespace iliadtest {
namespace {

// Two remembered values are usable and two are not, which shows that each is judged by itself: a
// bad one is skipped and does not hold back the others.
TEST_F(PrinterRoadTest, RememberedPaperSettingsGoBackIntoTheRegistry) {
    core::clsRegistry registry;
    registry.hkey = winapi::HKEY_CURRENT_USER;
    registry.KeyRoot = "Software\\PDFCreator";
    registry.Subkey = "Printing";
    // Nothing remembered: nothing is written, not even the key.
    iliad::RestorePdfCreatorPaperSettings();
    EXPECT_FALSE(registry.KeyExists());
    registry.CreateKey();
    // Planted so that the skipped height can be told from a written one: the old "842" has to
    // survive a remembered 0.
    registry.SetRegistryValue("DeviceHeightPoints", std::string("842"), 1);
    iliad::IliadOutputState& state = iliad::IliadOutput();
    state.PdfCreatorFixPapersize = 1;
    state.PdfCreatorCustomPapersize = "2";  // out of range: left alone
    state.PdfCreatorWidthPoints = 595.5;
    state.PdfCreatorHeightPoints = 0;  // not greater than 0: left alone
    iliad::RestorePdfCreatorPaperSettings();
    // The remembered numbers come back as text, 1 as "1" and 595.5 as "595.5". std::get throws if
    // the value is missing or of another type, which fails the test as well.
    EXPECT_EQ(std::get<std::string>(registry.GetRegistryValue("UseFixPapersize")), "1");
    // The monostate alternative stands for a value that is not in the registry, so the 2 was not
    // written in any form.
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(registry.GetRegistryValue("UseCustomPapersize")));
    EXPECT_EQ(std::get<std::string>(registry.GetRegistryValue("DeviceWidthPoints")), "595.5");
    EXPECT_EQ(std::get<std::string>(registry.GetRegistryValue("DeviceHeightPoints")), "842");
}

}  // namespace
}  // namespace iliadtest
