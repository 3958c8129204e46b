/*
 * Checks the inline tag list and the schema listing against files in a work folder. Typed text
 * passes through the tag rules into an in-memory list, a save carries that list into the shared
 * state and the tag file, and the schema test writes small .xsd files and reads back the rows
 * collected from them. The base SetUp runs before Define().
 */
#include <gtest/gtest.h>

#include "core/FileOperations.h"
#include "kyr/ToolLists.h"
#include "kyr/tests/KyrFixture.h"
#include "kyr/tests/MemoryLists.h"

namespace {

using kyrtest::MemoryList;
using kyrtest::MemoryTextBox;

class ToolLists : public kyrtest::KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
    }
};

TEST_F(ToolLists, TypedInlineTags) {
    struct Case {
        std::string Typed, Entry;
    };
    const Case cases[] = {
        {" Em PHASIS ", "<emphasis>"}, {"</Sub>", "</sub>"}, {" < > ", ""}, {"", ""}};
    // Blanks go even from inside the word, letters become lower case and missing brackets are
    // added, while a leading slash stays: " Em PHASIS " gives "<emphasis>". Brackets with only a
    // blank between them give an empty entry.
    for (const Case& c : cases) EXPECT_EQ(kyr::InlineTagOfTypedText(c.Typed), c.Entry) << c.Typed;
    MemoryList list;
    list.Add("<EMPHASIS>");
    MemoryTextBox box;
    box.Value = "emphasis";
    // The duplicate check minds case, so "<EMPHASIS>" does not keep "<emphasis>" out; the same
    // spelling a second time is not added.
    kyr::AddInlineTagFromTextBox(list, box);
    EXPECT_TRUE(box.Hidden);
    EXPECT_EQ(list.Entries, (std::vector<std::string>{"<EMPHASIS>", "<emphasis>"}));
    box.Value = "<emphasis>";
    kyr::AddInlineTagFromTextBox(list, box);
    EXPECT_EQ(list.Entries.size(), 2u);
    box.Value = " <> ";
    kyr::AddInlineTagFromTextBox(list, box);
    EXPECT_EQ(list.Entries.size(), 2u);
}

TEST_F(ToolLists, DoneAndDefault) {
    const kyr::KyrState& k = kyr::Kyr();
    MemoryList list;
    kyr::RestoreDefaultInlineTags(list);
    EXPECT_EQ(k.InLineTags, kyr::DefaultInlineTags());
    EXPECT_EQ(list.Entries.size(), 14u);
    kyr::LoadInLineTags();
    EXPECT_EQ(k.InLineTags, kyr::DefaultInlineTags());
    // "done" with an empty list deletes the file.
    list.Clear();
    kyr::SaveInlineTagList(list);
    EXPECT_TRUE(k.InLineTags.empty());
    EXPECT_FALSE(core::FileExists(k.InLineTagsFile));
    list.Add("<b>");
    list.Add(" <i> ");
    kyr::SaveInlineTagList(list);
    EXPECT_EQ(k.InLineTags, (std::vector<std::string>{"<b>", "<i>"}));
    EXPECT_EQ(core::ReadWholeFile(k.InLineTagsFile), "<b>\r\n<i>\r\n");
}

TEST_F(ToolLists, SchemaSet) {
    const std::string dir = folder.Path() + "\\";
    EXPECT_EQ(kyr::CollectSchemaSet(dir + "none.xsd"),
              (std::vector<kyr::SchemaRow>{{dir + "none.xsd", "main", "not found", ""}}));
    std::string main =
        "<xs:schema>\n<xs:import namespace=\"a\" schemaLocation=\"a.xsd\"/>\n"
        "<XS:IMPORT namespace=\"b\" schemaLocation=\"b.xsd\"></xs:import>\n"
        "<xs:import namespace=\"c\" schemaLocation=\"..\\other\\c.xsd\"/>\n";
    core::WriteWholeFile(dir + "a.xsd", "<xs:schema/>");
    core::WriteWholeFile(dir + "b.xsd", "<xs:schema/>");
    core::WriteWholeFile(dir + "main.xsd", main + "</xs:schema>");
    // The main file takes row 0 and its imports follow in file order, the upper-case tag included.
    // c.xsd was not written, so its row reads "not found" and has no date.
    const auto rows = kyr::CollectSchemaSet(dir + "main.xsd");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Type, "main");
    EXPECT_EQ(rows[1].Path, dir + "a.xsd");
    EXPECT_EQ(rows[1].Type, "complimentary");
    EXPECT_EQ(rows[2].Status, "found");
    EXPECT_EQ(rows[3].Status, "not found");
    EXPECT_EQ(rows[3].Date, "");
    EXPECT_FALSE(rows[1].Date.empty());
    // More than 20 imports list 20.
    std::string many = "<xs:schema>";
    for (int i = 0; i < 25; ++i)
        many += "<xs:import schemaLocation=\"s" + std::to_string(i) + ".xsd\"/>";
    core::WriteWholeFile(dir + "many.xsd", many + "</xs:schema>");
    // 20 of the 25 imports plus the row of the main file.
    EXPECT_EQ(kyr::CollectSchemaSet(dir + "many.xsd").size(), 21u);
}

}  // namespace
