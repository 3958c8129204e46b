#include <gtest/gtest.h>

#include "textlib/RtfOutsideContent.h"

namespace textlib {
namespace {

// Fields that would make the suite read a file of another place go, with
// the text they last showed kept; the pictures among them are named.
TEST(RtfOutsideContent, FieldsThatIncludeAnotherPlaceGo) {
    struct Case {
        std::string rtf, out;
        std::vector<std::string> pictures;
    } cases[] = {
        {"{\\rtf1 a{\\field{\\*\\fldinst INCLUDEPICTURE \"file:///etc/os-release\" \\\\d}"
         "{\\fldrslt shown}}b}",
         "{\\rtf1 a{\\field{\\fldrslt shown}}b}",
         {"file:///etc/os-release"}},
        {"{\\rtf1{\\field{\\*\\fldinst {\\rtlch INCLUDEPICTURE} \"C:\\\\\\\\pics\\\\\\\\x.png\"}"
         "{\\fldrslt }}}",
         "{\\rtf1{\\field{\\fldrslt }}}",
         {"C:\\\\pics\\\\x.png"}},
        {"{\\rtf1{\\field{\\*\\fldinst INCLUDETEXT /etc/passwd}{\\fldrslt old text}}}",
         "{\\rtf1{\\field{\\fldrslt old text}}}",
         {}},
        {"{\\rtf1{\\field{\\*\\fldinst DDEAUTO excel \"book|sheet\"}{\\fldrslt 3}}}",
         "{\\rtf1{\\field{\\fldrslt 3}}}",
         {}},
        // The document's own picture and a link that is only followed when
        // clicked stay.
        {"{\\rtf1{\\field{\\*\\fldinst INCLUDEPICTURE \"pics/x.png\"}{\\fldrslt }}"
         "{\\field{\\*\\fldinst HYPERLINK \"http://host/\"}{\\fldrslt site}}}",
         "{\\rtf1{\\field{\\*\\fldinst INCLUDEPICTURE \"pics/x.png\"}{\\fldrslt }}"
         "{\\field{\\*\\fldinst HYPERLINK \"http://host/\"}{\\fldrslt site}}}",
         {}},
    };
    for (const Case& c : cases) {
        std::string rtf = c.rtf;
        EXPECT_EQ(RemoveOutsideFields(rtf), c.pictures) << c.rtf;
        EXPECT_EQ(rtf, c.out) << c.rtf;
    }
}

// PostScript and PDF pictures go (the suite would run a converter on them,
// or show a blank frame); pictures of other kinds stay.
TEST(RtfOutsideContent, PostScriptAndPdfPicturesGo) {
    std::string rtf =
        "{\\rtf1 a{\\pict\\pngblip\\picw1 89504e470d0a1a0a00}b"
        "{\\pict{\\*\\blipuid 0123}\\jpegblip 2521 50532d41646f6265}c"
        "{\\*\\shppict{\\pict\\emfblip 25 50 44 46 2d}}d"
        "{\\pict\\wmetafile8\\bin4 %!PS}e{\\pictscaled x}}";
    EXPECT_EQ(RemovePageDescriptionPictures(rtf), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(rtf,
              "{\\rtf1 a{\\pict\\pngblip\\picw1 89504e470d0a1a0a00}bc{\\*\\shppict}de"
              "{\\pictscaled x}}");
}

// The suite reads a picture group with blanks after its brace, and finds
// PostScript past blank bytes at the start of the data: those go too.
TEST(RtfOutsideContent, PostScriptAfterBlanksGoesToo) {
    struct Case {
        std::string rtf, out;
        std::vector<int> removed;
    } cases[] = {
        {"{\\rtf1 a{ \\pict\\pngblip 2521505300}b}", "{\\rtf1 ab}", {1}},
        {"{\\rtf1 a{\r\n\t\\pict\\jpegblip 2521505300}b}", "{\\rtf1 ab}", {1}},
        {"{\\rtf1 a{\\pict\\pngblip 0a2521505300}b}", "{\\rtf1 ab}", {1}},
        {"{\\rtf1 a{\\pict\\emfblip 0d0a20092550444600}b}", "{\\rtf1 ab}", {1}},
        {"{\\rtf1 a{\\pict\\wmetafile8\\bin5 \n%!PS}b}", "{\\rtf1 ab}", {1}},
        // A picture that is no PostScript stays, blanks or not.
        {"{\\rtf1 a{ \\pict\\pngblip 0a89504e47}b}",
         "{\\rtf1 a{ \\pict\\pngblip 0a89504e47}b}",
         {}},
        // Text that only starts like a picture is none.
        {"{\\rtf1 a{ \\pictscaled 2521}b}", "{\\rtf1 a{ \\pictscaled 2521}b}", {}},
    };
    for (const Case& c : cases) {
        std::string rtf = c.rtf;
        EXPECT_EQ(RemovePageDescriptionPictures(rtf), c.removed) << c.rtf;
        EXPECT_EQ(rtf, c.out) << c.rtf;
    }
}

// Every picture can go, whatever it holds; the text and the other groups stay.
TEST(RtfOutsideContent, AllPicturesGo) {
    std::string rtf =
        "{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\*\\shppict{ \\pict\\jpegblip ffd8}}"
        "{\\nonshppict{\\pict\\wmetafile8 0100}}c{\\pictscaled x}}";
    // The alternate for other readers goes too, with no number of its own.
    EXPECT_EQ(RemoveAllPictures(rtf), (std::vector<int>{1, 2}));
    EXPECT_EQ(rtf, "{\\rtf1 ab{\\*\\shppict}{\\nonshppict}c{\\pictscaled x}}");
}

// A picture whose data is of no kind the suite tells (it would refuse the
// whole document) goes with the PostScript ones; pictures of the kinds it
// reads, and of the kinds that have no signature, stay.
TEST(RtfOutsideContent, PicturesOfNoKnownKindGo) {
    const std::string kept =
        "{\\pict\\pngblip 89504e470d0a1a0a}{\\pict\\jpegblip ffd8ffe0}"
        "{\\pict\\wmetafile8 010009000003}{\\pict\\emfblip 01000000}"
        "{\\pict\\macpict 00ff1234}{\\pict\\dibitmap0 28000000}";
    std::string rtf = "{\\rtf1 " + kept +
                      "{\\pict\\pngblip 68656c6c6f20776f726c64}{\\pict\\jpegblip 00252150}"
                      "{\\pict\\pngblip 0a2521505300}x}";
    EXPECT_EQ(RemoveUnreadablePictures(rtf), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(rtf, "{\\rtf1 " + kept + "x}");
}

}  // namespace
}  // namespace textlib
