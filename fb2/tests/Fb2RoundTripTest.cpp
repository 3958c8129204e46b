// A VuviderBook file from another maker read in and written out again: the
// file the export makes is well-formed, the program's own schema accepts it,
// its words are the source's words and its structure is the source's.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "bookdoc/CoverFrame.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MiscFunctions.h"
#include "core/MsgBox.h"
#include "core/PassedIn.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/EditopsHooks.h"
#include "editops/Transforms.h"
#include "fb2/Fb2DescriptionImport.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "fb2/Fb2Make.h"
#include "fb2/Fb2Options.h"
#include "fb2/Fb2State.h"
#include "fb2/tests/Fb2Fixture.h"
#include "fb2/tests/Fb2Outline.h"
#include "importers/Fb2Import.h"
#include "importers/ImportersHooks.h"
#include "importers/tests/BookWords.h"
#include "platform/html/Dom.h"
#include "platform/winapi/CodePages.h"
#include "platform/xml/XmlDom.h"
#include "textlib/BookMarkupGate.h"
#include "textlib/TextLibState.h"

namespace {

// The notes bodies are cut out as the program's editing operations cut them.
class NotesCutter : public importers::IImportTextEditing {
  public:
    std::string ExtractFb2NotesBlock(std::string& fb2) override {
        return editops::ExtractFb2NotesBlock(fb2);
    }
};

using fb2test::AnnotationWords;
using fb2test::Bodies;
using fb2test::BodyWords;
using fb2test::LinksWithoutTarget;
using fb2test::OneLine;
using fb2test::Outline;
using fb2test::Utf8Of;
using importers::testing::Joined;

// The first fault the program's own schema finds, "" when it finds none.
std::string SchemaFault(const std::string& fb2) {
    return fb2test::SchemaFault(fb2, std::string(FC_KYR_SCHEMAS) + "/VuviderBook.xsd");
}

// The words of the sections of every body (the main body's title, made from
// the book's headings, and the export's credit lines left out).
std::vector<std::string> SectionWords(const std::string& fb2) {
    std::string text = OneLine(fb2);
    text = std::regex_replace(text, std::regex("<binary[^>]*>[^<]*</binary>"), "");
    text = std::regex_replace(text, std::regex("<description>.*</description>"), "");
    text = std::regex_replace(text, std::regex("<body>.*?<section"), "<section");
    text = std::regex_replace(
        text,
        std::regex("(<empty-line/>)?<subtitle>This file was created</subtitle>"
                   "<subtitle>with [^<]* program</subtitle>(<subtitle>[^<]*</subtitle>){2}"),
        "");
    return importers::testing::WordsOf(core::RegExpReplace(text, "<[^>]*>", " ", true));
}

// The book as the editor saves it: through the gate every opened book
// crosses, read into the document model and written back as the engine
// writes it.
std::string AsTheEditorSavesIt(std::string html0) {
    textlib::CleanBookMarkup(html0);
    html::Document document;
    document.Load(html0);
    return document.DocumentElement()->OuterHtmlBlankBreaks();
}

class Fb2RoundTrip : public fb2test::Fb2BookFixture {
  protected:
    void SetUp() override {
        Fb2BookFixture::SetUp();
        core::SetMsgBoxHost(&box_);
        textlib::TextLib().OwnDocumentCharset = "windows-1251";
        // The export checks what it makes against the program's schema.
        PlaceProgramSchema();
        outFolder_ = program_ / "out";
        core::Settings().Fb2OutputFolder = outFolder_;
        // The book file the import makes of "variants.fb2".
        core::CurrentBookFile() = core::JoinPath(bookFolder_, "variants.html0");
        source_ = core::ReadWholeFile(std::string(FC_IMPORT_TEST_DATA) + "/variants.fb2");
    }
    void TearDown() override {
        core::SetMsgBoxHost(nullptr);
        core::ResetSettings();
        core::CurrentBookFile().clear();
        Fb2BookFixture::TearDown();
    }
    // The html0 book that the import makes of the file.
    std::string Import(const std::string& fb2) {
        const std::string folder = program_ / "in";
        core::MakeDir(folder);
        const std::string path = core::JoinPath(folder, "variants.fb2");
        core::WriteWholeFile(path, fb2);
        NotesCutter notes;
        core::UsingImplementer<importers::IImportTextEditing> cutting(
            importers::ImportTextEditing(), notes);
        return core::ReadWholeFile(importers::ConvertFb2ToHtml0(core::Session(), path));
    }
    // The made file of the book, or "" with the outcome when none was saved.
    std::string Export(const std::string& html0, fb2::MakeOutcome& outcome) {
        core::WriteWholeFile(core::CurrentBookFile(), html0);
        fb2::BookFacts facts;
        facts.Title = core::AnsiText("Морская дорога");
        facts.Authors = {{core::AnsiText("Иван"), "", core::AnsiText("Петров")}};
        facts.LanguageCode = "ru";
        facts.DefaultGenre = "prose_classic";
        facts.DocumentId = "FC-1";
        // The description as the window fills it: from the one the book kept.
        fb2::FillRequest fill;
        fill.KeptDescriptionPath = fb2::KeptDescriptionPath(bookFolder_, core::CurrentBookFile());
        fill.Book = facts;
        fill.BookWorkFolder = bookFolder_;
        const fb2::FillResult filled = fb2::FillDescriptionFromBook(fill);
        fb2::PageRequest page;
        page.Values = filled.Loaded ? filled.Values : fb2::DescriptionFromBook(facts);
        fb2::PagePieces pieces = fb2::BuildFb2PagePieces(page);
        // The cover as the window takes it from the book.
        std::string coverTag;
        const std::string cover = bookdoc::CoverFromEditorFile(coverTag);
        fb2::MakeBookRequest request;
        request.FileNameText = "out";
        request.DescriptionText =
            fb2::Fb2MakeDescription(pieces, nullptr, fb2::DescriptionWriteRequestFor(cover));
        request.CoverPath = cover;
        request.CoverImgTag = coverTag;
        // Each case makes a book of its own: the one before goes first, so
        // that no question about replacing it comes up.
        if (!made_.empty()) std::filesystem::remove(core::ToFsPath(made_));
        const fb2::MakeBookResult result = fb2::MakeFb2Book(request);
        outcome = result.Outcome;
        made_ = result.OutputPath;
        return result.Outcome == fb2::MakeOutcome::Saved ? core::ReadWholeFile(result.OutputPath)
                                                         : "";
    }
    // The file and the files of two round trips after it: each opened,
    // saved as the editor saves it and made again.
    std::vector<std::string> TwoRoundTrips(std::string fb2) {
        std::vector<std::string> files{fb2};
        for (int trip = 1; trip <= 2; ++trip) {
            fb2::MakeOutcome outcome = fb2::MakeOutcome::WriteFailed;
            fb2 = Export(AsTheEditorSavesIt(Import(fb2)), outcome);
            EXPECT_EQ(outcome, fb2::MakeOutcome::Saved)
                << "round trip " << trip << ": "
                << (box_.Messages.empty() ? "" : box_.Messages.back());
            if (fb2.empty()) break;
            files.push_back(fb2);
        }
        return files;
    }
    std::string made_;
    core::ScriptedMsgBox box_;
    std::string outFolder_, source_;
};

TEST_F(Fb2RoundTrip, AnotherMakersBookGoesOutWholeAndValid) {
    const std::vector<std::string> sourceWords = SectionWords(source_);
    ASSERT_GT(sourceWords.size(), 50u);
    // What the file must hold, with its line ends removed; "~" stands where
    // the export may put empty lines between elements.
    const char* const shapes[] = {
        "<section><title><p>Введение</p></title>~<p>Первый абзац введения\\.</p>",
        // A part holding its chapters, the first right after the part's title.
        "<section><title><p>Часть первая</p></title><section><title><p>Глава "
        "<emphasis>первая</emphasis></p></title><epigraph><p>Дорога ведёт к морю\\.</p>"
        "<text-author>Старый поэт</text-author></epigraph>",
        "<p>Утро было холодным<a type=\"note\" l:href=\"#n_1\">\\[1\\]</a>\\.</p>",
        "<subtitle>Письмо</subtitle>",
        "<cite><subtitle>Приписка</subtitle>~<p>Дорогой друг, приезжай\\.</p>"
        "<text-author>Анна</text-author></cite>",
        "<poem><title><p>Песня моря</p></title><stanza><v>Ветер высок,</v><v>Море широко\\.</v>"
        "</stanza><stanza><v>Волна бежит\\.</v></stanza></poem>",
        "<p>Кто там\\?</p><p>Может, распечатать\\?</p><p>Нет, не надо\\.</p>",
        "<table><tr><th>Слово</th><th>Число</th></tr><tr><td>один</td><td>два</td></tr></table>",
        "<p>Смотри <a l:href=\"http://example\\.org/sea\">сайт моря</a> и дальше\\.</p>",
        // A subtitle right after a title, in strong type.
        "</section><section><title><p>Глава вторая</p><empty-line/><p>Вечер</p></title>~"
        "<subtitle>\\* \\* \\*</subtitle>~<p>Вечер пришёл\\.</p>~(<subtitle>[^<]*</subtitle>)*"
        "</section></section></body>",
        "<body name=\"notes\"><title><p>Примечания</p></title><section id=\"n_1\"><title>"
        "<p>1</p></title><p>Холод был сильный\\.</p></section></body>",
        "<binary content-type=\"image/jpeg\" id=\"cover\\.jpg\">",
    };
    std::vector<std::regex> patterns;
    for (const char* shape : shapes)
        patterns.emplace_back(core::ReplaceText(shape, "~", "(<empty-line/>)*"));
    // The book as the maker wrote it, and in KOI8-R and under the name
    // "utf8", on both roads, imported as it comes in and as the editor saves
    // it.
    const struct {
        const char* Source;
        bool Library, Edited;
    } cases[] = {{"utf-8", false, false}, {"utf-8", false, true},   {"utf-8", true, false},
                 {"utf-8", true, true},   {"koi8-r", false, false}, {"utf8", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Source) + (c.Library ? ", library road" : ", normal road") +
                     (c.Edited ? ", saved by the editor" : ", as imported"));
        std::string source = core::ReplaceText(source_, "encoding=\"utf-8\"",
                                               std::string("encoding=\"") + c.Source + "\"");
        if (std::string(c.Source) == "koi8-r") source = winapi::Utf8ToSingleByte(source, 20866);
        core::Settings().Fb2BookForLibrary = static_cast<core::SettingsFlag>(c.Library ? 1 : 0);
        const std::string html0 = Import(source);
        fb2::MakeOutcome outcome = fb2::MakeOutcome::WriteFailed;
        const std::string made = Export(c.Edited ? AsTheEditorSavesIt(html0) : html0, outcome);
        ASSERT_EQ(outcome, fb2::MakeOutcome::Saved)
            << (box_.Messages.empty() ? "" : box_.Messages.back());
        EXPECT_EQ(SchemaFault(made), "") << OneLine(made);
        const std::string line = OneLine(made);
        for (size_t i = 0; i < patterns.size(); ++i)
            EXPECT_TRUE(std::regex_search(line, patterns[i])) << shapes[i] << "\n"
                                                              << line.substr(line.find("<body>"));
        EXPECT_EQ(Joined(SectionWords(made)), Joined(sourceWords));
    }
    EXPECT_TRUE(box_.Messages.empty()) << box_.Messages.front();
}

// A book of every element of the format, opened and made again twice: each
// made file is one the schema accepts, with the source's words, elements and
// nesting (the body's own title, a poem's epigraph, stanza titles, text
// author and date, the table, code and strikethrough, a picture inside its
// paragraph, the notes and the comments bodies), the annotation in the
// description only and every link reaching its target.
TEST_F(Fb2RoundTrip, EveryElementSurvivesTwoRoundTrips) {
    for (const bool library : {false, true}) {
        SCOPED_TRACE(library ? "library road" : "normal road");
        core::Settings().Fb2BookForLibrary = static_cast<core::SettingsFlag>(library ? 1 : 0);
        const std::vector<std::string> files =
            TwoRoundTrips(core::ReadWholeFile(std::string(FC_TEST_DATA) + "/elements.fb2"));
        ASSERT_EQ(files.size(), 3u);
        const std::string outline = Outline(files[0]);
        const std::string words = Joined(BodyWords(files[0]));
        for (size_t trip = 1; trip < files.size(); ++trip) {
            SCOPED_TRACE("round trip " + std::to_string(trip));
            EXPECT_EQ(SchemaFault(files[trip]), "");
            EXPECT_EQ(Outline(files[trip]), outline);
            EXPECT_EQ(Joined(BodyWords(files[trip])), words);
            EXPECT_EQ(AnnotationWords(files[trip]), AnnotationWords(files[0]));
            EXPECT_EQ(LinksWithoutTarget(files[trip]), std::vector<std::string>{});
        }
        EXPECT_EQ(Bodies(files[2]), Bodies(files[1]));
    }
}

}  // namespace
