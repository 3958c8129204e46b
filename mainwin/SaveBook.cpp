#include "mainwin/SaveBook.h"

#include <filesystem>

#include "bookdoc/BookPages.h"
#include "bookdoc/FcFileMaker.h"
#include "bookdoc/OwnBookFile.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileExtension.h"
#include "core/FileOperations.h"
#include "core/Form1Functions.h"
#include "core/GlobalDefinitions.h"
#include "core/Instances.h"
#include "core/MainWindowHost.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/ServiceSlot.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "mainwin/LastBook.h"
#include "mainwin/MainState.h"
#include "mainwin/MainwinMessages.h"
#include "platform/html/Dom.h"
#include "platform/winapi/SafeWrite.h"
#include "textlib/HtmlLinks.h"

namespace mainwin {
namespace {

using core::ReplaceAll;

// Deletes every "<prefix" ... ">" (the regular expression prefix[^>]*>, case
// ignored), one pass.
void DeleteTags(std::string& s, std::string_view prefix) {
    std::string out;
    out.reserve(s.size());
    size_t done = 0, hit = core::FindNoCaseAscii(s, prefix);
    while (hit != std::string::npos) {
        const size_t end = s.find('>', hit + prefix.size());
        if (end == std::string::npos) break;
        out.append(s, done, hit - done);
        done = end + 1;
        hit = core::FindNoCaseAscii(s, prefix, done);
    }
    if (done == 0) return;
    out.append(s, done, std::string::npos);
    s.swap(out);
}

// Where the next preformatted passage starts at or after `from` (npos: none).
size_t PreformattedStart(const std::string& s, size_t from) {
    for (size_t at = core::FindNoCaseAscii(s, "<PRE", from); at != std::string::npos;
         at = core::FindNoCaseAscii(s, "<PRE", at + 4))
        if (at + 4 < s.size() && (s[at + 4] == '>' || s[at + 4] == ' ')) return at;
    return std::string::npos;
}

// The engine's own line ends go (a blank before one stays); inside a
// preformatted passage they are the passage's lines and stay.
void RemoveEngineLineEnds(std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t done = 0;
    while (done < text.size()) {
        const size_t pre = PreformattedStart(text, done);
        std::string flowing =
            text.substr(done, (pre == std::string::npos ? text.size() : pre) - done);
        ReplaceAll(flowing, " \r\n", " ");
        ReplaceAll(flowing, "\r\n", "");
        out += flowing;
        if (pre == std::string::npos) break;
        const size_t close = core::FindNoCaseAscii(text, "</PRE>", pre);
        const size_t stop = close == std::string::npos ? text.size() : close + 6;
        out.append(text, pre, stop - pre);
        done = stop;
    }
    text.swap(out);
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
    ReplaceAll(text, "\x7f", "&nbsp;");
    textlib::ShortenPicturePaths(core::Session(), text);
    RemoveEngineLineEnds(text);
    // The engine's emphasis tags take the book's names before the tidying, which
    // keeps a blank beside B and I only: "</EM> <STRONG>" must not join words.
    ReplaceAll(text, "<EM>", "<I>");
    ReplaceAll(text, "</EM>", "</I>");
    ReplaceAll(text, "<STRONG>", "<B>");
    ReplaceAll(text, "</STRONG>", "</B>");
    bookdoc::FormatSavedHtmlLines(text);
    const size_t head = core::FindNoCaseAscii(text, "</HEAD>");
    if (head != std::string::npos) text.erase(0, head + 7);
    // The temporary bookmark anchor, in the engine's form and quoted.
    ReplaceAll(text, "<A id=()*^^^%^*></A>", "", core::AsciiLowerTable());
    ReplaceAll(text, "<A id=\"()*^^^%^*\"></A>", "", core::AsciiLowerTable());
    for (const char* p : {"<!DOCTYPE", "<PAGEWALKER", "<HTML", "</HTML", "<BODY"})
        DeleteTags(text, p);
    ReplaceAll(text, "</BODY>", "", core::AsciiLowerTable());
    DeleteTags(text, "<META");
    DeleteTags(text, "<BASEFONT");
    ReplaceAll(text, "</BASEFONT>", "", core::AsciiLowerTable());
    ReplaceAll(text, "style=\"COLOR: blue\" href=", "href=");
    ReplaceAll(text, "style=\"COLOR: brown\" href=", "href=");
    textlib::MakeFileLinksLocal(text);
    const std::string size = core::LowerAnsi(look.FontSize);
    text = MakeHtmlBodyHeader(look.BackColor, look.TextColor, size, look.FontFace,
                              look.Charset.empty(), core::LowerAnsi(look.FontWeight), "245px",
                              "normal", look.Charset) +
           text;
    if (reformatCompletely) {
        bookdoc::RemoveSignatureBlock(text);
        bookdoc::AppendSignatureBlock(text, true);
    }
    text += "\r\n</BODY></HTML>";
    bookdoc::AddLineEndsAtElements(text, false);
    CollapseLineEnds(text);
    return text;
}

namespace {
bool SaveSteps(core::BookSession& book, const std::string& path, html::Document& doc);

// An own book file gets the saved book in its own form: its header fields,
// compression and picture blocks.
bool WriteOwnBookFile(core::BookSession& book, const std::string& input, std::string text) {
    bookdoc::FcHeaderFields fields;
    std::string head = core::ReadFileStart(input, 16);
    bookdoc::ReadFcFileHeader(input, false, head, fields);
    book.BookGenre = bookdoc::HeaderGenre(fields);
    const bool compressed = head.size() > 9 && head[9] == '1';
    const std::string work =
        core::JoinPath(core::InstanceWorkFolder(), "writeback" + core::RandomDigitString(8));
    if (!core::MakeDir(work)) return false;
    std::string blocks;
    bookdoc::PrepareFcBookText(text, blocks, core::Settings().FcFileParIndent, false, true, work);
    bool ok = false;
    if (compressed) {
        const std::string unc = core::JoinPath(work, "book.unc");
        ok = core::WriteWholeFile(unc, text) &&
             bookdoc::WriteCompressedFcFile(unc, input, blocks, fields);
    } else {
        ok = core::WriteWholeFile(input, bookdoc::MakeFcFileHeader(fields, false) + text + blocks);
    }
    core::FileOperation(core::FaDeleteFolderTree, work);
    return ok;
}

}  // namespace

namespace {

// A save's outcome in the status bar; the pointer and the page box stay.
void ShowSaveStatus(const std::string& text) {
    core::ShowStatusDone(text, false, false);
}

}  // namespace

void TellBookSaved(const std::string& file) {
    ShowSaveStatus(Msg(MsgId::SavedInBookFile) + core::Utf8Text(core::ShownPath(file)));
}

void TellBookNotSaved(const std::string& path, const std::string& kept) {
    core::WriteErrorLog("cannot save file: " + path);
    const bool full = winapi::IsDiskFullError(winapi::LastWriteFailure());
    const std::string reason = Msg(full ? MsgId::DiskFull : MsgId::FileNotWritable);
    std::string text = Msg(MsgId::BookNotSaved);
    ShowSaveStatus(text.substr(0, text.find("%1")) + reason);
    text.replace(text.find("%1"), 2, reason);
    text.replace(text.find("%2"), 2, Msg(full ? MsgId::DiskFullAdvice : MsgId::NotWritableAdvice));
    text += "\r\n" + core::Utf8Text(core::ShownPath(path));
    if (!kept.empty()) {
        std::string where = Msg(MsgId::EditKeptInWorkingFile);
        where.replace(where.find("%1"), 2, core::Utf8Text(core::ShownPath(kept)));
        text += "\r\n" + where;
    }
    core::MsgInfo(text);
}

bool KeepSavedBookInInputFile(core::BookSession& book, const std::string& workingPath,
                              const std::string& savedText) {
    const std::string& input = book.InputPath;
    // Every save's outcome takes the place of the last one's in the status
    // bar: a failure told there does not outlive the save that succeeds.
    auto tellSaved = [](const std::string& file) { TellBookSaved(file); };
    if (input.empty() || core::EqualsNoCase(input, workingPath)) {
        tellSaved(workingPath);
        return true;
    }
    const bool html0 = core::LowerExtension(input) == "html0";
    if (!html0 || !core::FileExists(input)) {
        // Imported books stay in the working file until they are saved as
        // something else: the next start finds them in the last-book copy,
        // and the status bar says where the book is now.
        KeepSavedBookForNextStart(book);
        book.EditsOnlyInWorkingFile = true;
        ShowSaveStatus(Msg(MsgId::SavedInWorkingFile) +
                       core::Utf8Text(core::ShownPath(workingPath)));
        return true;
    }
    winapi::ClearWriteFailure();
    const bool own = bookdoc::HasFcHeaderMarker(core::ReadFileStart(input, 16));
    const bool ok =
        own ? WriteOwnBookFile(book, input, savedText) : core::WriteWholeFile(input, savedText);
    if (ok)
        tellSaved(input);
    else
        TellBookNotSaved(input, workingPath);
    return ok;
}

bool SaveCurrentHTML(core::BookSession& book, const std::string& path, html::Document& doc) {
    try {
        return SaveSteps(book, path, doc);
    } catch (...) {
        core::WriteErrorLog("cannot save file: " + path);
        return false;
    }
}

namespace {

bool SaveSteps(core::BookSession& book, const std::string& path, html::Document& doc) {
    SaveHooks& h = SaveHook();
    // Link colouring added for display is not saved.
    for (html::Element* a : doc.GetElementsByTagName("A"))
        if (a->HasAttribute("style")) a->RemoveAttribute("style");
    const std::string tmpPage = core::Globals().BookFileTmp.empty()
                                    ? core::JoinPath(core::Core().ProgramFolder, "BookFileTmp.htm")
                                    : core::Globals().BookFileTmp;
    core::FileOperation(core::FaDeleteFiles, tmpPage);
    h.ShowWaitWindow(Msg(MsgId::SaveCaption), Msg(MsgId::SaveWait));

    // The model serialises in the document's own code page, so the bytes
    // need no guessing of their encoding. A line break inside text is the
    // blank it shows as: the line ends removed below are the engine's own.
    std::string text =
        doc.DocumentElement() ? doc.DocumentElement()->OuterHtmlBlankBreaks() : std::string();
    core::ReadingViewAfterLoad()->StoreBookFontSettings();
    SaveLook look;
    const core::ViewStyle& edit = core::Settings().EditStyle;
    look.FontFace = edit.FontFace;
    look.FontSize = edit.FontSize;
    look.FontWeight = edit.FontWeight;
    look.TextColor = edit.TextColor;
    look.BackColor = edit.BackColor;
    // A book file names its charset: a reader without it guesses.
    look.Charset = doc.Charset();
    const std::string out = MakeSavedHtml0(std::move(text), look, core::Settings().ReformatHTML);
    winapi::ClearWriteFailure();
    const bool ok = core::WriteWholeFile(path, out);
    h.ShowWaitWindow("", "");
    if (core::IMainWindow* w = core::MainWindow()) w->SetBusyPointer(false);
    if (!ok) TellBookNotSaved(path, "");
    // A book whose own file could not take the save stays unsaved: the
    // close asks again.
    if (ok) book.BookSaved = KeepSavedBookInInputFile(book, path, out);
    std::error_code ec;
    std::filesystem::current_path(core::ToFsPath(core::Core().ProgramFolder), ec);
    return ok;
}

}  // namespace

}  // namespace mainwin
