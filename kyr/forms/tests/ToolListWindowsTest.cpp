#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "kyr/forms/ToolListWindows.h"
#include "kyr/forms/tests/KyrFormsFixture.h"

namespace {

using ToolListWindows = kyrformstest::KyrStarted;

std::vector<std::string> Entries(wxListBox* list) {
    std::vector<std::string> e;
    for (unsigned i = 0; i < list->GetCount(); ++i) e.emplace_back(list->GetString(i).utf8_str());
    return e;
}

// The Book menu's "in-line tags": a typed tag added, three removed, "done"
// stores the list; the window is readable.
TEST_F(ToolListWindows, InLineTagsFromTheBookMenu) {
    kyr::Form1& form = StartWithBook();
    form.ClickMenuItem("uInLineTags");
    kyr::InLineTagsF* w = kyr::InLineTagsF::Instance();
    ASSERT_NE(w, nullptr);
    w->ClickDefault();
    EXPECT_EQ(w->InLineListL->GetCount(), 14u);
    w->ClickAdd();
    EXPECT_TRUE(w->AddTextT->IsShown());
    w->AddTextT->SetValue(" Em PHASIS ");
    w->ClickAdd();
    EXPECT_FALSE(w->AddTextT->IsShown());
    EXPECT_EQ(w->InLineListL->GetCount(), 14u);  // "<emphasis>" is there already
    w->ClickAdd();                               // shows the box empty
    w->AddTextT->SetValue("Poem");
    w->ClickAdd();
    EXPECT_EQ(w->InLineListL->GetCount(), 15u);
    for (int i : {0, 2, 4}) w->InLineListL->SetSelection(i);
    const std::vector<std::string> before = Entries(w->InLineListL);
    w->ClickRemove();
    std::vector<std::string> kept;
    for (size_t i = 0; i < before.size(); ++i)
        if (i != 0 && i != 2 && i != 4) kept.push_back(before[i]);
    EXPECT_EQ(Entries(w->InLineListL), kept);
    w->ClickDone();
    EXPECT_EQ(kyr::Kyr().InLineTags.size(), 12u);
    EXPECT_TRUE(core::FileExists(kyr::Kyr().InLineTagsFile));
}

// "show schemas list": the program's schema with its imports; a click on a
// found row goes to the viewer, a missing one opens nothing.
TEST_F(ToolListWindows, SchemaListFromTheBookMenu) {
    kyr::Form1& form = StartWithBook();
    std::vector<std::string> shown;
    kyr::SchemasF::Viewer() = [&shown](const std::string& file) { shown.push_back(file); };
    form.ClickMenuItem("uShowSchema");
    kyr::SchemasF* w = kyr::SchemasF::Instance();
    ASSERT_NE(w, nullptr);
    ASSERT_GE(w->Rows().size(), 1u);
    EXPECT_EQ(w->Rows()[0].Type, "main");
    EXPECT_EQ(w->Rows()[0].Status, "found");
    EXPECT_EQ(w->SchemasL->GetItemCount(), static_cast<int>(w->Rows().size()));
    w->ClickRow(0);
    EXPECT_EQ(shown, std::vector<std::string>{kyr::Kyr().Settings.SchemaPath});
    kyr::SchemasF::Viewer() = nullptr;
}

}  // namespace
