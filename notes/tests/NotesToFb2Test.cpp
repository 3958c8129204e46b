// A note made in the notes window and its link go into a VuviderBook file
// that the program's own schema accepts, on both roads of the export.
#include <gtest/gtest.h>

#include <string>

#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Services.h"
#include "fb2/Fb2State.h"
#include "notes/tests/NotesBook.h"
#include "platform/xml/XmlDom.h"

namespace {

// Runs one export from made-up book facts to the finished file and returns its bytes. The caller
// must have registered the export services, set the output folder and written bookFile beforehand.
// The outcome is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::string MadeWith(bool library, const std::string& bookFile) {
    core::Settings().Fb2BookForLibrary = static_cast<core::SettingsFlag>(library ? 1 : 0);
    fb2::BookFacts facts;
    facts.Title = "Notes";
    facts.Authors = {{"A", "", "B"}};
    facts.DefaultGenre = "adventure";
    fb2::PageRequest page;
    page.Values = fb2::DescriptionFromBook(facts);
    fb2::PagePieces pieces = fb2::BuildFb2PagePieces(page);
    fb2::MakeBookRequest request;
    // Each road makes a book of its own name: no question about replacing
    // the one before comes up.
    request.FileNameText = library ? "notes-library" : "notes";
    request.DescriptionText =
        fb2::Fb2MakeDescription(pieces, nullptr, fb2::DescriptionWriteRequestFor(""));
    // The request has no field set for the book, so the export learns its source from this global,
    // which must be in place before MakeFb2Book.
    core::CurrentBookFile() = bookFile;
    const fb2::MakeBookResult result = fb2::MakeFb2Book(request);
    EXPECT_EQ(result.Outcome, fb2::MakeOutcome::Saved) << result.Message;
    return core::ReadWholeFile(result.OutputPath);
}

TEST(NotesWindowEditing, ANoteAndItsLinkGoIntoAValidVuviderBook) {
    notestest::NotesBook book(
        "<DIV align=justify>Galbik - an old master of the guild.</DIV>"
        "<DIV align=justify>See the note about him.</DIV>");
    notes::NotesWindowModel m = book.Model();
    m.ChooseKind("all notes");
    // AddNote makes the new note the current row, and AddLinkToNote links to that row, so the two
    // steps cannot be swapped.
    book.SelectText("Galbik");
    m.AddNote();
    book.SelectText("the note");
    m.AddLinkToNote();
    // The name is generated, so it is read back from the row and used in the searches below.
    const std::string name = m.Notes.CurrentElement()->GetAttribute("name");
    ASSERT_EQ(name.rfind("uBmk_", 0), 0u) << book.Body();

    fb2::ResetFb2State();
    fb2::RegisterFb2Services();
    core::Settings().Fb2OutputFolder = book.programFolder / "out";
    const std::string bookFile = book.programFolder / "book.htm";
    // The export is given a path, so the note and link made in memory have to be written out
    // first.
    core::WriteWholeFile(bookFile, book.doc.DocumentElement()->OuterHtmlBlankBreaks());
    xml::SchemaCache schemas;
    ASSERT_TRUE(
        schemas.Add(fb2::VuviderBookNamespace, std::string(FC_KYR_SCHEMAS) + "/VuviderBook.xsd"));
    for (const bool library : {false, true}) {
        SCOPED_TRACE(library ? "library road" : "normal road");
        std::string made = MadeWith(library, bookFile);
        xml::XmlDomDocument document;
        // The schemas are attached before loading, so that LoadXml checks the text against them
        // and a breach shows up as a failed load with a reason.
        document.SetSchemas(&schemas);
        EXPECT_TRUE(document.LoadXml(made)) << document.GetParseError().Reason << "\n" << made;
        // Line breaks are removed only after the check, so that the file is validated as written
        // and the searches below cannot miss a match split over two lines.
        core::ReplaceAll(made, "\r\n", "");
        // The anchor names its paragraph, and the link points at it.
        EXPECT_NE(made.find("<p id=\"" + name + "\">Galbik - an old master"), std::string::npos)
            << made;
        EXPECT_NE(made.find("<a type=\"note\" l:href=\"#" + name + "\">the note</a>"),
                  std::string::npos)
            << made;
    }
    // The export state and the current book file are global and outlive the fixture, so they are
    // cleared for the tests that follow.
    fb2::ResetFb2State();
    core::CurrentBookFile().clear();
}

}  // namespace
