#pragma once
// The shared set-up of the word-processor pipeline tests: a program folder,
// the settings and shared values reset, recording stand-ins for the editing
// operations' routines, and helpers that write the processor's HTML.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "convert/WordPipelineHooks.h"
#include "convert/WordWorkText.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/SettingsStore.h"
#include "core/SpecialWords.h"
#include "core/TempProgramFolder.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"

namespace convert::testing {

// A literal in UTF-8 as the pipeline's single-byte text.
inline std::string A(const char* utf8) {
    return core::AnsiText(utf8);
}

// A tag in the pipeline's own markup, and a paragraph between its marks.
inline std::string M(const std::string& markup) {
    return "\x01" + markup + "\x02";
}
inline std::string Marked(const std::string& text) {
    return "\x03" + text + "\x04";
}

// The processor's HTML around a body, with its head (style rules in the
// processor's layout: selector line, then a tab and the brace).
inline std::string WordPage(const std::string& body, const std::string& styles = "",
                            const std::string& properties = "") {
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n"
           "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
           "<title></title>\r\n<!--[if gte mso 9]><xml>\r\n <o:DocumentProperties>\r\n" +
           properties +
           " </o:DocumentProperties>\r\n</xml><![endif]-->\r\n<style>\r\n<!--\r\n"
           " /* Style Definitions */\r\n p.MsoNormal, li.MsoNormal, div.MsoNormal\r\n"
           "\t{margin:0cm;\r\n\tfont-size:12.0pt;}\r\n" +
           styles +
           "-->\r\n</style>\r\n</head>\r\n\r\n<body lang=RU>\r\n\r\n<div class=Section1>\r\n\r\n" +
           body + "\r\n</div>\r\n\r\n</body>\r\n\r\n</html>\r\n";
}

// Pictures keep their address, under the program's tag name; table rows
// become one marked paragraph; both are recorded. A test may drop every
// picture, or watch the linked-ids pass (left without its routine otherwise).
class RecordingEditing : public IWordPipelineEditing {
  public:
    std::vector<std::string> relocated;
    std::vector<std::string> tableRows;
    bool dropPictures = false;
    std::function<void(std::string&, const std::string&, bool, bool)> anchors;

    std::string RelocateWordPicture(const std::string& tag, int32_t& counter, bool) override {
        if (dropPictures) return "";
        relocated.push_back(tag);
        ++counter;
        const size_t src = tag.find("src=");
        std::string address = tag.substr(src + 4);
        address = address.substr(0, address.find_first_of(" >"));
        return "IMG src=" + address;
    }
    void TableRowsToEscapedParagraphs(std::string& table) override {
        tableRows.push_back(table);
        table = "&lt;DIV align=justify&gt;rows&lt;/DIV&gt;";
    }
    // The span rules of the fixtures: "span.Name" on the line before the brace.
    void FindCssClassesWithProperty(const std::string& css, const std::string& property,
                                    std::vector<std::string>& names, bool, bool,
                                    const std::vector<std::string>&) override {
        names.assign(1, "");
        size_t at = 0;
        while ((at = css.find(property, at)) != std::string::npos) {
            const size_t span = css.rfind("span.", at);
            const size_t end = css.find_first_of("\r\n,", span);
            names.push_back(css.substr(span + 5, end - span - 5));
            at += property.size();
        }
    }
    void ConvertLinkedIdsToAnchors(std::string& html, const std::string& tag, bool quiet,
                                   bool exact) override {
        if (anchors) return anchors(html, tag, quiet, exact);
        IWordPipelineEditing::ConvertLinkedIdsToAnchors(html, tag, quiet, exact);
    }
};

class WordTest : public ::testing::Test {
  protected:
    core::TempProgramFolder dir;
    RecordingEditing editing;
    std::vector<std::string>& relocated = editing.relocated;
    std::vector<std::string>& tableRows = editing.tableRows;

    void SetUp() override {
        core::InitGlobalDefinitions();
        core::ResetSettings();
        core::SetRecordDefaults(core::Settings(), core::Globals());
        core::ResetKeyWords();
        textlib::ResetHtmlText();
        textlib::BookLanguage() = "auto";
        ResetWordPipeline();
        WordPipelineEditing().Use(&editing);
    }
    void TearDown() override { WordPipelineEditing().Use(nullptr); }
};

}  // namespace convert::testing
