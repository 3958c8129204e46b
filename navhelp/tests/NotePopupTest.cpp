#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FileOperations.h"
#include "core/Instances.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "navhelp/NotePopup.h"
#include "readview/LinkFunctions.h"

namespace {

using navhelp::NoteAnchorGeometry;
using navhelp::NotePoint;

// A main window at (100, 50) with a 30 px caption, the book view 40 px
// lower, and a 24 x 20 link at (200, 100) of the book.
NoteAnchorGeometry Anchor() {
    NoteAnchorGeometry g;
    g.WindowLeft = 100;
    g.WindowTop = 50;
    g.CaptionAndFrames = 30;
    g.MenuBarHeight = 22;
    g.ViewTop = 40;
    g.LinkLeft = 200;
    g.LinkTop = 100;
    g.LinkWidth = 24;
    g.LinkHeight = 20;
    return g;
}

TEST(NotePlacement, BesideTheLinkAndInsideTheScreen) {
    struct Case {
        const char* what;
        int linkLeft, linkTop, linkWidth, screenWidth, screenHeight;
        bool menus;
        int scroll;
        NotePoint expected;
    } cases[] = {
        // The link spans x 300..324, y 220..240 on the screen.
        {"4 px right of and below the link", 200, 100, 24, 1280, 1024, false, 0, {328, 244}},
        {"one menu height lower with the menus", 200, 100, 24, 1280, 1024, true, 0, {328, 266}},
        {"the book's scroll moves it up", 200, 100, 24, 1280, 1024, false, 100, {328, 144}},
        // Link at x 1100..1124: the window ends 4 px left of it.
        {"left of the link at the right edge", 1000, 100, 24, 1280, 1024, false, 0, {660, 244}},
        // Link at y 920..940: the window ends 4 px above it.
        {"above the link at the bottom", 200, 800, 24, 1280, 1024, false, 0, {328, 726}},
        {"both at the corner", 1000, 800, 24, 1280, 1024, false, 0, {660, 726}},
        // Exactly touching the edge counts as reaching it.
        {"touching the right edge turns", 200, 100, 24, 764, 1024, false, 0, {1, 244}},
        {"one pixel short of it does not", 200, 100, 24, 765, 1024, false, 0, {328, 244}},
        {"the one-pixel floor on a small screen", 0, 0, 100, 500, 300, false, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        NoteAnchorGeometry g = Anchor();
        g.LinkLeft = c.linkLeft;
        g.LinkTop = c.linkTop;
        g.LinkWidth = c.linkWidth;
        g.TopMenusShown = c.menus;
        g.BodyScrollTop = c.scroll;
        EXPECT_EQ(navhelp::PlaceNoteWindow(g, {c.screenWidth, c.screenHeight}), c.expected)
            << c.what;
    }
}

TEST(NotePage, SetInTheFontOfTheViewThatIsOn) {
    core::SettingsState& s = core::Settings();
    s.EditStyle.FontFace = "Verdana";
    s.EditStyle.FontSize = "small";
    s.EditStyle.FontWeight = "bold";
    s.ReadStyle.FontFace = "Times New Roman";
    s.ReadStyle.FontSize = "medium";
    s.ReadStyle.FontWeight = "normal";
    struct Case {
        bool editor;
        std::string expected;
    } cases[] = {
        {true,
         "<HTML><BODY STYLE=\"font-family:Verdana; font-size:small; font-weight:bold; "
         "margin-top:3px; margin-bottom:10px; margin-left:5px; margin-right:5px\" "
         "bgColor=#F5F5F5><DIV>Note</DIV></BODY></HTML>"},
        {false,
         "<HTML><BODY STYLE=\"font-family:Times New Roman; font-size:medium; font-weight:normal; "
         "margin-top:3px; margin-bottom:10px; margin-left:5px; margin-right:5px\" "
         "bgColor=#F5F5F5><DIV>Note</DIV></BODY></HTML>"},
    };
    for (const Case& c : cases) {
        s.EditorModeFlag = c.editor;
        EXPECT_EQ(navhelp::NotePageText("<DIV>Note</DIV>", navhelp::CurrentNoteFont()), c.expected);
    }
    core::ResetSettings();
}

TEST(NotePage, ANoteComesOutWithoutAnythingThatRuns) {
    const std::string hostile =
        "<DIV onclick=\"alert(1)\" OnMouseOver=alert(5)>kept one</DIV><SCRIPT>alert(2)</SCRIPT>"
        "<A href=\" Java\tScript:alert(3)\">kept two</A><IMG src=\"x.png\" onerror=alert(4)>"
        "<IFRAME src=\"evil.htm\"></IFRAME><B><script type=text/javascript>alert(6)</script>"
        "bold</B><svg><script>alert(7)</script></svg>"
        "<META http-equiv=refresh content=\"0;url=javascript:alert(8)\">";
    const std::string clean = navhelp::CleanNoteHtml(hostile, 1251);
    const std::string lower = core::LowerAscii(clean);
    for (const char* gone :
         {"alert", "script", "onclick", "onmouseover", "onerror", "iframe", "refresh"})
        EXPECT_EQ(lower.find(gone), std::string::npos) << gone << " in " << clean;
    for (const char* kept : {"kept one", "kept two", "x.png", "<IMG", "bold</B>"})
        EXPECT_NE(clean.find(kept), std::string::npos) << kept << " lost from " << clean;

    // A note with nothing of the kind is not rewritten: a lost-note report
    // (with its unclosed DIV and Russian bytes) keeps every byte.
    readview::ResetNotes();
    const std::string report = readview::MissingNoteReport("n\xE0me");
    EXPECT_EQ(navhelp::CleanNoteHtml(report, 1251), report);
    const std::string plain = "<DIV>A note about <A href=\"#n2\">online</A> things</DIV>";
    EXPECT_EQ(navhelp::CleanNoteHtml(plain, 1251), plain);
}

TEST(NotePage, WrittenAsUtf16InTheInstanceWorkFolder) {
    core::TempProgramFolder folder;
    const std::string path = navhelp::NotePagePath();
    EXPECT_EQ(path, core::JoinPath(core::InstanceWorkFolder(), "$$TmpNoteFile.htm"));
    EXPECT_NE(path.find(folder.Path()), std::string::npos);
    core::MakeDirWithParents(core::InstanceWorkFolder());
    ASSERT_TRUE(navhelp::WriteNotePage(path, "<B>\xC0\xE1</B>", 1251));
    std::vector<uint8_t> bytes;
    int32_t count = -1;
    ASSERT_TRUE(core::ReadFileBytes(path, bytes, count, 1));
    const std::vector<uint8_t> expected = {0xFF, 0xFE, '<', 0, 'B', 0, '>', 0, 0x10, 0x04,
                                           0x31, 0x04, '<', 0, '/', 0, 'B', 0, '>',  0};
    EXPECT_EQ(bytes, expected);

    struct Nav {
        const char* url;
        bool allowed;
    } navs[] = {
        {"file:///tmp/fc/Temp/tmp1/$$TmpNoteFile.htm", true},
        {"file:///tmp/fc/Temp/tmp1/$$TMPNOTEFILE.HTM", true},
        {"file:///tmp/fc/Temp/tmp1/%24%24TmpNoteFile.htm", true},
        {"http://example.org/", false},
        {"file:///tmp/fc/book.htm#n1", false},
    };
    for (const Nav& n : navs) EXPECT_EQ(navhelp::NoteNavigationAllowed(n.url), n.allowed) << n.url;
}

TEST(NoteWait, ThePointerOnTheNoteWithinTheWaitKeepsItOpen) {
    readview::ResetNotes();
    readview::NoteState& n = readview::Notes();
    n.NoteWindowShown = true;
    n.LastNoteHref = "#n1";
    // The pointer left the link and came onto the note before the tick.
    n.PointerOverNote = true;
    EXPECT_FALSE(navhelp::NoteWaitTick());
    EXPECT_TRUE(n.NoteWindowShown);
    EXPECT_FALSE(n.PointerOverNote) << "the next wait starts afresh";
    // Not on the note at the next tick: it closes.
    EXPECT_TRUE(navhelp::NoteWaitTick());
    EXPECT_FALSE(n.NoteWindowShown);
    readview::ResetNotes();
}

}  // namespace
