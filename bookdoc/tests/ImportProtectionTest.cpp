/*
 * Follows imported text through the protection of its markup: style and link tags worth keeping
 * get control characters in place of their angle brackets, unwanted tags are dropped, and the
 * brackets are put back at the end. The protecting calls take their choices from core::Settings()
 * and record what they kept in ImportMarkup(). The later steps, which drop marked runs and write
 * pictures, depend on those flags and leave their input alone while the flags are unset.
 */
#include "bookdoc/ImportProtection.h"
#include "bookdoc/tests/Html0Fixture.h"
#include "core/BookSession.h"

namespace bookdoc {
namespace {

using fixture::Html0Test;

class ImportProtectionTest : public Html0Test {
  protected:
    // Turns on the three kinds of kept markup; a test then switches one off to see the difference.
    void SetUp() override {
        auto& s = core::Settings();
        s.TxtKeepStyles = 1;
        s.TxtKeepBookmarksLinks = 1;
        s.TxtKeepPictures = 1;
    }
    // As the plain-text engine does at the end of the import.
    static std::string Restored(std::string t) {
        RestoreMarkupBrackets(t);
        return t;
    }
};

TEST_F(ImportProtectionTest, KeptMarkupComesBackAsItWas) {
    std::string t =
        "<html><head><title>x</title></head><body><p><strong>one</strong> and "
        "<strong>two</strong> <em>i</em><u>u</u>\x15<a href=\"b.htm#n\" name=k>link</a> "
        "<span>plain</span> &lt;x&gt;</p></body></html>";
    // The stray \x15 has to vanish here, as the restoring step would otherwise turn it into a
    // closing bracket. STRONG and EM come back as B and I, the head and the SPAN tags are dropped,
    // and the escaped brackets become \x8B and \x9B.
    ASSERT_TRUE(ProtectTxtMarkup(t));
    EXPECT_EQ(t.find('<'), std::string::npos);
    EXPECT_EQ(Restored(t),
              "\r\n<B>one</B> and <B>two</B> <I>i</I><U>u</U>"
              "<A href=\"b.htm#n\" name=k>link</A> plain \x8Bx\x9B\r\n");
    const auto& m = ImportMarkup();
    EXPECT_TRUE(m.ImportHasStyles && m.ImportHasLinks && m.ImportHasMarkup);
    EXPECT_FALSE(m.ImportHasPictures);
}

TEST_F(ImportProtectionTest, PicturesStandOnTheirOwnLines) {
    std::string t = "<p>before<img src=\"a.png\" width=3 />after</p>";
    ASSERT_TRUE(ProtectTxtMarkup(t));
    // Picture tags keep their real brackets and set their own flag, not ImportHasMarkup.
    EXPECT_EQ(t, "\r\nbefore\r\n<IMG src=\"a.png\" width=3>\r\nafter\r\n");
    EXPECT_TRUE(ImportMarkup().ImportHasPictures);
    EXPECT_FALSE(ImportMarkup().ImportHasMarkup);

    // Clears the flags of the first run, so that the one checked below can come from the second
    // alone.
    ResetImportMarkup();
    core::Settings().TxtKeepPictures = 0;
    t = "<p>before<img src=\"a.png\">after</p>";
    EXPECT_FALSE(ProtectTxtMarkup(t));
    EXPECT_EQ(t, "\r\nbeforeafter\r\n");
    EXPECT_FALSE(ImportMarkup().ImportHasPictures);
}

TEST_F(ImportProtectionTest, TextWithoutTagsOrKeptMarkup) {
    // Without a tag the text is not touched at all, so even the \x15 stays.
    std::string t = "no tags \x15 here";
    EXPECT_FALSE(ProtectTxtMarkup(t));
    EXPECT_EQ(t, "no tags \x15 here");
    core::Settings().TxtKeepStyles = 0;
    t = "<b>bold</b>";
    // False says that nothing was kept, yet the tags have been stripped from the text.
    EXPECT_FALSE(ProtectTxtMarkup(t));
    EXPECT_EQ(t, "bold");
}

TEST_F(ImportProtectionTest, PdfTextKeepsItsOtherTags) {
    std::string t = "<p><B>b</B><img src=x.png></p>";
    ASSERT_TRUE(ProtectPdfTextMarkup(t));
    // The literals are split because a hex escape takes in all the hex digits that follow it: \x15
    // with b right behind it would be read as one escape.
    EXPECT_EQ(t,
              "<p>\x14"
              "B\x15"
              "b\x14/B\x15<img src=x.png></p>");
}

TEST_F(ImportProtectionTest, MarkedRunsAndPictureLines) {
    std::string line =
        "a\x02skip\x03"
        "b\x06two\x07"
        "c\x02open";
    EXPECT_EQ(RemoveMarkedRunsTwoKinds(line), line);  // no markup in the import
    std::string copy = line;
    RemoveMarkedRuns(copy);
    EXPECT_EQ(copy, line);

    auto& m = ImportMarkup();
    m.ImportHasMarkup = true;
    // Both kinds go, \x02 to \x03 and \x06 to \x07, but the last \x02 has no end and stays with
    // its text. RemoveMarkedRuns takes out the first kind alone.
    EXPECT_EQ(RemoveMarkedRunsTwoKinds(line), "abc\x02open");
    RemoveMarkedRuns(copy);
    EXPECT_EQ(copy,
              "ab\x06two\x07"
              "c\x02open");

    EXPECT_FALSE(HasImgTag("<IMG src=a>"));
    m.ImportHasPictures = true;
    EXPECT_TRUE(HasImgTag("<IMG src=a>"));
    EXPECT_FALSE(HasImgTag("<img src=a>"));

    std::string out;
    core::BookSession book;
    EXPECT_FALSE(WriteImportedPicture(book, out, "<IMG src=a.gif>"));  // not protected
    m.ImportMarkupProtected = true;
    // True means the line was dealt with as a picture line, although a missing picture adds
    // nothing to the output.
    EXPECT_TRUE(WriteImportedPicture(book, out, "<IMG src=missing.gif>"));
    EXPECT_EQ(out, "");
    // The picture goes to the book of the session handed.
    struct NumberedPictures : IHtml0Editing {
        const core::BookSession* handed = nullptr;
        std::string RelocateImgTagPicture(core::BookSession& session, const std::string& /*tag*/,
                                          int32_t& counter, const std::string& prefix) override {
            handed = &session;
            return "<IMG src=\"" + prefix + std::to_string(++counter) + ".png\">";
        }
    } pictures;
    core::UsingImplementer<IHtml0Editing> passed(Html0Editing(), pictures);
    // The text around the tag is dropped. The counter goes from 0 to 1 and, with the prefix handed
    // in, makes FcTxtImg_1.png.
    EXPECT_TRUE(WriteImportedPicture(book, out, "x <IMG src=a.gif> y"));
    EXPECT_EQ(out, "<DIV align=center><IMG src=\"FcTxtImg_1.png\"></DIV>\r\n");
    EXPECT_EQ(m.ImportPictureCounter, 1);
    EXPECT_EQ(pictures.handed, &book);
}

TEST_F(ImportProtectionTest, KeyboardLayout) {
    // FixedDate supplies no layout name, and the interface's own default counts as English.
    EXPECT_TRUE(IsEnglishKeyboardLayout());
    struct Layout : IHtml0Queries {
        std::string name;
        std::string KeyboardLayoutName() override { return name; }
    } layout;
    core::UsingImplementer<IHtml0Queries> passed(Html0Queries(), layout);
    layout.name = "00000809";
    EXPECT_FALSE(IsEnglishKeyboardLayout());
    layout.name = "00000409";
    EXPECT_TRUE(IsEnglishKeyboardLayout());
}

}  // namespace
}  // namespace bookdoc
