#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Services.h"
#include "fb2/tests/Fb2Fixture.h"
#include "platform/archive/ZipArchive.h"
#include "platform/winapi/FileSystem.h"
#include "platform/xml/XmlDocument.h"
#include "textlib/TextLibState.h"

namespace {

std::string FixturePath(const std::string& name) {
    return std::string(FC_TEST_DATA) + "/make/" + name;
}

// The binaries' Base64 text depends on the picture library's encoder; the
// golden files hold a stand-in.
std::string WithoutBinaryData(std::string text) {
    static const std::regex binary("(<binary [^>]*>)[A-Za-z0-9+/=]+(\r\n</binary>)");
    return std::regex_replace(text, binary, "$1BASE64$2");
}

class Fb2Make : public fb2test::Fb2BookFixture {
  protected:
    void SetUp() override {
        Fb2BookFixture::SetUp();
        core::SetMsgBoxHost(&box_);
        core::Clock().FixedNow = core::DateTime{2026, 5, 4, 10, 0, 0};
        textlib::TextLib().OwnDocumentCharset = "windows-1251";
        outFolder_ = program_ / "out";
        core::Settings().Fb2OutputFolder = outFolder_;
        core::CurrentBookFile() = core::JoinPath(bookFolder_, "book.htm");
        core::WriteWholeFile(core::CurrentBookFile(), core::ReadWholeFile(FixturePath("book.htm")));
        cover_ = AddPicture("cover.jpg", "JPEG");
        AddPicture("ship.png", "PNG");
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        core::ResetClock();
        core::ResetSettings();
        core::CurrentBookFile().clear();
        textlib::TextLib().OwnDocumentCharset = "windows-1251";
        Fb2BookFixture::TearDown();
    }
    // The prologue the window writes for the fixture book.
    std::string Description() {
        fb2::BookFacts facts;
        facts.Title = "The Sea Road";
        facts.Authors = {{"Ivan", "", "Petrov"}};
        facts.SeriesName = "Sea Tales";
        facts.SeriesNumber = "2";
        facts.LanguageCode = "en";
        facts.DefaultGenre = "adventure";
        facts.DateText = "04.05.2026";
        facts.DateValue = "2026-05-04";
        facts.DocumentId = "FC-0001";
        fb2::PageRequest page;
        page.Values = fb2::DescriptionFromBook(facts);
        fb2::PagePieces pieces = fb2::BuildFb2PagePieces(page);
        return fb2::Fb2MakeDescription(pieces, nullptr, fb2::DescriptionWriteRequestFor(cover_));
    }
    fb2::MakeBookRequest Request(const std::string& name = "sea road") {
        fb2::MakeBookRequest request;
        request.FileNameText = name;
        request.DescriptionText = Description();
        request.CoverPath = cover_;
        request.CoverImgTag = "<IMG src=\"cover.jpg\">";
        return request;
    }
    std::string Made(const std::string& name) {
        return core::ReadWholeFile(core::JoinPath(outFolder_, name));
    }
    core::ScriptedMsgBox box_;
    std::string outFolder_, cover_;
};

void ExpectCleanLayout(const std::string& text) {
    EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\r\n "), std::string::npos);
    EXPECT_EQ(text.find("  "), std::string::npos);
    for (size_t at = text.find("</binary>"); at != std::string::npos;
         at = text.find("</binary>", at + 1)) {
        EXPECT_EQ(text.compare(at - 2, 2, "\r\n"), 0);
        EXPECT_EQ(text.compare(at + 9, 2, "\r\n"), 0);
    }
}

TEST_F(Fb2Make, GoldenFiles) {
    const struct {
        const char* Golden;
        int Utf8;
        int NoLineEnds;
    } cases[] = {{"sea.cp1251.fb2", 0, 0}, {"sea.utf8.fb2", 1, 0}, {"sea.nolineends.fb2", 0, 1}};
    for (const auto& c : cases) {
        core::Settings().Fb2Utf8Output = static_cast<core::SettingsFlag>(c.Utf8);
        core::Settings().Fb2RemoveLineEnds = static_cast<core::SettingsFlag>(c.NoLineEnds);
        const fb2::MakeBookResult result = fb2::MakeFb2Book(Request());
        ASSERT_EQ(result.Outcome, fb2::MakeOutcome::Saved) << c.Golden;
        const std::string made = Made("sea road.fb2");
        if (std::getenv("FC_WRITE_GOLDEN"))
            core::WriteWholeFile(FixturePath(c.Golden), WithoutBinaryData(made));
        EXPECT_EQ(WithoutBinaryData(made), core::ReadWholeFile(FixturePath(c.Golden))) << c.Golden;
        ExpectCleanLayout(made);
        EXPECT_EQ(core::CountSubstring(made, "id=\"cover.jpg\"", true), 1) << c.Golden;
        EXPECT_TRUE(xml::ParseXmlDocument(made).Ok) << c.Golden;
    }
}

}  // namespace
