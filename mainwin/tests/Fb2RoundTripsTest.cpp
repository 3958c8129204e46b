// The corpus's books made into VuviderBook files, as a person makes them
// (the book opened, then "make book"), and each of those files taken through
// two round trips (opened, made again): every file passes the program's
// schema, and each round trip keeps the file's words and its elements in
// their order and nesting.
#include <filesystem>
#include <string>
#include <vector>

#include "Fb2TestBook.h"
#include "Fixture.h"
#include "apps/Foliocrafter/bindings/ServiceBindings.h"
#include "bookdoc/CoverFrame.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2Make.h"
#include "fb2/tests/Fb2Outline.h"

namespace mainwin::testing {
namespace {

namespace fs = std::filesystem;

class Fb2RoundTrips : public MainwinTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        MainwinTest::SetUp();
        core::InitGlobalDefinitions();
        BindSuiteServices();
        core::Settings().Fb2ZipFile = 0;
        core::Settings().Fb2OutputFolder = folder.Path();
        // The export checks what it makes against the program's schema.
        const fs::path schemas = fs::path(core::ToFsPath(folder / "Kyr Dozevi")) / "Schemas";
        fs::create_directories(schemas);
        for (const auto& file :
             fs::directory_iterator(fs::path(FC_PROGRAM_BUILD) / "Kyr Dozevi" / "Schemas"))
            fs::copy_file(file.path(), schemas / file.path().filename(),
                          fs::copy_options::overwrite_existing);
        schema_ = (schemas / "VuviderBook.xsd").string();
    }
    void TearDown() override {
        ResetImporters();
        core::CurrentBookFile().clear();
        MainwinTest::TearDown();
    }
    // The book opened as the main window opens it, and made into the file
    // `name`, its cover taken from the book as the window takes it; the
    // made file's text.
    std::string OpenAndMake(const std::string& path, const std::string& name) {
        std::string input = path;
        NoBookView view;
        core::BookOpening brought{input, core::OpeningMode::NewFile};
        Show_book(core::Session(), brought, view);
        std::string coverTag;
        const std::string cover = bookdoc::CoverFromEditorFile(coverTag);
        const fb2::MakeBookResult made =
            MakeFb2TestBook({"Round Trip", "FC-RT", name, cover, coverTag});
        EXPECT_EQ(made.Outcome, fb2::MakeOutcome::Saved) << made.Message;
        return made.Outcome == fb2::MakeOutcome::Saved ? core::ReadWholeFile(made.OutputPath) : "";
    }
    std::string schema_;
};

TEST_P(Fb2RoundTrips, TwoRoundTripsKeepTheBookWhole) {
    const fs::path book = fs::path(FC_CORPUS_DIR) / GetParam();
    if (!fs::exists(book)) GTEST_SKIP() << "the corpus of real books is not at " << FC_CORPUS_DIR;
    // Both roads of the export: the normal one and "book for library".
    for (const int library : {0, 1}) {
        SCOPED_TRACE(library ? "library road" : "normal road");
        core::Settings().Fb2BookForLibrary = static_cast<core::SettingsFlag>(library);
        const std::string road = std::to_string(library);
        std::vector<std::string> files{
            OpenAndMake(core::FromFsPath(book.string()), "corpus" + road)};
        ASSERT_FALSE(files[0].empty());
        for (int trip = 1; trip <= 2; ++trip) {
            const std::string previous =
                folder / ("trip" + road + std::to_string(trip - 1) + ".fb2");
            core::WriteWholeFile(previous, files.back());
            files.push_back(OpenAndMake(previous, "trip" + road + std::to_string(trip)));
            ASSERT_FALSE(files.back().empty()) << "round trip " << trip;
        }
        const std::string outline = fb2test::Outline(files[0]);
        const std::string words = fb2test::Joined(fb2test::BodyWords(files[0]));
        ASSERT_GT(words.size(), 1000u);
        for (size_t trip = 0; trip < files.size(); ++trip) {
            SCOPED_TRACE("round trip " + std::to_string(trip));
            EXPECT_EQ(fb2test::SchemaFault(files[trip], schema_), "");
            EXPECT_EQ(fb2test::Outline(files[trip]), outline);
            EXPECT_EQ(fb2test::Joined(fb2test::BodyWords(files[trip])), words);
            EXPECT_EQ(fb2test::LinksWithoutTarget(files[trip]), std::vector<std::string>{});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Fb2RoundTrips,
                         ::testing::Values("colonel.txt", "colonel.htm", "dickinson.txt",
                                           "dikanka.txt", "frankenstein.txt", "igrok.txt",
                                           "kapitan.txt", "katrine.txt", "katrine.htm",
                                           "kazaki.txt", "kto.txt", "marianela.txt", "ruslan.txt",
                                           "sestry.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace mainwin::testing
