/*
 * Puts soft hyphens into the paragraph words of a book held as html text. HyphenateBookOnLoad
 * decides whether a file qualifies and rewrites it; InsertSoftHyphens runs the pass on a copy, so
 * an exception costs nothing but the hyphens. Within the pass, blanks in tags are first swapped
 * for a marker, then paragraphs are cut at blanks into pieces, pieces at separators into words,
 * and each word goes to the syllable splitter. TidyHyphenated turns the markers back into blanks,
 * so it has to follow the walk.
 */
#include "hyphen/SoftHyphenPass.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "hyphen/FittingDriver.h"
#include "hyphen/LetterClasses.h"
#include "hyphen/SyllableSplit.h"
#include "textlib/HtmlTags.h"
#include "textlib/Language.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace hyphen {

namespace {

// A control character that the text itself must not hold, since tidying turns each occurrence into
// a blank.
constexpr char TagBlankMarker[] = "\x0E";
constexpr char JustifiedTag[] = "<DIV align=justify>";
constexpr char ParagraphEnd[] = "</DIV>";

// Shows a percentage status text only when the percentage changes.
class Progress {
  public:
    Progress(const char* label, size_t total, bool quiet)
        : label_(label), total_(std::max<size_t>(total, 1)), quiet_(quiet) {}

    void Step() {
        ++step_;
        if (quiet_) return;
        const size_t percent = step_ * 100 / total_;
        // The loops step once more than they find tags, so the last step can pass 100: with a
        // total of 50, step 51 makes 102 and is not shown.
        if (percent > 100 || percent == shown_) return;
        shown_ = percent;
        core::ShowStatusBusy(label_ + std::to_string(percent) + "%");
    }

  private:
    std::string label_;
    size_t total_;
    bool quiet_;
    size_t step_ = 0;
    size_t shown_ = static_cast<size_t>(-1);
};

// Tags that end a line or a block: the letters on their two sides belong to
// two words, never to one.
bool EndsSoftWord(std::string_view tag) {
    static constexpr std::string_view Names[] = {"BR", "HR", "P",  "DIV", "IMG", "TABLE",
                                                 "TR", "TD", "TH", "LI",  "UL",  "OL"};
    size_t start = 1;
    if (start < tag.size() && tag[start] == '/') ++start;
    size_t end = start;
    while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
    // The name ends at the first character that is neither letter nor digit, the blank marker
    // included, and must match whole: "PRE" does not count as "P".
    const std::string_view name = tag.substr(start, end - start);
    if (name.size() == 2 && (name[0] == 'H' || name[0] == 'h') && name[1] >= '1' && name[1] <= '6')
        return true;
    return std::any_of(std::begin(Names), std::end(Names),
                       [name](std::string_view n) { return core::EqualsNoCaseAscii(n, name); });
}

// What begins at `pos` of a piece: a word separator (a no-break space
// written as an entity, a line break, a tag that ends a word), a tag inside a
// word, or one character.
struct SoftStep {
    size_t Length = 1;
    bool Separator = false;
};

// Length is at least 1 in every case, so a walk by these steps moves on; a "<" that is never
// closed counts as a plain character.
SoftStep SoftStepAt(std::string_view piece, size_t pos) {
    const char c = piece[pos];
    if (c == '\r' || c == '\n' || c == '\t') return {1, true};
    if (c == '&') {
        for (std::string_view nbsp : {std::string_view("&nbsp;"), std::string_view("&#160;")}) {
            if (core::EqualsNoCaseAscii(piece.substr(pos, nbsp.size()), nbsp))
                return {nbsp.size(), true};
        }
    }
    if (c != '<') return {};
    const size_t close = piece.find('>', pos);
    if (close == std::string_view::npos) return {};
    const std::string_view tag = piece.substr(pos, close - pos + 1);
    return {tag.size(), EndsSoftWord(tag)};
}

// A tag still in the word, such as "<B>", needs the variant that takes tags out, splits the bare
// letters and puts the tags back.
void AppendSoftWord(std::string& out, std::string_view word) {
    out += word.find('>') != std::string_view::npos ? SoftHyphenateTaggedWord(word)
                                                    : SoftHyphenateWord(word);
}

// One blank-free piece of a paragraph: every word in it is hyphenated on its
// own, the separators between the words are kept as they are.
void AppendHyphenatedPiece(std::string& out, std::string_view piece) {
    size_t word = 0;
    for (size_t pos = 0; pos < piece.size();) {
        const SoftStep step = SoftStepAt(piece, pos);
        if (step.Separator) {
            // For "one<BR>two" this emits "one", then the tag follows, and the call after the loop
            // emits "two"; two separators in a row make an empty word, which adds nothing.
            AppendSoftWord(out, piece.substr(word, pos - word));
            out.append(piece.substr(pos, step.Length));
            word = pos + step.Length;
        }
        pos += step.Length;
    }
    AppendSoftWord(out, piece.substr(word));
}

void AppendHyphenatedContent(std::string& out, std::string_view content) {
    size_t start = 0;
    // The comparison includes the end so that empty content still passes once. A blank follows the
    // last piece as well: "a b" becomes "a b ", and TidyHyphenated removes the surplus before the
    // closing tag.
    while (start <= content.size()) {
        size_t blank = content.find(' ', start);
        if (blank == std::string_view::npos) blank = content.size();
        AppendHyphenatedPiece(out, content.substr(start, blank - start));
        out += ' ';
        start = blank + 1;
    }
}

struct ParagraphWalk {
    const std::string& Text;
    std::string SearchTag;
    size_t Count = 0;
    bool Quiet = false;
};

std::string HyphenateParagraphs(const ParagraphWalk& walk) {
    const std::string& text = walk.Text;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    Progress progress(" ...inserting hyphenations... ", walk.Count, walk.Quiet);
    size_t pos = 0;
    for (;;) {
        progress.Step();
        const size_t p = text.find(walk.SearchTag, pos);
        if (p == std::string::npos) break;
        out.append(text, pos, p - pos);
        // An unclosed paragraph: the remaining copy starts where this one stopped.
        pos = p;
        const size_t e = text.find(ParagraphEnd, p);
        if (e == std::string::npos) break;
        // The opening tag is written anew with a real blank, so paragraphs found by the plain tag
        // come out justified as well.
        out += JustifiedTag;
        const size_t contentStart = p + walk.SearchTag.size();
        AppendHyphenatedContent(out, std::string_view(text).substr(contentStart, e - contentStart));
        out += ParagraphEnd;
        pos = e + 6;
    }
    // What follows the last closed paragraph is copied without hyphens, trimmed and ended by a
    // line break; nothing is added when the text stops at that closing tag.
    if (pos < text.size()) {
        out += core::TrimBlanks(std::string_view(text).substr(pos));
        out += "\r\n";
    }
    return out;
}

void TidyHyphenated(std::string& text) {
    core::ReplaceAll(text, TagBlankMarker, " ");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    core::ReplaceAll(text, " </DIV>", "</DIV>");
    textlib::RemoveBlanksBetweenTags(text, true, true);
    textlib::CollapseRepeatedSymbol(text, std::string(1, SoftHyphen), "", true);
}

// The pass itself; the caller keeps the original text for a failure.
void RunPass(std::string& text, bool quiet, bool plainParagraphs) {
    const std::string tag = plainParagraphs ? PlainDivision : JustifiedTag;
    // Counted in the untouched text: once blanks are protected, the justified tag no longer reads
    // like this.
    const size_t count = static_cast<size_t>(core::CountSubstring(text, tag, true));
    if (count == 0) return;
    std::string work = text;
    ProtectBlanksInTags(work, TagBlankMarker, quiet);
    if (work.find(' ') == std::string::npos) return;
    // Old soft hyphens go in both spellings, so a second pass does not double them and the
    // splitter gets unbroken words.
    core::ReplaceAll(work, std::string(1, SoftHyphen), "");
    core::ReplaceAll(work, "&shy;", "");
    // Has to run before Alphabet() is read below and before any word is split.
    SetHyphenationAlphabet();
    if (work.empty()) return;
    // The letters the system's page lacks are references in the book; the
    // words are parted in the page of the language's letters, where every
    // letter is one byte the alphabet knows, and come back as they were.
    const int32_t bookPage = textlib::GetLanguageCodePage();
    const int32_t page = textlib::LanguageCodePage(Alphabet().Language);
    const bool otherPage = page != bookPage;
    if (otherPage) work = textlib::TextInCodePage(work, bookPage, page, textlib::KeptAsReference);
    // The justified tag has to be spelled with the marker in place of its blank, as it now stands
    // in the text.
    const std::string search =
        plainParagraphs ? tag : std::string("<DIV") + TagBlankMarker + "align=justify>";
    std::string out = HyphenateParagraphs({work, search, count, quiet});
    TidyHyphenated(out);
    if (otherPage) out = textlib::TextInCodePage(out, page, bookPage, textlib::KeptAsReference);
    text = std::move(out);
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    // Paths are compared as text, so a ".." that could lead out of the folder is refused wherever
    // it stands, even within a file name.
    if (folder.empty() || path.find("..") != std::string::npos) return false;
    std::string p = core::LowerAnsi(path), f = core::LowerAnsi(folder);
    std::replace(p.begin(), p.end(), '\\', '/');
    std::replace(f.begin(), f.end(), '\\', '/');
    // The closing slash keeps "c:/workshop/a" from passing as a file inside "c:/work".
    if (f.back() != '/') f += '/';
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

}  // namespace

void ProtectBlanksInTags(std::string& text, const std::string& marker, bool quiet) {
    const size_t count = static_cast<size_t>(std::count(text.begin(), text.end(), '<'));
    if (count == 0) return;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    Progress progress(" ...hyphenations: preparing tags... ", count, quiet);
    size_t pos = 0;
    for (;;) {
        progress.Step();
        const size_t p = text.find('<', pos);
        if (p == std::string::npos) break;
        out.append(text, pos, p - pos);
        pos = p;
        const size_t q = text.find('>', p);
        if (q == std::string::npos) break;
        for (size_t k = p; k <= q; ++k) {
            if (text[k] == ' ')
                out += marker;
            else
                out += text[k];
        }
        pos = q + 1;
    }
    // The rest starts after the last closed tag or at an unclosed "<", whose blanks stay as they
    // are.
    out.append(text, pos);
    text = std::move(out);
}

void InsertSoftHyphens(std::string& text, bool quiet, bool plainParagraphs, bool mainBook) {
    if (mainBook) core::ShowStatusBusy("", false, true);
    std::string result = text;
    try {
        RunPass(result, quiet, plainParagraphs);
        text = std::move(result);
    } catch (const std::exception& e) {
        core::WriteErrorLog(std::string("soft hyphens not inserted: ") + e.what());
    }
    if (mainBook) core::ShowStatusDone("", false, true);
}

HyphenationWord GetNextHyphenationWord(const std::string& text, size_t position) {
    HyphenationWord result{"", "Hyp"};
    if (position >= text.size()) return result;
    const size_t e = text.find(' ', position);
    if (e == std::string::npos) {
        result.Word = text.substr(position);
        if (result.Word.find_first_of("<>") != std::string::npos) result.Kind = "HypTag";
    } else {
        result.Word = text.substr(position, e - position);
        if (result.Word.find('<') != std::string::npos) result.Kind = "HypTag";
    }
    return result;
}

bool HyphenateBookOnLoad(const BookOnLoadRequest& request) {
    // EditorMode starts as true, so a request left at its defaults does nothing.
    if (request.EditorMode || !request.HyphenateOnLoad || request.StartingUp ||
        request.ReopeningLastBook)
        return false;
    if (!core::EqualsNoCase(core::FileOperation(core::FaExtension, request.Path), "html0"))
        return false;
    if (!IsInsideFolder(request.Path, request.WorkFolder) || !core::FileExists(request.Path))
        return false;
    const std::string text = core::ReadWholeFile(request.Path);
    if (text.empty()) return false;
    std::string hyphenated = text;
    InsertSoftHyphens(hyphenated, false, false, true);
    // Unchanged text, which is also what a failed pass leaves, is not written and returns false,
    // like a failed write.
    return hyphenated != text && core::WriteWholeFile(request.Path, hyphenated);
}

}  // namespace hyphen
