#include "mainwin/SaveBook.h"

#include <cctype>
#include <filesystem>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "mainwin/MainState.h"
#include "mainwin/MainwinMessages.h"
#include "platform/html/Dom.h"

namespace mainwin {
namespace {

char Up(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool StartsNoCase(const std::string& s, size_t pos, std::string_view pat) {
    if (pos + pat.size() > s.size()) return false;
    for (size_t i = 0; i < pat.size(); ++i)
        if (Up(s[pos + i]) != Up(pat[i])) return false;
    return true;
}

// The next position at or after `pos` where `pat` begins (case-insensitive
// unless exact); npos when none. Candidates are found by the first character.
size_t FindFrom(const std::string& s, size_t pos, std::string_view pat, bool exact) {
    if (exact) return s.find(pat, pos);
    const char first[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(pat[0]))),
                           Up(pat[0]), 0};
    while (true) {
        pos = first[0] == first[1] ? s.find(first[0], pos) : s.find_first_of(first, pos);
        if (pos == std::string::npos || StartsNoCase(s, pos, pat)) return pos;
        ++pos;
    }
}

// Every occurrence of `from` replaced, one pass.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to, bool exact) {
    if (from.empty()) return;
    size_t hit = FindFrom(s, 0, from, exact);
    if (hit == std::string::npos) return;
    std::string out;
    out.reserve(s.size());
    size_t done = 0;
    while (hit != std::string::npos) {
        out.append(s, done, hit - done);
        out += to;
        done = hit + from.size();
        hit = FindFrom(s, done, from, exact);
    }
    out.append(s, done, std::string::npos);
    s.swap(out);
}

// Deletes every "<prefix" ... ">" (the regular expression prefix[^>]*>, case
// ignored), one pass.
void DeleteTags(std::string& s, std::string_view prefix) {
    std::string out;
    out.reserve(s.size());
    size_t done = 0, hit = FindFrom(s, 0, prefix, false);
    while (hit != std::string::npos) {
        const size_t end = s.find('>', hit + prefix.size());
        if (end == std::string::npos) break;
        out.append(s, done, hit - done);
        done = end + 1;
        hit = FindFrom(s, done, prefix, false);
    }
    if (done == 0) return;
    out.append(s, done, std::string::npos);
    s.swap(out);
}

}  // namespace

SaveHooks& SaveHook() {
    static SaveHooks h;
    return h;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool SaveHookSlotsListed = core::ListSlotsAtStart(&SaveHook);
}  // namespace

std::string MakeHtmlBodyHeader(const std::string& backColor, const std::string& textColor,
                               const std::string& fontSize, const std::string& fontFamily,
                               bool noMetaTag, const std::string& weight,
                               const std::string& bottomMargin, const std::string& lineHeight,
                               const std::string& charset) {
    std::string h = "<HTML>";
    if (!noMetaTag && !charset.empty())
        h += "<META http-equiv=Content-Type content=\"text/html; charset=" + charset + "\">";
    h += "<BODY style=\"FONT-WEIGHT:" + weight + "; FONT-SIZE:" + fontSize +
         "; MARGIN-BOTTOM:" + bottomMargin + "; LINE-HEIGHT:" + lineHeight +
         "; FONT-FAMILY:" + fontFamily + "\" text=" + textColor + " bgColor=" + backColor + ">\r\n";
    return h;
}

void CollapseLineEnds(std::string& html) {
    std::string out;
    out.reserve(html.size());
    size_t done = 0;
    for (size_t i = html.find("\r\n"); i != std::string::npos; i = html.find("\r\n", i)) {
        out.append(html, done, i + 2 - done);
        i += 2;
        while (html.compare(i, 2, "\r\n") == 0) i += 2;
        done = i;
    }
    out.append(html, done, std::string::npos);
    html.swap(out);
}

std::string MakeSavedHtml0(std::string text, const SaveLook& look, bool reformatCompletely) {
    SaveHooks& h = SaveHook();
    ReplaceAll(text, "\x7f", "&nbsp;", true);
    h.ShortenPicturePaths(text);
    ReplaceAll(text, " \r\n", " ", true);
    ReplaceAll(text, "\r\n", "", true);
    h.FormatSavedHtmlLines(text);
    const size_t head = FindFrom(text, 0, "</HEAD>", false);
    if (head != std::string::npos) text.erase(0, head + 7);
    // The temporary bookmark anchor, in the engine's form and quoted.
    ReplaceAll(text, "<A id=()*^^^%^*></A>", "", false);
    ReplaceAll(text, "<A id=\"()*^^^%^*\"></A>", "", false);
    for (const char* p : {"<!DOCTYPE", "<PAGEWALKER", "<HTML", "</HTML", "<BODY"})
        DeleteTags(text, p);
    ReplaceAll(text, "</BODY>", "", false);
    DeleteTags(text, "<META");
    DeleteTags(text, "<BASEFONT");
    ReplaceAll(text, "</BASEFONT>", "", false);
    ReplaceAll(text, "style=\"COLOR: blue\" href=", "href=", true);
    ReplaceAll(text, "style=\"COLOR: brown\" href=", "href=", true);
    h.MakeFileLinksLocal(text);
    ReplaceAll(text, "<EM>", "<I>", true);
    ReplaceAll(text, "</EM>", "</I>", true);
    ReplaceAll(text, "<STRONG>", "<B>", true);
    ReplaceAll(text, "</STRONG>", "</B>", true);
    const std::string size = core::LowerAnsi(look.FontSize);
    text = MakeHtmlBodyHeader(look.BackColor, look.TextColor, size, look.FontFace,
                              look.Charset.empty(), core::LowerAnsi(look.FontWeight), "245px",
                              "normal", look.Charset) +
           text;
    if (reformatCompletely) {
        h.RemoveSignatureBlock(text);
        h.AppendSignatureBlock(text, true);
    }
    text += "\r\n</BODY></HTML>";
    h.AddLineEndsAtElements(text, false);
    CollapseLineEnds(text);
    return text;
}

namespace {
bool SaveSteps(const std::string& path, html::Document& doc);
}

bool SaveCurrentHTML(const std::string& path, html::Document& doc) {
    try {
        return SaveSteps(path, doc);
    } catch (...) {
        core::WriteErrorLog("cannot save file: " + path);
        return false;
    }
}

namespace {

bool SaveSteps(const std::string& path, html::Document& doc) {
    SaveHooks& h = SaveHook();
    MainWinState& m = MainWin();
    // Link colouring added for display is not saved.
    for (html::Element* a : doc.GetElementsByTagName("A"))
        if (a->HasAttribute("style")) a->RemoveAttribute("style");
    const std::string tmpPage = core::Globals().BookFileTmp.empty()
                                    ? core::JoinPath(core::Core().ProgramFolder, "BookFileTmp.htm")
                                    : core::Globals().BookFileTmp;
    core::FileOperation(core::FaDeleteFiles, tmpPage);
    h.ShowWaitWindow(Msg(MsgId::SaveCaption), Msg(MsgId::SaveWait));

    // The model serialises in the document's own code page, so the bytes
    // need no guessing of their encoding.
    std::string text = doc.DocumentElement() ? doc.DocumentElement()->OuterHtml() : std::string();
    core::PostLoad().StoreBookFontSettings();
    SaveLook look;
    look.FontFace = m.CurrentBook.EditorFontFace;
    look.FontSize = m.CurrentBook.EditorFontSize;
    look.FontWeight = m.CurrentBook.EditorFontWeight;
    look.TextColor = m.CurrentBook.EditorTextColor;
    look.BackColor = m.CurrentBook.EditorBackColor;
    if (doc.CodePage() != 1251) look.Charset = doc.Charset();
    const std::string out = MakeSavedHtml0(std::move(text), look, core::Settings().ReformatHTML);
    const bool ok = core::WriteWholeFile(path, out);
    if (!ok) core::WriteErrorLog("cannot save file: " + path);
    h.ShowWaitWindow("", "");
    if (core::IMainWindow* w = core::MainWindow()) w->SetBusyPointer(false);
    if (ok) core::Globals().BookSaved = true;
    std::error_code ec;
    std::filesystem::current_path(core::ToFsPath(core::Core().ProgramFolder), ec);
    return ok;
}

}  // namespace

}  // namespace mainwin
