/*
 * Turns the chosen pages of the open PDF into a book of page pictures for a reading device.
 * MakePageImageBook empties the work folder, settles the page range, device kind and colours, then
 * renders, adjusts and saves page after page while the book text collects a reference to each. The
 * text then goes to the packager for the device kind, and the work folder is cleaned up. Settings,
 * boxes and view come from the shared Leaf() state. The picture operations and both packagers can
 * be replaced by registered functions.
 */
#include "leafsprout/BookMaker.h"

#include <algorithm>
#include <cmath>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "leafsprout/CropBoxes.h"
#include "leafsprout/Definitions.h"
#include "leafsprout/ImpPackager.h"
#include "leafsprout/LeafsproutMessages.h"
#include "leafsprout/LrfPackager.h"
#include "leafsprout/WindowPorts.h"
#include "platform/imaging/Imaging.h"

namespace leafsprout {

namespace {

// Holds one picture that the steps change in place, so their order matters and Load has to come
// first. One object serves the whole run, with Load putting in the next page.
class PictureOps : public IPageImageOps {
  public:
    bool Load(const PageImage& image) override {
        return picture_.FromRgb(image.Width, image.Height, image.Rgb);
    }
    bool Brightness(int amount) override { return picture_.AdjustBrightness(amount); }
    bool Contrast(int amount) override { return picture_.AdjustContrast(amount); }
    bool Equalize() override { return picture_.Equalize(); }
    bool ReduceColours(const ColourReduction& r) override {
        return picture_.ChangeColorDepth(r.Colours, r.Second, r.Grey);
    }
    bool Resize(int width, int height) override { return picture_.ResizePicture(width, height); }
    bool Take(PageImage& image) override {
        image.Width = picture_.PictureWidth();
        image.Height = picture_.PictureHeight();
        return picture_.ToRgb(image.Rgb);
    }
    void SetOutputFormat(int format) override { picture_.SetSaveFormat(format); }
    bool Save(const std::string& path) override {
        return picture_.SaveBitmap(core::ToFsPath(path));
    }

  private:
    imaging::Picture picture_;
};

// Returns a reference to a static made on first use, so SetImageOpsMaker can assign through it at
// any time. It stays empty until then.
std::function<std::unique_ptr<IPageImageOps>()>& OpsMaker() {
    static std::function<std::unique_ptr<IPageImageOps>()> maker;
    return maker;
}

Packagers& ThePackagers() {
    static Packagers packagers;
    return packagers;
}

int RoundWhole(double value) {
    // In the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// The box for a page by the book's precedence (excluded pages are skipped
// before): single page, odd, even, then the default box.
CropBox BookBoxFor(int page, const CropBox& defaultBox) {
    // The default box is the regular box when that is set.
    const BoxChoice choice = ChooseBox(page);
    return choice.Box ? *choice.Box : defaultBox;
}

CropBox DefaultBookBox() {
    const BoxStore& s = Leaf().Boxes;
    // Without a regular box, the box now on display serves, together with the zoom and offset it
    // was drawn at, as CaptureAreaOf needs them to find the same place.
    if (s.RegularBox.IsSet()) return s.RegularBox;
    const BoxRect& c = s.CurrentBox;
    return {c.Left,
            c.Top,
            c.Width,
            c.Height,
            Leaf().View.CurrentZoom,
            Leaf().View.CurrentVerticalOffset};
}

void StartWorkFolder() {
    const std::string& folder = Leaf().Defs.PageImageFolder;
    // Removing the whole tree keeps page pictures of an earlier run out of the new book.
    core::FileOperation(core::FaDeleteFolderTree, folder);
    core::MakeDir(folder);
}

std::string PagePicturePath(int page, bool gif) {
    return core::JoinPath(Leaf().Defs.PageImageFolder,
                          std::to_string(page) + (gif ? ".gif" : ".png"));
}

bool MakePagePicture(IPdfDocument& document, IPageImageOps& ops, int page, const CropBox& box,
                     bool gif) {
    const CaptureArea area = CaptureAreaOf(box);
    PageImage image;
    // Book pages count from 1, the renderer's from 0.
    if (!document.Render(page - 1, area.Zoom, area.Left, area.Top, area.Width, area.Height, image))
        return false;
    if (!ops.Load(image)) return false;
    const SettingsRecord& s = Leaf().Settings;
    // A value of 0 means no change, so the step is left out. The colour reduction further down
    // always runs and uses what SetColourReduction(false) stored before the pages were started.
    if (s.Brightness != 0 && !ops.Brightness(s.Brightness)) return false;
    if (s.Contrast != 0 && !ops.Contrast(s.Contrast)) return false;
    if (ToolsText("EqualizeB") == "1" && !ops.Equalize()) return false;
    if (!ops.ReduceColours(Leaf().ToolsColourReduction)) return false;
    // The format has to agree with the extension PagePicturePath picks for the same flag.
    ops.SetOutputFormat(gif ? 2 : 3);
    return ops.Save(PagePicturePath(page, gif));
}

void ShowProgress(int page, int last) {
    // The bar runs from 0 to last - 1, so page 1 shows as 0 and the last page fills it.
    SetToolsText("BookProg", std::to_string(page - 1));
    if (ToolsWindow())
        ToolsWindow()->SetStatusText(
            Msg(MsgId::MakingPages, std::to_string(page), std::to_string(last)));
}

// Every page of the range; false at the first page that fails.
bool MakePages(const std::string& kind, int first, int last, std::string& bookText) {
    IPdfDocument* document = CurrentDocument();
    std::unique_ptr<IPageImageOps> ops = MakeImageOps();
    if (!document || !ops) return false;
    // Fixed once before the loop, so a change of the view while pages are made does not move the
    // default box.
    const CropBox defaultBox = DefaultBookBox();
    if (ToolsWindow()) ToolsWindow()->SetControlRange("BookProg", 0, last - 1);
    for (int page = first; page <= last; ++page) {
        // An excluded page gets neither picture nor reference. If the whole range is excluded, the
        // result is still true and the text has no pages.
        if (IsPageExcluded(page)) continue;
        ShowProgress(page, last);
        if (!MakePagePicture(*document, *ops, page, BookBoxFor(page, defaultBox),
                             kind == "Kavo Varnel"))
            return false;
        AppendPageReference(bookText, kind, page);
    }
    return true;
}

void Package(const std::string& kind, std::string bookText) {
    const Packagers& p = ThePackagers();
    if (kind == "Kavo Varnel") {
        // A registered packager goes before the built-in one. The cast to void gives both arms of
        // the conditional the same type, as the language demands.
        p.MakeLrfBook ? p.MakeLrfBook(bookText) : (void)MakeLrfBook(bookText);
        return;
    }
    // Closes the tags MakePageImageBook opened. bookText is a copy, so the caller's text stays
    // without them.
    bookText += "</BODY></HTML>";
    core::WriteWholeFile(core::JoinPath(Leaf().Defs.PageImageFolder, "ImagesHtml.htm"), bookText);
    p.MakeImpFile ? p.MakeImpFile() : (void)BookImg_MakeImpFile();
}

void CleanUp(const std::string& kind) {
    const std::string& folder = Leaf().Defs.PageImageFolder;
    // Unless the images are kept, the folder goes with everything in it. Otherwise the listed
    // working files are deleted one by one and the page pictures stay.
    if (!Leaf().Book.KeepImages) {
        core::FileOperation(core::FaDeleteFolderTree, folder);
        return;
    }
    static const char* const lrfFiles[] = {"msvcr71.dll", "makelrf.exe", "VarnelImgTumb.gif",
                                           "tmplrf.lrf",  "lrf.opf",     "info.xml"};
    static const char* const impFiles[] = {"ImagesHtml.htm", "tmp.imp", "tmp.oeb"};
    core::FileOperation(core::FaDeleteFiles, core::JoinPath(folder, "im.bmp"));
    if (kind == "Kavo Varnel")
        for (const char* name : lrfFiles)
            core::FileOperation(core::FaDeleteFiles, core::JoinPath(folder, name));
    else
        for (const char* name : impFiles)
            core::FileOperation(core::FaDeleteFiles, core::JoinPath(folder, name));
}

}  // namespace

std::unique_ptr<IPageImageOps> MakeImageOps() {
    // A registered maker may return null; MakePages checks for that and fails.
    if (OpsMaker()) return OpsMaker()();
    return std::make_unique<PictureOps>();
}

void SetImageOpsMaker(std::function<std::unique_ptr<IPageImageOps>()> maker) {
    OpsMaker() = std::move(maker);
}

void SetPackagers(Packagers packagers) {
    ThePackagers() = std::move(packagers);
}

std::string DeviceKindOf(const std::string& name) {
    // A part of the name is enough, and the first match wins. Any name that matches none counts as
    // GEB.
    if (name.find("Hiebook") != std::string::npos) return "Hiebook";
    if (name.find("REB1100") != std::string::npos) return "REB";
    if (name.find("Kavo Varnel") != std::string::npos) return "Kavo Varnel";
    return "GEB";
}

// Also corrects colourText: a text that is not known becomes "true colors", with a count of 0. "16
// colors" with greyBox 1 gives {16, 0, 1}, while "black" gives {1, 0, 1} whatever the grey box
// says. A greyBox other than 1 counts as 0.
ColourReduction ColourReductionFor(std::string& colourText, int16_t greyBox) {
    const int16_t grey = greyBox == 1 ? 1 : 0;
    if (colourText == "black") return {1, 0, 1};
    for (int16_t count : {4, 8, 16, 32, 64, 128, 256})
        if (colourText == std::to_string(count) + " colors") return {count, 0, grey};
    colourText = "true colors";
    return {0, 0, grey};
}

void SetColourReduction(bool fromAdvanced, const std::string& advancedColours,
                        int16_t advancedGrey) {
    SettingsRecord& s = Leaf().Settings;
    if (fromAdvanced) {
        // ColourReductionFor may rewrite its text, so the advanced choice goes in as a copy. In
        // the other branch the corrected text is meant to land in the settings.
        std::string colours = advancedColours;
        Leaf().AdvancedColourReduction = ColourReductionFor(colours, advancedGrey);
        return;
    }
    s.ColourMode = ToolsText("ScreenL");
    s.GrayScale = ToolsText("GrayScaleB") == "1" ? 1 : 0;
    Leaf().ToolsColourReduction = ColourReductionFor(s.ColourMode, s.GrayScale);
}

void AppendPageReference(std::string& bookText, const std::string& kind, int page) {
    const std::string number = std::to_string(page);
    // GEB and Hiebook pages refer to the picture by full path, REB by file name alone. Kavo Varnel
    // gets a plain list, one .gif name a line, matching the format its pages are saved in.
    const std::string fullPath = PagePicturePath(page, false);
    if (kind == "Kavo Varnel")
        bookText += number + ".gif\r\n";
    else if (kind == "GEB")
        bookText += "<div align=center><img src=\"" + fullPath + "\"></div>";
    else if (kind == "Hiebook")
        bookText += "<img src=\"" + fullPath + "\">";
    else if (kind == "REB")
        bookText += "<IMG SRC=\"" + number + ".png\">";
}

CaptureArea CaptureAreaOf(const CropBox& box) {
    const Definitions& d = Leaf().Defs;
    const BoxRect crop = CropRectOf(box.Rect());
    CaptureArea a;
    a.Left = RoundWhole(crop.Left / d.TwipsPerPixelX);
    // The offset is taken off after the division, so it is in pixels, not twips. With 15 twips a
    // pixel, a crop top of 1500 and an offset of 20 give 80. Rounding comes last, so its error is
    // not carried into the subtraction.
    a.Top = RoundWhole(crop.Top / d.TwipsPerPixelY - box.VerticalOffset);
    a.Width = RoundWhole(crop.Width / d.TwipsPerPixelX);
    a.Height = RoundWhole(crop.Height / d.TwipsPerPixelY);
    a.Zoom = RoundWhole(box.Zoom);
    return a;
}

void BookPageRange(int& first, int& last) {
    const int count = Leaf().View.PageCount;
    // A test book takes at most the first three pages. With no pages, last is 0 and the page loop
    // does not run.
    if (Leaf().View.TestBookMode) {
        first = 1;
        last = std::min(3, count);
        return;
    }
    first = std::max(1, RoundWhole(core::LeadingNumber(Leaf().Book.StartPageText)));
    // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
    // For 10 pages, an end of 99 becomes 10.
    last =
        std::clamp(RoundWhole(core::LeadingNumber(Leaf().Book.EndPageText)), 1, std::max(1, count));
    // A start after the end is pulled back to it: 5 to 3 becomes the single page 3.
    first = std::min(first, last);
}

bool MakePageImageBook() {
    SetToolsStatus("");
    StartWorkFolder();
    int first = 1, last = 1;
    BookPageRange(first, last);
    const std::string deviceName = ToolsText("ReaderListL");
    const std::string kind = DeviceKindOf(deviceName);
    std::string bookText = deviceName == "Kavo Varnel" ? "" : "<HTML><BODY>";
    // Has to come before MakePages, which reads the stored reduction for each page.
    SetColourReduction(false);
    const bool made = MakePages(kind, first, last, bookText);
    if (made)
        Package(kind, bookText);
    else
        core::MsgInfo(kind == "Kavo Varnel" ? Msg(MsgId::CannotCreateLrf)
                                            : Msg(MsgId::CannotCreateImp));
    // Reset whether or not the pages were made, so test mode holds for one run. It must stay on
    // until BookPageRange has read it.
    Leaf().View.TestBookMode = false;
    SetToolsStatus("");
    // Comes after packaging, which works from the files in this folder.
    CleanUp(kind);
    return made;
}

}  // namespace leafsprout
