/*
 * Puts the process-wide state that html0 code reads into a known condition before and after a
 * test, and reads the test data folder, including the comparison with golden files.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bookdoc/Html0Dialect.h"
#include "bookdoc/ImportProtection.h"
#include "bookdoc/LiveDocument.h"
#include "bookdoc/tests/BookdocFixture.h"
#include "core/FileOperations.h"
#include "core/SettingsStore.h"
#include "textlib/HtmlTextState.h"

namespace bookdoc::fixture {

// Fresh settings, editor display and html0 services, with a fixed date.
class Html0Test : public BookdocTest {
  protected:
    // Runs before a derived SetUp, so settings made there survive. The destructor repeats it to
    // leave nothing behind for the next test.
    Html0Test() { ResetAll(); }
    ~Html0Test() override { ResetAll(); }

    struct FixedDate : IHtml0Queries {
        std::string ShortDate() override { return "16.12.2026"; }
    };
    static void ResetAll() {
        core::ResetSettings();
        ResetEditorDisplay();
        Html0Editing().Use(nullptr);
        ResetImportMarkup();
        ResetLiveDocHooks();
        textlib::ResetHtmlText();
        // Static because the address handed over below must stay valid after this fixture is gone.
        static FixedDate date;
        Html0Queries().Use(&date);
    }

    static std::string DataPath(const std::string& name) {
        return std::string(FC_TEST_DATA) + "/html0/" + name;
    }
    static std::string ReadData(const std::string& name) {
        return core::ReadWholeFile(core::FromFsPath(DataPath(name)));
    }
    // Compares with the golden file; FC_UPDATE_GOLDEN=1 writes it instead.
    static void ExpectGolden(const std::string& name, const std::string& actual) {
        if (std::getenv("FC_UPDATE_GOLDEN")) {
            ASSERT_TRUE(core::WriteWholeFile(core::FromFsPath(DataPath(name)), actual)) << name;
            return;
        }
        const std::string expected = ReadData(name);
        // An empty read counts as a missing file, so an empty text cannot serve as a golden. A
        // failed assert leaves this helper, not the calling test.
        ASSERT_FALSE(expected.empty()) << "missing golden file " << name;
        EXPECT_EQ(expected, actual) << "golden file " << name;
    }
};

}  // namespace bookdoc::fixture
