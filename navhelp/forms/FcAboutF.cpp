/*
 * Builds and runs the about dialog: a logo, four lines about the program and its maker, and an
 * update line with a button that opens the download page. ShowModalAbout is the way in; it
 * refreshes the program-wide tables and then makes the dialog on the stack, so the window lives
 * just as long as that call. The constructor lays everything out around a drawn logo, then puts
 * the picture file in its place if that can be read. TheAbout points at the open dialog for
 * Current and is null otherwise.
 */
#include "navhelp/forms/FcAboutF.h"

#include <wx/imagjpeg.h>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "mainwin/MainState.h"
#include "navhelp/AboutInfo.h"

namespace navhelp {
namespace {

FcAboutF* TheAbout = nullptr;

// Beyond the text's width, so that a line never breaks its last word off.
constexpr int LineRoom = 4;

wxStaticText* AboutLine(wxWindow* parent, const std::string& text, const wxColour& colour,
                        const wxFont& font) {
    auto* line = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text));
    line->SetForegroundColour(colour);
    line->SetFont(font);
    // Measured in its own font: the toolkit applies the font to the label only
    // at its next layout, so the label's best size is still the plain font's.
    const wxSize extent = line->GetTextExtent(line->GetLabel());
    // A text measured 120 pixels wide gets a minimum width of 124; the height is the larger of the
    // two measurements, so neither font is cut off.
    line->SetMinSize(wxSize(extent.x + LineRoom, std::max(extent.y, line->GetBestSize().y)));
    return line;
}

// The picture kept with the window: a closed book.
wxBitmap DesignLogo() {
    // Later rectangles paint over earlier ones: the ground first, then the 68 by 76 cover, then
    // the spine over the cover's leftmost 7 columns.
    wxImage image(147, 133);
    image.SetRGB(wxRect(0, 0, 147, 133), 58, 95, 143);
    image.SetRGB(wxRect(40, 30, 68, 76), 244, 232, 200);
    image.SetRGB(wxRect(40, 30, 7, 76), 138, 90, 43);
    return wxBitmap(image);
}

}  // namespace

FcAboutF* FcAboutF::Current() {
    return TheAbout;
}

void FcAboutF::ShowModalAbout() {
    // The program-wide tables are filled again; the instance's own work
    // folders stay this instance's.
    core::InitGlobalDefinitions();
    mainwin::UseInstanceWorkFolders();
    FcAboutF about;
    about.Move(10, 10);
    // Started before ShowModal, which does not return until the dialog is closed.
    core::PlaySoundFile(core::JoinPath(core::Core().ProgramFolder, "sounds\\About.wav"), false);
    about.ShowModal();
}

FcAboutF::FcAboutF()
    : wxDialog(nullptr, wxID_ANY, " About Foliocrafter", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU) {
    TheAbout = this;
    BuildControls();
    // Must follow BuildControls, which creates the ImgLogo that is refilled here.
    LoadLogo();
}

FcAboutF::~FcAboutF() {
    if (TheAbout == this) TheAbout = nullptr;
}

void FcAboutF::BuildControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* logoFrame = new wxStaticBoxSizer(wxVERTICAL, this, "");
    ImgLogo = new wxStaticBitmap(logoFrame->GetStaticBox(), wxID_ANY, DesignLogo());
    logoFrame->Add(ImgLogo, 0, wxALIGN_CENTER | wxALL, 4);
    column->Add(logoFrame, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 4);
    column->Add(BuildLines(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    column->Add(BuildUpdate(this), 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(column);
}

wxSizer* FcAboutF::BuildLines(wxWindow* panel) {
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, panel, "");
    // The lines are children of the static box, not of the panel, because they stand inside its
    // sizer.
    wxWindow* box = frame->GetStaticBox();
    const wxFont serif = wxFontInfo(11).Family(wxFONTFAMILY_ROMAN).Bold();
    const wxFont small = wxFontInfo(9).Family(wxFONTFAMILY_ROMAN).Bold();
    const wxFont plain = GetFont();
    Text2 = AboutLine(box, "Foliocrafter 5.0", *wxBLACK, serif);
    Text3 = AboutLine(box, "free for non-commercial use", *wxRED, small);
    Text1 = AboutLine(box, About().MakerMail, *wxBLUE, plain);
    Text4 = AboutLine(box, About().MakerSite, *wxBLUE, plain);
    for (wxStaticText* line : {Text2, Text3, Text1, Text4})
        frame->Add(line, 0, wxALIGN_CENTER | wxALL, 2);
    return frame;
}

// The update line stands centred in its frame, the button across it.
wxSizer* FcAboutF::BuildUpdate(wxWindow* panel) {
    UpdateFrame = new wxStaticBoxSizer(wxVERTICAL, panel, "");
    wxWindow* box = UpdateFrame->GetStaticBox();
    UpdateT = AboutLine(box, AboutUpdateLine(ProgramFilePath()), *wxBLACK,
                        wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Bold());
    UpdateCheckB = new wxButton(box, wxID_ANY, "check for updates");
    UpdateFrame->Add(UpdateT, 0, wxALIGN_CENTER | wxALL, 2);
    UpdateFrame->Add(UpdateCheckB, 0, wxEXPAND | wxALL, 2);
    UpdateCheckB->SetFocus();
    // The page address is read at the click, not when the button is built.
    UpdateCheckB->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        wxLaunchDefaultBrowser(wxString::FromUTF8(About().DownloadPage));
    });
    return UpdateFrame;
}

// A missing or unreadable picture leaves the drawn book in place.
void FcAboutF::LoadLogo() {
    const std::string logo = AboutLogoPath();
    if (!core::FileExists(logo)) return;
    // wxImage keeps one program-wide handler list and owns what is added, so the handler is
    // registered once and not deleted here.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    wxImage image;
    // Silences the toolkit's error messages until the function ends, so a damaged picture raises
    // no message box.
    wxLogNull quiet;
    if (image.LoadFile(wxString::FromUTF8(core::ToFsPath(logo)), wxBITMAP_TYPE_JPEG))
        ImgLogo->SetBitmap(wxBitmap(image));
    // The loaded picture may differ in size from the drawn one, so the dialog is laid out and
    // sized again.
    Layout();
    Fit();
}

}  // namespace navhelp
