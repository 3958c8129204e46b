#pragma once
// The advanced body tests: the line writer's round widths, a book folder
// with a picture, and picture makers that copy the fixture picture and
// report the size they were asked for (or the own size of 200 x 100).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/Paths.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrsBody.h"
#include "lrf/LrsBodyHooks.h"
#include "lrf/tests/LineWriterFixture.h"
#include "textlib/HtmlTextState.h"

namespace lrftest {

// Picture makers that copy the picture and record where, and see every
// picture 200 x 100; no description page.
class CopiedPictures : public lrf::ILrsBodyParts {
  public:
    void AddFb2DescriptionPage(std::string&) override {}
    bool MakeLrfPicture(const std::string& source, float&, float&, const std::string& output,
                        float) override {
        Made.push_back(output);
        std::filesystem::copy_file(core::ToFsPath(source), core::ToFsPath(output),
                                   std::filesystem::copy_options::overwrite_existing);
        return true;
    }
    void GetPictureSize(const std::string&, float& w, float& h) override {
        w = 200;
        h = 100;
    }
    std::vector<std::string> Made;
};

class BodyTest : public LineWriterTest {
  protected:
    void SetUp() override {
        LineWriterTest::SetUp();
        namespace fs = std::filesystem;
        bookFolder_ = fs::path(folder_.Fs()) / "book";
        fs::create_directories(bookFolder_);
        fs::create_directories(core::ToFsPath(core::Globals().TmpOutFolder));
        fs::copy_file(Data("pic.png"), bookFolder_ / "pic.png");
        core::Session().BookFolder = core::FromFsPath(bookFolder_.string());
        auto& s = core::Settings();
        s.LrfPictures = 1;
        s.LrfDashes = "short";
        s.LrfMarginTB = 0;
        lrf::PrepareLrsLayout();
        lrf::LrsBodyParts().Use(&pictures_);
    }
    void TearDown() override {
        lrf::LrsBodyParts().Use(nullptr);
        core::Session().BookFolder.clear();
        LineWriterTest::TearDown();
    }
    static std::string Data(const std::string& name) {
        return std::string(FC_TEST_DATA) + "/" + name;
    }
    static std::string ReadData(const std::string& name) {
        std::ifstream in(Data(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The front page and the body of a book, as the advanced writer makes
    // them.
    std::string MakeBody(std::string book, std::string* front = nullptr) {
        std::string frontPage;
        lrf::PrepareAdvancedBookHtml(book, frontPage, "", request_);
        lrf::WriteAdvancedLrsBody(book, "", request_.PageHeaders);
        if (front) *front = frontPage;
        return book;
    }

    std::filesystem::path bookFolder_;
    CopiedPictures pictures_;
    std::vector<std::string>& made_ = pictures_.Made;
};

}  // namespace lrftest
