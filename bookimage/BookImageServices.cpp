/*
 * Chooses the colour depth of the page pictures, writes the cover entry of the page list and runs
 * the viewer process. SetColourDepthParameters has to come first, since the per-page raise
 * compares with the book's depth and falls back to it. AdjustPageColourDepth then walks the
 * coloured elements with a cursor that only moves forward, so pages have to be asked about from
 * top to bottom. The depths, the cursor and the viewer's process id live in the shared BookImage()
 * state.
 */
#include "bookimage/BookImageServices.h"

#include "bookimage/PictureMakers.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/WaitFunction.h"
#include "platform/winapi/Process.h"

namespace bookimage {

namespace {

// Both the raised count and the limit: a book already at 64 colours or more gets no raise.
constexpr int32_t ColouredPageCount = 64;

// Compares the whole text; one outside the table gives 0, which is below the limit, so such a book
// can still have coloured pages raised.
int32_t ScreenColourCount(const std::string& screen) {
    static const struct {
        const char* Text;
        int32_t Count;
    } counts[] = {{"4 colors", 4},   {"8 colors", 8},     {"16 colors", 16},  {"32 colors", 32},
                  {"64 colors", 64}, {"128 colors", 128}, {"256 colors", 256}};
    for (const auto& c : counts)
        if (screen == c.Text) return c.Count;
    return 0;
}

int32_t GreyFlag() {
    return core::Settings().BookImgGrayScale == 1 ? 1 : 0;
}

// Looks at the coloured elements from the next one on; true when one shows
// on the page. An element that runs past the page stays the next one, so the
// following page sees it too.
bool PageShowsColouredElement(double pageTop, double pageBottom) {
    // Stopping at the first element below the page relies on the list being in order of rising
    // Top.
    BookImageState& st = BookImage();
    const auto count = static_cast<int32_t>(st.ColouredElements.size());
    for (int32_t i = st.NextColouredElement; i < count; ++i) {
        const ColouredElement& e = st.ColouredElements[i];
        const double top = e.Top, bottom = e.Top + e.Height;
        // The page ends where the next one begins: an element from there on
        // is the next page's.
        if (top >= pageBottom) {
            st.NextColouredElement = i;
            return false;
        }
        st.NextColouredElement = i;
        // Overlap, so that an element taller than a page also colours the
        // pages between its two ends.
        if (bottom >= pageTop) {
            // With pages 0-800 and 800-1600, an element at 700 of height 200 ends at 900: the
            // first page leaves the cursor on it, the second shows it again and moves past it.
            if (bottom <= pageBottom) st.NextColouredElement = i + 1;
            return true;
        }
    }
    return false;
}

std::string FileNamePart(const std::string& path) {
    return core::FileOperation(core::FaFileName, path);
}

}  // namespace

void SetColourDepthParameters() {
    const std::string& screen = core::Settings().BookImgScreen;
    BookImageState& st = BookImage();
    // Black forces the grey flag to 1 whatever the grey option says.
    if (screen == "black")
        st.BookDepth = {1, 0, 1};
    else
        st.BookDepth = {ScreenColourCount(screen), 0, GreyFlag()};
    st.PageDepth = st.BookDepth;
}

bool AdjustPageColourDepth(double pageScrollTop, double pageBottom) {
    BookImageState& st = BookImage();
    if (core::Settings().BookImgColoredPictures == 0) return false;
    if (st.BookDepth.Count >= ColouredPageCount) return false;
    const auto count = static_cast<int32_t>(st.ColouredElements.size());
    // Once the cursor is past the last element, the other branch clears the pending flag and later
    // pages skip the search.
    if (st.ColouredElementsPending && st.NextColouredElement <= count - 1) {
        if (PageShowsColouredElement(pageScrollTop, pageBottom)) {
            st.PageDepth.Count = ColouredPageCount;
            // Second needs no change: the book's set holds 0 there, so the result equals
            // ColouredPageDepth().
            st.PageDepth.Grey = GreyFlag();
            return true;
        }
    } else if (st.ColouredElementsPending) {
        st.ColouredElementsPending = false;
    }
    // Takes back the raise a previous page may have left.
    st.PageDepth = st.BookDepth;
    return false;
}

bool PagesKeepColours() {
    const auto& s = core::Settings();
    return s.BookImgColoredPictures == 1 && s.BookImgDeviceType != "REB1100" &&
           BookImage().BookDepth.Count < ColouredPageCount;
}

ColourDepth ColouredPageDepth() {
    return {ColouredPageCount, 0, GreyFlag()};
}

void AddCoverToImageBook(std::string& pageList, const std::string& family,
                         std::vector<std::string>& pictureList, const std::string& coverSource,
                         const std::string& device) {
    // An unset maker counts as no cover.
    const std::string cover =
        Makers().MakeBookImageCover ? Makers().MakeBookImageCover(coverSource, device) : "";
    if (cover.empty()) return;
    // The entry is appended, so this has to run before page entries are added for the cover to
    // lead. An unknown family adds nothing.
    if (family == "Kavo Reader" || family == "Kavo Varnel") {
        pageList += FileNamePart(cover) + "\r\n";
    } else if (family == "GEB") {
        pageList += "<P align=center><img src=\"" + cover + "\"></P>";
    } else if (family == "Hiebook") {
        pageList += "<DIV align=center><img src=\"" + cover + "\"></DIV>";
    } else if (family == "REB") {
        pageList += "<DIV ALIGN=\"CENTER\"><IMG SRC=\"" + FileNamePart(cover) + "\"></DIV>\n";
        // The list entry holds just the file name, so the full path travels in pictureList.
        pictureList.push_back(cover);
    }
}

std::string QuireviewProgram() {
    for (const char* name : {"Quireview", "Quireview.exe"}) {
        const std::string path = core::JoinPath(core::Core().ProgramFolder, name);
        if (core::FileExists(path)) return path;
    }
    return "";
}

bool StartQuireview(const std::string& bookPath) {
    const std::string program = QuireviewProgram();
    if (program.empty()) return false;
    // One process id is kept, so the earlier viewer has to end before its id is overwritten.
    CloseQuireview();
    const int32_t pid = winapi::StartProcess(
        {core::ToFsPath(program), "-r", core::ToFsPath(bookPath)}, winapi::SwNormal);
    BookImage().QuireviewProcessId = pid;
    return pid != 0;
}

void CloseQuireview() {
    BookImageState& st = BookImage();
    if (st.QuireviewProcessId == 0) return;
    // Only the viewer we started and that still runs: an id whose process
    // ended may belong to another program by now.
    if (winapi::IsRunningStartedChild(st.QuireviewProcessId))
        winapi::TerminateProcess(st.QuireviewProcessId);
    // Forgotten whether or not the process was still running, so a second call returns at once.
    st.QuireviewProcessId = 0;
    core::WaitWithMessagePump(1);
}

bool CheckForPublisherTools() {
    return true;
}

}  // namespace bookimage
