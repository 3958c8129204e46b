#include "kyr/Validation.h"

#include <algorithm>

#include "core/FileOperations.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "kyr/CaretNodes.h"
#include "kyr/EditorPages.h"
#include "kyr/KyrMessages.h"
#include "kyr/KyrStart.h"
#include "kyr/KyrState.h"
#include "platform/html/TextRange.h"
#include "platform/xml/XmlDom.h"
#include "textlib/CodePageConversions.h"

namespace kyr {

namespace {

std::string EscapeForPattern(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

struct Outcome {
    std::string Message;
    int64_t Position = -1;
    std::string Note;
};

Outcome ParseBook(const std::string& ansiText, bool schemaMode) {
    xml::SchemaCache schemas;
    xml::XmlDomDocument document;
    document.SetAnyRootNamespace(true);
    if (schemaMode) {
        Kyr().Fb2NamespaceUri = VuviderBookNamespaceUri;
        // A schema that cannot be compiled leaves the namespace check.
        if (schemas.Add(Kyr().Fb2NamespaceUri, core::ToFsPath(Kyr().Settings.SchemaPath)))
            document.SetSchemas(&schemas);
    }
    std::string utf8 = ansiText;
    textlib::CodePageToUtf8(utf8, 1251);
    if (document.LoadXml(utf8)) return {"", -1, RootDifferenceNote(document.Root())};
    Outcome outcome{CleanValidationReason(document.GetParseError().Reason),
                    document.GetParseError().FilePos, RootDifferenceNote(document.Root())};
    // The parser names the line of an invalid element; the place of a genre
    // error is inside its end tag, just after "</", so that the value
    // before it can be selected.
    if (outcome.Message.find("'genre'") != std::string::npos && outcome.Position >= 0) {
        const size_t end = ansiText.find("</genre>", static_cast<size_t>(outcome.Position));
        if (end != std::string::npos) outcome.Position = static_cast<int64_t>(end) + 2;
    }
    return outcome;
}

// How many characters the view's line end between two nodes takes.
int64_t ViewLineEndWidth(html::Document& doc, html::Element* firstDiv) {
    if (!firstDiv) return 1;
    html::Element* next = nullptr;
    for (int i = firstDiv->SourceIndex() + 1; i < doc.AllLength() && !next; ++i)
        if (doc.All(i)->NodeName() == "DIV") next = doc.All(i);
    if (!next) return 1;
    html::TextRange a = html::CreateTextRange(&doc), b = a;
    a.MoveToElementText(firstDiv);
    b.MoveToElementText(next);
    return std::max<int64_t>(1, b.Start() - a.End());
}

// The caret on the error: the text has CR and LF where the view has its own
// line end between nodes.
void PutCaretOnError(html::Document& doc, const std::string& text, int64_t position) {
    html::Selection sel = html::GetSelection(&doc);
    sel.Empty();
    html::TextRange r = sel.CreateRange();
    html::Element* firstDiv = doc.GetElementById("FirstDiv");
    r.MoveToElementText(firstDiv);
    r.Collapse(true);
    const size_t upto = static_cast<size_t>(std::clamp<int64_t>(position, 0, text.size()));
    const int64_t crs = std::count(text.begin(), text.begin() + static_cast<long>(upto), '\r');
    const int64_t width = ViewLineEndWidth(doc, firstDiv);
    r.Move("character", static_cast<int>(position - crs * (2 - width)));
    r.Select();
}

// A genre error: the genre value before the error becomes the selection.
void SelectGenreValue(html::Document& doc) {
    html::TextRange error = html::GetSelection(&doc).CreateRange();
    html::TextRange r = error;
    r.MoveStart("textedit", -1);
    if (r.FindText(">", -1000000000)) {
        r.Collapse(false);
        r.SetEndPoint("EndToEnd", error);
        r.MoveEnd("character", -2);
        r.Select();
    } else {
        error.Move("character", -2);
        error.MoveStart("word", -1);
        error.Select();
    }
}

}  // namespace

std::string CleanValidationReason(const std::string& reason) {
    std::string message = core::ReplaceAllCopy(reason, CrLf, "");
    const std::string uri = EscapeForPattern(VuviderBookNamespaceUri);
    message = core::RegExpReplace(message, "\\{" + uri + "\\}", "", false);
    return core::RegExpReplace(message, uri, "", false);
}

std::string RootDifferenceNote(const xml::RootMatch& root) {
    if (!root.Checked || !root.Differs()) return "";
    std::string note;
    if (root.Namespace != root.SchemaNamespace)
        note += Msg(KyrMsg::NamespaceDiffers,
                    root.Namespace.empty() ? Msg(KyrMsg::NoNamespace) : root.Namespace,
                    root.SchemaNamespace);
    if (root.Name != root.SchemaName) note += Msg(KyrMsg::RootDiffers, root.Name, root.SchemaName);
    return note;
}

std::string WithRootNote(const std::string& message, const std::string& note) {
    if (note.empty()) return message;
    return message + (message.empty() || message.back() == '.' ? "" : ".") + note;
}

void ValidateFb2Document(html::Browser& browser, EditorWindow& window,
                         const std::function<void(const std::string& file)>& showGenreSchema) {
    html::Document& doc = *browser.GetDocument();
    if (IsEditorEmpty(doc)) {
        core::MsgInfo("empty book - nothing to validate");
        return;
    }
    const bool schemaMode = core::LowerAnsi(Kyr().Settings.ValidationMode) == "schema";
    window.SetStatusPanel(1, "");
    const std::string text = GetFb2TextFromView(browser, window, true);
    const Outcome outcome = ParseBook(text, schemaMode);
    const std::string mode = schemaMode ? "schema" : "namespace";
    std::string message;
    if (!outcome.Message.empty()) {
        window.SetStatusPanel(1, "Error pos: " + std::to_string(outcome.Position));
        PutCaretOnError(doc, text, outcome.Position);
        message = WithRootNote("Error against " + mode + ". " + outcome.Message, outcome.Note);
    } else {
        message = WithRootNote("No errors (against " + mode + ")", outcome.Note);
    }
    window.SetMessage(message);
    const bool clean = message.find("No errors") != std::string::npos;
    PlaySoundFile(clean ? "NoParseError.wav" : "ParseError.wav", !clean);
    if (message.find("'genre'") != std::string::npos) {
        SelectGenreValue(doc);
        const std::string genres =
            core::JoinPath(core::FileOperation(core::FaFolderPart, Kyr().Settings.SchemaPath),
                           "VuviderBookGenres.xsd");
        if (core::FileExists(genres) && showGenreSchema) showGenreSchema(genres);
    }
    ShowCaretPosition(doc, window);
}

}  // namespace kyr
