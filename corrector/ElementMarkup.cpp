#include "corrector/ElementMarkup.h"

#include <vector>

#include "core/SettingsStore.h"

namespace corrector {

namespace {

bool Holds(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

struct TypeMarkup {
    const char* Test;
    std::string Open, Close;
};

std::vector<TypeMarkup> TypeMarkups() {
    const core::SettingsState& s = core::Settings();
    auto colour = [](const std::string& c) { return "<FONT color=" + c + ">"; };
    return {
        {"<SPAN id=title", "<SPAN id=title><DIV align=center>" + colour(s.TitleColor) + "<B>",
         "</B></FONT></DIV></SPAN>"},
        {"<SPAN id=subtitle",
         "<SPAN id=subtitle><DIV align=center>" + colour(s.SubtitleColor) + "<B>",
         "</B></FONT></DIV></SPAN>"},
        {"<SPAN id=epigraph", "<SPAN id=epigraph><I>" + colour(s.EpigraphColor),
         "</FONT></I></SPAN>"},
        {"<SPAN id=cite", "<SPAN id=cite>" + colour(s.CiteColor), "</FONT></SPAN>"},
        {"<SPAN id=verse", "<SPAN id=verse><I>" + colour(s.VerseColor), "</FONT></I></SPAN>"},
        {"<SPAN id=txtaut", "<SPAN id=txtaut>" + colour(s.TextAuthorColor), "</FONT></SPAN>"},
        {"<SPAN id=FCSIGN", "<SPAN id=FCSIGN><DIV align=center>", "</DIV></SPAN>"},
        {"<DIV align=center", "<DIV align=center>", "</DIV>"},
    };
}

}  // namespace

void GetElementMarkup(const std::string& elementHtml, std::string& openMarkup,
                      std::string& closeMarkup) {
    const core::SettingsState& s = core::Settings();
    if (Holds(elementHtml, "<H2")) {
        const bool author = Holds(elementHtml, "id=BookAuthor");
        openMarkup =
            std::string("<H2 id=") + (author ? "BookAuthor" : "BookTitle") +
            " align=center><FONT color=" + (author ? s.BookAuthorColor : s.BookTitleColor) + "><B>";
        closeMarkup = "</B></FONT></H2>";
        return;
    }
    for (const TypeMarkup& t : TypeMarkups()) {
        if (!Holds(elementHtml, t.Test)) continue;
        openMarkup = t.Open;
        closeMarkup = t.Close;
        return;
    }
    openMarkup = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;";
    closeMarkup = "</DIV>";
}

}  // namespace corrector
