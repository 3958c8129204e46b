#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/ScriptedMsgBox.h"
#include "core/SettingsStore.h"
#include "core/TempProgramFolder.h"
#include "importers/EncodingChooser.h"
#include "importers/ImportersHooks.h"

namespace importers {
namespace {

TEST(EncodingChooserTest, NamesAndCharsetsAreLookedUpWithoutCase) {
    ASSERT_EQ(EncodingTable().size(), 13u);
    EXPECT_EQ(GetEncodingNameFromCharset("KOI8-R"), "Cyrillic (KOI8-R)");
    EXPECT_EQ(GetEncodingNameFromCharset("IBM852"), "Central Europian (DOS)");
    EXPECT_EQ(GetEncodingCharsetFromName("cyrillic (windows)"), "windows-1251");
    EXPECT_EQ(GetEncodingCharsetFromName("Baltic (ISO)"), "iso-8859-4");
    EXPECT_EQ(GetEncodingNameFromCharset("x-unknown"), "");
    EXPECT_EQ(GetEncodingCharsetFromName("Klingon"), "");
}

// Up to 4000 bytes the whole file with its links; a longer file loses its
// links and is cut at the first "<DIV " after its first 4000 bytes. The
// file's meta tag gives way to the chosen charset's.
TEST(EncodingChooserTest, PreviewShowsTheStartOfTheFileInTheCharset) {
    const std::string meta = "<meta content=\"text/html; charset=windows-1251\">";
    const std::string head = "<HTML>" + meta + "<BODY><DIV><A href=#x>link</A></DIV>";
    const std::string tail = "</BODY></HTML>";
    const auto filler = [&](size_t bytes) {
        return std::string(bytes - head.size() - tail.size(), 'x');
    };
    const std::string tag = CharsetMetaTag("koi8-r");
    EXPECT_EQ(tag, "<meta content=\"text/html; charset=koi8-r\" http-equiv=\"Content-Type\">");
    const std::string shown = tag + "<HTML><BODY><DIV><A href=#x>link</A></DIV>";
    const std::string unlinked = tag + "<HTML><BODY><DIV> link </DIV>";
    EXPECT_EQ(EncodingPreviewText(head + filler(4000) + tail, "koi8-r"),
              shown + filler(4000) + tail);
    EXPECT_EQ(EncodingPreviewText(head + filler(4001) + tail, "koi8-r"),
              unlinked + filler(4001) + tail);
    const std::string after = "<div class=a>rest</div>";
    EXPECT_EQ(EncodingPreviewText(head + filler(5000) + after + tail, "koi8-r"),
              unlinked + filler(5000));
}

TEST(EncodingChooserTest, AcceptedCharsetReplacesOrAddsTheMetaTag) {
    const std::string tag = CharsetMetaTag("koi8-r");
    const std::string old =
        "<meta content=\"text/html; charset=windows-1251\" http-equiv=Content-Type>";
    struct Case {
        const char* Name;
        std::string Text;
        std::optional<std::string> Expected;
    } cases[] = {
        {"the declared charset again", "<HTML>" + CharsetMetaTag("KOI8-R") + "<BODY>",
         std::nullopt},
        {"two identical tags", "<HTML>" + old + "<BODY>" + old, "<HTML>" + tag + "<BODY>" + tag},
        {"an html tag", "<html lang=ru><BODY>", "<html lang=ru>" + tag + "<BODY>"},
        {"neither", "<BODY>text", "<HTML>\r\n" + tag + "<BODY>text"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextWithCharset(c.Text, "koi8-r"), c.Expected) << c.Name;
}

// A KOI8-R text read in the working page got the import's ellipses and
// guillemets in that page; once the person gives it its page they stay what
// they were (KOI8-R reads their bytes as box corners), in the preview too.
// A page that reads the bytes as letters keeps them as they are.
TEST(EncodingChooserTest, TheImportsEllipsesAndGuillemetsKeepTheirLookInTheChosenPage) {
    const std::string meta = "<meta content=\"text/html; charset=windows-1251\">";
    const std::string body = "<BODY><DIV>\xCD\xD5 \x85 \xAB\xCF\xC7\xCF\xD2\xBB</DIV>";
    const std::string kept = "<BODY><DIV>\xCD\xD5 &#8230; &#171;\xCF\xC7\xCF\xD2&#187;</DIV>";
    EXPECT_EQ(TextWithCharset("<HTML>" + meta + body, "koi8-r"),
              "<HTML>" + CharsetMetaTag("koi8-r") + kept);
    EXPECT_EQ(EncodingPreviewText("<HTML>" + meta + body, "koi8-r"),
              CharsetMetaTag("koi8-r") + "<HTML>" + kept);
    // ISO 8859-5 reads 0xAB and 0xBB as letters, the ellipsis's byte as a control.
    EXPECT_EQ(TextWithCharset("<HTML>" + meta + body, "iso-8859-5"),
              "<HTML>" + CharsetMetaTag("iso-8859-5") +
                  "<BODY><DIV>\xCD\xD5 &#8230; \xAB\xCF\xC7\xCF\xD2\xBB</DIV>");
    EXPECT_EQ(TextWithCharset("<HTML>" + meta + body, "cp866"),
              "<HTML>" + CharsetMetaTag("cp866") + body);
}

// Unsaved edits bring the save question: closing it changes nothing, "no"
// goes on without saving, "yes" saves first; the file is then rewritten and
// loaded again.
// The view's reload, recorded.
class ReloadRecord : public IBookReload {
  public:
    std::vector<std::string> reloaded;
    void ReloadBookFile(const std::string& path) override { reloaded.push_back(path); }
};

TEST(EncodingChooserTest, AcceptAsksAboutUnsavedEditsThenRewritesAndReloads) {
    core::TempProgramFolder folder;
    core::ResetSettings();
    core::Settings().NotSaved = true;  // the question is asked
    core::ScriptedMsgBox boxes;
    core::SetMsgBoxHost(&boxes);
    const std::string book = "<HTML><BODY>text</BODY></HTML>";
    const std::string path = folder / "book.html0";
    core::CurrentBookFile() = path;
    std::vector<std::string> saved;
    ReloadRecord reload;
    core::UsingImplementer<IBookReload> reloading(BookReload(), reload);
    std::vector<std::string>& reloaded = reload.reloaded;
    core::Misc().SaveCurrentHTML = [&](const std::string& p) {
        saved.push_back(p);
        core::WriteWholeFile(p, "<HTML><BODY>edited</BODY></HTML>");
    };
    struct Case {
        const char* Answer;
        EncodingApply Result;
        const char* Body;
    } cases[] = {
        {"", EncodingApply::Cancelled, "text"},
        {"no", EncodingApply::Applied, "text"},
        {"yes", EncodingApply::Applied, "edited"},
    };
    for (const Case& c : cases) {
        core::WriteWholeFile(path, book);
        core::Session().BookSaved = false;
        reloaded.clear();
        saved.clear();
        boxes.DefaultAnswer = c.Answer;
        EXPECT_EQ(ApplyChosenEncoding(core::Session(), "koi8-r"), c.Result) << c.Answer;
        const bool applied = c.Result == EncodingApply::Applied;
        const std::string expected =
            applied ? "<HTML>" + CharsetMetaTag("koi8-r") + "<BODY>" + c.Body + "</BODY></HTML>"
                    : book;
        EXPECT_EQ(core::ReadWholeFile(path), expected) << c.Answer;
        // The book's file is read again, in the new code page.
        EXPECT_EQ(reloaded, applied ? std::vector<std::string>{path} : std::vector<std::string>{})
            << c.Answer;
        EXPECT_EQ(core::Session().BookSaved, applied) << c.Answer;
        EXPECT_EQ(saved.size(), std::string(c.Answer) == "yes" ? 1u : 0u) << c.Answer;
    }
    EXPECT_EQ(boxes.Messages.size(), 3u);
    // Saved and asking for the declared charset: no question, no reload.
    core::Session().BookSaved = false;
    EXPECT_EQ(ApplyChosenEncoding(core::Session(), "KOI8-R"), EncodingApply::Unchanged);
    EXPECT_EQ(boxes.Messages.size(), 3u);
    core::Misc().SaveCurrentHTML.Clear();
    core::SetMsgBoxHost(nullptr);
}

}  // namespace
}  // namespace importers
