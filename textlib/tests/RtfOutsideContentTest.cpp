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

}  // namespace
}  // namespace textlib
