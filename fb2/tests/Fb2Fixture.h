#pragma once
// A program folder, empty export state and the writer's cite-id slot bound,
// as the export finds them at its start.
#include <gtest/gtest.h>

#include "core/GlobalDefinitions.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"

namespace fb2test {

class Fb2Fixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The work folders of this program folder, not of an earlier test's.
        core::InitGlobalDefinitions();
        fb2::ResetFb2State();
        fb2::RegisterFb2Services();
        core::Settings().Fb2BookForLibrary = core::SettingsFlag{0};
    }
    void TearDown() override { fb2::ResetFb2State(); }
    void SetBookForLibrary(bool on) {
        core::Settings().Fb2BookForLibrary = static_cast<core::SettingsFlag>(on ? 1 : 0);
    }
    core::TempProgramFolder program_;
};

}  // namespace fb2test

#include <filesystem>
#include <string>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "platform/imaging/Imaging.h"
#include "textlib/HtmlTextState.h"

namespace fb2test {

// A book folder with pictures, as the picture finder looks for them.
class Fb2BookFixture : public Fb2Fixture {
  protected:
    void SetUp() override {
        Fb2Fixture::SetUp();
        bookFolder_ = program_ / "book";
        core::MakeDir(bookFolder_);
        core::Session().BookFolder = bookFolder_;
    }
    void TearDown() override {
        core::Session().BookFolder.clear();
        Fb2Fixture::TearDown();
    }
    // A small picture in the book folder; `format` "GIF", "PNG", "JPEG".
    std::string AddPicture(const std::string& name, const std::string& format) {
        imaging::Picture picture;
        picture.Create(40, 30, {10, 120, 200});
        const std::string path = core::JoinPath(bookFolder_, name);
        picture.Save(core::ToFsPath(path), format);
        return path;
    }
    // The schema the program folder holds, which every made file passes;
    // its file-system path.
    std::string PlaceProgramSchema() {
        const std::filesystem::path schemas =
            std::filesystem::path(core::ToFsPath(program_ / "Kyr Dozevi")) / "Schemas";
        std::filesystem::create_directories(schemas);
        for (const auto& file : std::filesystem::directory_iterator(FC_KYR_SCHEMAS))
            std::filesystem::copy_file(file.path(), schemas / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return (schemas / "VuviderBook.xsd").string();
    }
    std::string bookFolder_;
};

}  // namespace fb2test
