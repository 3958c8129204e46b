/*
 * Rewrites the src of picture tags to the full path of the file it finds, looking in the work
 * folder with its subfolders and in the loaded book's folder. Both folders come from the session,
 * which SetUp points at a temporary tree, and the HTML is changed in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/StringHelpers.h"
#include "core/TempProgramFolder.h"
#include "editops/PictureSources.h"
#include "textlib/HtmlTextState.h"

using namespace editops;

namespace {

// A book's work folder with a picture two folders down, and the loaded
// book's folder with one picture of its own.
class PictureFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        // Parents stand before their subfolders, so a folder's parent is there when it is made.
        for (const char* folder : {"work", "work\\pics", "work\\pics\\deep", "loaded", "My Pics"})
            core::MakeDir(dir / folder);
        // The content is no real picture: the search goes by the file's name and place and does
        // not read it.
        for (const char* file : {"work\\pics\\deep\\b.jpg", "loaded\\c.png", "My Pics\\a.jpg"})
            core::WriteWholeFile(dir / file, "picture");
        core::Session().BookFolder = dir / "work";
        core::Session().LoadedFolder = dir / "loaded\\";
    }
    void TearDown() override { textlib::ResetHtmlText(); }
    // The program path as a file url: "/" and "%20" for blanks.
    std::string FileUrl(const std::string& path) {
        std::string url = "file://" + path;
        core::ReplaceAll(url, "\\", "/");
        core::ReplaceAll(url, " ", "%20");
        return url;
    }
    core::TempProgramFolder dir;
};

TEST_F(PictureFolders, SourcesBecomeThePathsOfTheirFiles) {
    struct Case {
        const char* name;
        std::string source, path;  // path "" : unchanged
    };
    // The loaded folder has no img subfolder, so img/c.png is found by its bare name; b.jpg is
    // found two folders down.
    const Case cases[] = {
        {"an existing file as written", dir / "My Pics\\a.jpg", ""},
        {"a file url with %20", FileUrl(dir / "My Pics\\a.jpg"), dir / "My Pics\\a.jpg"},
        {"a bare name below the work folder", "b.jpg", dir / "work\\pics\\deep\\b.jpg"},
        {"a relative path in the loaded book's folder", "img/c.png", dir / "loaded\\c.png"},
        {"found nowhere", "pics/none.gif", ""},
    };
    for (const Case& c : cases) {
        // The same names stand in the paragraph as plain text and must stay, which shows that only
        // the src is replaced.
        const std::string around = "<P>b.jpg img/c.png</P><IMG alt=x src=\"";
        std::string html = around + c.source + "\"><P>after</P>";
        MakePictureSourcesAbsolute(html);
        const std::string source = c.path.empty() ? c.source : c.path;
        EXPECT_EQ(html, around + source + "\"><P>after</P>") << c.name;
    }
}

TEST_F(PictureFolders, EveryPictureTagIsVisited) {
    // A source that is not found does not stop the search for the later tags. The last tag is in
    // lower case and is passed over.
    std::string html = "<IMG src=b.jpg><IMG src=nowhere.jpg><IMG src=c.png><img src=b.jpg>";
    MakePictureSourcesAbsolute(html);
    EXPECT_EQ(html, "<IMG src=" + (dir / "work\\pics\\deep\\b.jpg") +
                        "><IMG src=nowhere.jpg><IMG src=" + (dir / "loaded\\c.png") +
                        "><img src=b.jpg>");
}

}  // namespace
