/*
 * Checks the editor's popup menu and the commands behind its items. Showing the menu works out
 * which items the tag around the caret enables and leaves the tag's name in the shared editor
 * state. GoToLinkTarget and CheckIdIsUnique read their link target or id from that same state, so
 * their tests set the field by hand and open no menu.
 */
#include <gtest/gtest.h>

#include "kyr/PopupMenu.h"
#include "kyr/tests/EditorViewFixture.h"

namespace {

using kyrtest::EditorView;

class PopupMenu : public EditorView {
  protected:
    // The recorded menus are cleared first, so the one returned comes from this call. If none was
    // recorded, the EXPECT fails but the test runs on, and an empty item set keeps back() from
    // being called on an empty list.
    kyr::PopupItems MenuAt(const std::string& text, int offset) {
        CaretAt(text, offset);
        window.Menus.clear();
        kyr::ShowEditorPopupMenu(doc, window);
        EXPECT_EQ(window.Menus.size(), 1u);
        return window.Menus.empty() ? kyr::PopupItems{} : window.Menus.back();
    }
};

// The context items enabled for the tag around the caret.
TEST_F(PopupMenu, EnablingTable) {
    const std::string longTag = "<p id=\"" + std::string(60, 'x') + "\">";
    // The 10 characters replaced are exactly "<p>abc</p>", which the new text repeats before
    // adding an image and a paragraph with an id of 55 characters.
    LoadBook(std::string(kyrtest::SmallBook)
                 .replace(std::string(kyrtest::SmallBook).find("<p>abc</p>"), 10,
                          "<p>abc</p><image l:href=\"#img1\"/><p id=\"" + std::string(55, 'x') +
                              "\">long</p>"));
    kyr::Kyr().BinaryPart =
        "<binary content-type=\"image/jpeg\" id=\"cover.jpg\">AAAA</binary>"
        "<binary content-type=\"image/png\" id=\"img10\">AAAA</binary>";
    using Items = kyr::PopupItems;
    struct Case {
        const char* at;
        int offset;
        Items want;
        // Empty where the caret is in no tag that the menu recognizes; the name is then not
        // compared.
        const char* tagName;
    } cases[] = {
        {"<a l:href", 2, {.GoToLink = true}, "a"},
        {"<section id=\"s1", 3, {.CheckId = true}, "section"},
        {"<image l:href=\"#cover", 3, {.ShowImage = true, .RemoveImageResource = true}, "image"},
        // img1 is not img10: the picture is missing.
        {"<image l:href=\"#img1", 3, {.AddImageResource = true}, "image"},
        {"<p>abc", 3, {}, ""},               // right after ">"
        {"xxxxxxxxxxxxxxxx\"", 14, {}, ""},  // "<" 52 characters away
        {"<genre>", 3, {}, "genre"},         // a tag without link or id
    };
    for (const Case& c : cases) {
        // Two image cases follow each other, so without this reset a name left by the first could
        // pass for the second's.
        kyr::Kyr().Editor.CaretTagName = "(old)";
        EXPECT_EQ(MenuAt(c.at, c.offset), c.want) << c.at;
        if (*c.tagName) {
            EXPECT_EQ(kyr::Kyr().Editor.CaretTagName, c.tagName) << c.at;
        }
    }
    EXPECT_EQ(window.Panel[1], "");
    EXPECT_EQ(window.Message, "");
}

TEST_F(PopupMenu, ParseCaretTag) {
    EXPECT_TRUE(kyr::ParseCaretTag("<a l:href=\"#note1\" type=\"note\">"));
    EXPECT_EQ(kyr::Kyr().Editor.CaretLinkTarget, "note1");
    EXPECT_EQ(kyr::Kyr().Editor.CaretTagName, "a");
    // A tag without a link gives false and also clears the target of the call before, so "note1"
    // does not linger.
    EXPECT_FALSE(kyr::ParseCaretTag("<p>"));
    EXPECT_EQ(kyr::Kyr().Editor.CaretLinkTarget, "");
    EXPECT_EQ(kyr::Kyr().Editor.CaretTagName, "p");
    EXPECT_TRUE(kyr::BinaryPartHasId("<binary id=\"img1\">", "img1"));
    // The whole id has to match: "img1" is only the beginning of "img10".
    EXPECT_FALSE(kyr::BinaryPartHasId("<binary id=\"img10\">", "img1"));
}

TEST_F(PopupMenu, GoToBookmark) {
    // With Sounds at 0 a failed search is counted in beeps; the CheckId test sets 1 and gets the
    // names of sound files.
    kyr::Kyr().Settings.Sounds = 0;
    kyr::Kyr().Editor.CaretLinkTarget = "note1";
    CaretAt("<p>abc", 0);
    kyr::GoToLinkTarget(doc, window);
    EXPECT_EQ(window.Message, "found: id=\"note1\"");
    EXPECT_EQ(Selected(), "id=\"note1\"");
    EXPECT_EQ(beeps, 0);
    kyr::Kyr().Editor.CaretLinkTarget = "note2";
    kyr::GoToLinkTarget(doc, window);
    EXPECT_EQ(window.Message, "not found: id=\"note2\"");
    EXPECT_EQ(Selected(), "id=\"note1\"");  // the selection stays
    EXPECT_EQ(beeps, 1);
}

TEST_F(PopupMenu, CheckId) {
    kyr::Kyr().Settings.Sounds = 1;
    struct Case {
        const char* id;
        const char* message;
        const char* sound;
    } cases[] = {
        {"s1", "id is OK: id=\"s1\"", "NoParseError.wav"},
        {"S1", "id is OK: id=\"S1\"", "NoParseError.wav"},
        {"note1", "id already exists: id=\"note1\"", "ParseError.wav"},  // beside Note1
        {"none", "id is OK: id=\"none\"", "NoParseError.wav"},
    };
    // Case is ignored when ids are compared: with Note1 added, note1 is there twice and is
    // reported, while S1 meets just the one s1 and is OK.
    LoadBook(std::string(kyrtest::SmallBook)
                 .replace(std::string(kyrtest::SmallBook).find("<p>abc</p>"), 10,
                          "<p id=\"Note1\">abc</p>"));
    for (const Case& c : cases) {
        sounds.clear();
        kyr::Kyr().Editor.CaretTagId = c.id;
        kyr::CheckIdIsUnique(doc, window);
        EXPECT_EQ(window.Message, c.message);
        EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
    }
    // An id of blanks ends the check without a report, so this text must survive the call.
    window.Message = "(untouched)";
    kyr::Kyr().Editor.CaretTagId = "  ";
    kyr::CheckIdIsUnique(doc, window);
    EXPECT_EQ(window.Message, "(untouched)");
}

}  // namespace
