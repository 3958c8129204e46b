/*
 * Runs find, replace and replace all by regular expression over the book, whose text is turned
 * into code-page bytes one chunk at a time. LoadChunkText reads the text of SearchRange together
 * with a map from bytes to model positions, the expression runs on the bytes, and matches go back
 * through the map as ranges. NextChunk moves SearchRange on when a chunk is used up. A find keeps
 * the chunk and its cursor for the next call, whereas replace all takes the matches of a chunk
 * together. ResetRegExpSearch drops this progress and must come before a search that starts anew.
 */
#include "cleaner/FindReplaceRegExp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cleaner/CleanerMessages.h"
#include "cleaner/EscapeCodes.h"
#include "cleaner/FindReplace.h"
#include "core/StringHelpers.h"
#include "platform/html/TextModel.h"
#include "platform/regexp/RegExp.h"
#include "platform/winapi/CodePages.h"
#include "platform/winapi/UnicodeUnits.h"

namespace cleaner {

namespace {

// Stands for a character that the code page lacks. It is one byte like the others, which keeps the
// bytes and the map in step.
constexpr char MissingCharByte = '\x1a';
constexpr int ReportEveryRegExp = 100;

// This engine takes the shared state directly, not one that a FindStateScope has made active.
FindSearchState& BookSearch() {
    return FindState();
}
RegExpSearchState& Rx() {
    return RegExpState();
}
FindWindowState& BookSearchWindow() {
    return *BookSearch().Window;
}

int BookLength(html::Document* doc) {
    return html::CreateTextRange(doc).End();
}

bool BookReady() {
    return BookSearch().Window != nullptr && FindBook() != nullptr;
}

}  // namespace

// Map holds the model position of each byte, plus one last entry for the end of the chunk, so the
// end of a match can be looked up even at the last byte. The model text "a", CR, LF, "b" from
// position 10 gives three bytes and the map 10, 11, 13, 14.
ChunkText ReadChunkText(html::Document* doc, int start, int end) {
    ChunkText chunk;
    chunk.CodePage = doc->CodePage();
    const html::ModelChars& chars = doc->Model().Chars();
    end = std::min(end, static_cast<int>(chars.size()));
    chunk.Bytes.reserve(std::max(0, end - start));
    chunk.Map.reserve(std::max(0, end - start) + 1);
    for (int i = start; i < end; ++i) {
        const char32_t c = chars[i];
        chunk.Map.push_back(i);
        if (c == U'\r' && i + 1 < end && chars[i + 1] == U'\n') {
            chunk.Bytes += '\r';  // a line end is one CR
            ++i;
            continue;
        }
        const int b = winapi::CodePointToByte(chunk.CodePage, c);
        chunk.Bytes += b < 0 ? MissingCharByte : static_cast<char>(b);
    }
    // When start lies past the end of the text, the chunk is empty and its one map entry is start
    // itself.
    chunk.Map.push_back(std::max(start, end));
    return chunk;
}

RegExpSearchState& RegExpState() {
    static RegExpSearchState state;
    return state;
}

// Clears the progress of the search but leaves the scope and the counts. The empty map makes the
// next LoadChunkText read the text anew, and a limit of one chunk holds until chunking starts.
void ResetRegExpSearch() {
    BookSearch().NewSearchFlag = false;
    BookSearch().MatchSelected = false;
    RegExpSearchState& r = Rx();
    r.MatchSelected = false;
    r.Chunk = ChunkText{};
    r.ChunkCursor = 0;
    r.NextFrom = html::LiveRange();
    r.ChunkMode = r.ChunkingStarted = false;
    r.MaxChunks = r.ChunkCount = 1;
}

namespace {

// Moves the end of `range` ChunkSize characters past its start and back by a
// few words; a chunk always keeps at least one character. False when the
// move fell short (the range reached the end of the book).
bool CutChunk(html::TextRange& range) {
    range.Collapse(true);
    const int start = range.Start();
    // A move shorter than asked means that the book ended first; the range is then left reaching
    // to that end, with no pull-back.
    const bool full = range.MoveEnd("character", ChunkSize) == ChunkSize;
    if (!full) return false;
    const int fullEnd = range.End();
    // Pulling back by words puts the cut at a word edge instead of inside a word. If this would
    // take the whole chunk, as with one very long word, the full length is used, so that the next
    // chunk still starts further on.
    range.MoveEnd("word", -ChunkPullBackWords);
    if (range.End() <= start) range = html::TextRange(range.Doc(), start, fullEnd);
    return true;
}

void StartChunking(int length) {
    RegExpSearchState& r = Rx();
    r.ChunkMode = r.ChunkingStarted = true;
    // The full scope is saved before SearchRange is cut down to the first chunk; NextChunk needs
    // it to know where to end.
    r.WholeRange = BookSearch().SearchRange;
    html::TextRange first = BookSearch().SearchRange;
    CutChunk(first);
    BookSearch().SearchRange = first;
    // Nearest whole number, a half to the even one.
    r.ChunkCount = static_cast<int32_t>(
        std::nearbyint(static_cast<float>(length) / static_cast<float>(ChunkSize)));
    r.MaxChunks = 2 * r.ChunkCount;
}

}  // namespace

void LoadChunkText(bool noStatus) {
    RegExpSearchState& r = Rx();
    html::Document* doc = FindBook();
    // The text is kept while the document's version is the same, so repeated finds go on from
    // ChunkCursor. After an edit the positions in the map no longer hold, and the text is read
    // again.
    if (!r.Chunk.Map.empty() && r.ChunkVersion == doc->Version()) return;
    const int length = BookSearch().SearchRange.End() - BookSearch().SearchRange.Start();
    // A scope that fits one chunk is read whole. A last chunk of this size also comes here, as
    // NextChunk has already switched ChunkMode off, and the chunking ends with it.
    if (length <= ChunkSize && !r.ChunkMode) {
        r.ChunkMode = r.ChunkingStarted = false;
        r.WholeRange = html::LiveRange();
    } else if (!r.ChunkingStarted) {
        StartChunking(length);
    }
    BookSearchWindow().SetWaitCursor(true);
    if (!noStatus) ShowFindReport(Msg(MsgId::GettingText), false, true);
    int from = BookSearch().SearchRange.Start();
    // After an edit, reading resumes behind the last match instead of at the start of the scope.
    // NextFrom is a live range and has moved with the text.
    if (r.NextFrom.Doc() == doc) from = std::max(from, r.NextFrom.Start());
    r.Chunk = ReadChunkText(doc, from, std::max(from, BookSearch().SearchRange.End()));
    r.ChunkCursor = 0;
    r.ChunkVersion = doc->Version();
    ShowFindReport("", false, true);
    BookSearchWindow().SetWaitCursor(false);
}

bool NextChunk() {
    RegExpSearchState& r = Rx();
    if (!r.ChunkMode) return false;
    // SearchRange is live as well, so its end has followed the replacements made in this chunk,
    // and the next chunk begins right behind it.
    html::TextRange next = CollapsedRange(BookSearch().SearchRange, false);
    const bool full = CutChunk(next);
    // The last chunk is fitted to the end of the saved scope. Switching ChunkMode off makes the
    // following call return false, which ends the callers' loops.
    if (!full || next.CompareEndPoints("EndToEnd", r.WholeRange) >= 0) {
        next.SetEndPoint("EndToEnd", r.WholeRange);
        r.ChunkMode = false;
    }
    BookSearch().SearchRange = next;
    // The old text must go: without an edit the version is unchanged, and LoadChunkText would keep
    // the previous chunk.
    r.Chunk = ChunkText{};
    r.ChunkCursor = 0;
    r.NextFrom = html::LiveRange();
    return true;
}

namespace {

std::string ToUtf8(const std::string& bytes, int codePage) {
    return winapi::SingleByteToUtf8(bytes, codePage);
}

regexp::RegExp MakeRegExp(const std::string& patternUtf8, bool matchCase, bool global,
                          int codePage) {
    // The pattern is converted to the same code page as the chunk, since the expression compares
    // bytes.
    regexp::RegExp re(winapi::Utf8ToSingleByte(patternUtf8, codePage, MissingCharByte), !matchCase,
                      global, false);
    re.CodePage = codePage;
    return re;
}

// "$1".."$99", "$&" and "$$" of a UTF-8 replacement, for one match whose
// texts are code-page bytes.
std::string ExpandReplacement(const std::string& replacement, const regexp::Match& m,
                              int codePage) {
    std::string out;
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        const char n = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        if (c != '$' || n == '\0') {
            out += c;
        } else if (n == '$') {
            out += '$';
            ++i;
        } else if (n == '&') {
            out += ToUtf8(m.Value, codePage);
            ++i;
        } else if (n >= '0' && n <= '9') {
            size_t k = static_cast<size_t>(n - '0'), used = 1;
            const char n2 = i + 2 < replacement.size() ? replacement[i + 2] : '\0';
            // A second digit is used only if the match has that many groups: "$12" is group 12
            // when there are twelve, but with five groups it is group 1 followed by a "2".
            if (n2 >= '0' && n2 <= '9' && k * 10 + (n2 - '0') <= m.SubMatches.size()) {
                k = k * 10 + (n2 - '0');
                used = 2;
            }
            // "$0" and numbers above the group count stay as written: the "$" is copied here and
            // the digit on the next turn.
            if (k == 0 || k > m.SubMatches.size()) {
                out += c;
                continue;
            }
            out += ToUtf8(m.SubMatches[k - 1], codePage);
            i += used;
        } else {
            out += c;
        }
    }
    return out;
}

// The next match in the chunk's unsearched text as a model range; the chunk
// is consumed up to its end (an empty match consumes one character).
bool NextChunkMatch(const std::string& pattern, bool matchCase, html::TextRange& found) {
    RegExpSearchState& r = Rx();
    const ChunkText& chunk = r.Chunk;
    if (r.ChunkCursor >= chunk.Bytes.size()) return false;
    std::vector<regexp::Match> matches;
    regexp::RegExp re = MakeRegExp(pattern, matchCase, false, chunk.CodePage);
    const std::string_view rest = std::string_view(chunk.Bytes).substr(r.ChunkCursor);
    if (!re.Execute(rest, matches) || matches.empty()) {
        // Marks the chunk as used up, so another call returns at once until NextChunk or a reload
        // brings new text.
        r.ChunkCursor = chunk.Bytes.size();
        return false;
    }
    // Match positions count from the cursor, not from the start of the chunk. With the cursor at
    // 20, a match at 5 of length 3 covers bytes 25 to 28 and moves the cursor to 28. An empty
    // match there moves it to 26, or the next find would stop at the same place again.
    const size_t a = r.ChunkCursor + matches[0].FirstIndex, b = a + matches[0].Length;
    r.ChunkCursor = std::min(chunk.Bytes.size(), b + (matches[0].Length == 0 ? 1 : 0));
    found = html::TextRange(FindBook(), chunk.Map[a], chunk.Map[b]);
    r.NextFrom = html::TextRange(FindBook(), chunk.Map[r.ChunkCursor], chunk.Map[r.ChunkCursor]);
    return true;
}

void FinishFailedRegExpFind() {
    Rx().MatchSelected = false;
    FinishFailedFind();
    ResetRegExpSearch();
}

}  // namespace

void FindTextRegExp() {
    if (!BookReady()) return;
    const std::string pattern = BookSearchWindow().FindBoxText();
    // A pattern of blanks alone is refused here, while the plain find refuses only an empty text.
    if (core::TrimBlanks(pattern).empty()) return FinishFailedRegExpFind();
    BookSearchWindow().AddToHistory(false, pattern);
    PrepareNewSearch();
    const FindOptions o = BookSearchWindow().Options();
    html::TextRange found;
    // Each turn tries the rest of the current chunk and moves to the next one only when that gives
    // no match. The search fails when NextChunk has no more to offer.
    for (;;) {
        LoadChunkText(false);
        if (NextChunkMatch(pattern, o.MatchCase, found) &&
            !(o.Selection && found.CompareEndPoints("StartToEnd", BookSearch().SearchRange) > 0))
            break;
        if (!NextChunk()) return FinishFailedRegExpFind();
    }
    BookSearch().CurrentRange = found;
    ++BookSearch().FoundCount;
    ShowFindReport(FindTotals(), false, true);
    SelectFoundRange(BookSearch().CurrentRange);
    Rx().MatchSelected = true;
    BookSearchWindow().SetReplaceEnabled(true);
}

// A find keeps only the range of its match, not the groups. The pattern is therefore run again on
// the replaced text alone to fill in "$1" and the like; if it does not match there, the result is
// empty.
std::string ReplaceInMatch(const std::string& text, const std::string& replacement,
                           const std::string& pattern, bool matchCase, int codePage) {
    std::vector<regexp::Match> matches;
    regexp::RegExp re = MakeRegExp(pattern, matchCase, false, codePage);
    if (!re.Execute(winapi::Utf8ToSingleByte(text, codePage, MissingCharByte), matches) ||
        matches.empty())
        return "";
    return ExpandReplacement(replacement, matches[0], codePage);
}

void ReplaceTextRegExp() {
    if (!BookReady()) return;
    html::Document* doc = FindBook();
    html::TextRange sel = html::GetSelection(doc).CreateRange();
    if (!sel.IsEqual(BookSearch().CurrentRange)) {
        BookSearch().CurrentRange = sel;
        sel.Select();
    }
    std::string repl = BookSearchWindow().ReplaceBoxText();
    BookSearchWindow().AddToHistory(true, repl);
    const FindOptions o = BookSearchWindow().Options();
    // The codes are decoded after the groups are filled in, so a "$" made by a code is plain text:
    // "uni(36)1" puts in "$1" and not the first group.
    if (repl.find('$') != std::string::npos)
        repl = ReplaceInMatch(doc->ToUtf8(BookSearch().CurrentRange.Text()), repl,
                              BookSearchWindow().FindBoxText(), o.MatchCase, doc->CodePage());
    DecodeUniCodes(repl);
    if (BookSearch().SearchRange.Doc() != doc)
        BookSearch().SearchRange = html::CreateTextRange(doc);
    if (o.ReplaceAsHtml) {
        // As in PutFoundText, the start is held from before the paste so that the range can be
        // stretched over what was pasted.
        const html::LiveRange start = CollapsedRange(BookSearch().CurrentRange, true);
        BookSearch().CurrentRange.PasteHtml(doc->FromUtf8(repl));
        BookSearch().CurrentRange.SetEndPoint("StartToStart", start);
    } else {
        PutFoundText(BookSearch().CurrentRange, repl);
    }
    if (!o.AutoFindNext) SelectFoundRange(BookSearch().CurrentRange);
    // Chunks are read forwards only, so the range goes on to the end of the scope whatever the Up
    // option says.
    BookSearch().CurrentRange.Collapse(false);
    BookSearch().CurrentRange.SetEndPoint("EndToEnd", BookSearch().SearchRange);
    BookSearchWindow().SetReplaceEnabled(false);
    ++BookSearch().ReplacedCount;
    ShowFindReport(FindTotals(), false, true);
    MarkBookChanged(1);
}

namespace {

struct RegExpReplaceRun {
    std::string Pattern, Replacement, Decoded;
    FindOptions Options;
    int32_t Tally = 0, Chunk = 0;
    html::TextRange Last;
};

void ReportProgress(const RegExpReplaceRun& run, size_t i, size_t count) {
    std::string text;
    if (Rx().ChunkMode || Rx().ChunkingStarted)
        text =
            Msg(MsgId::ChunkOf, std::to_string(run.Chunk), std::to_string(Rx().ChunkCount)) + " ";
    text += Msg(MsgId::MatchOf, std::to_string(i), std::to_string(count)) + " " +
            Msg(MsgId::ReplacedCount, std::to_string(BookSearch().ReplacedCount));
    // Painted at the run's next turn for the stop button.
    ShowFindReport(text, false, false);
}

void MarkReplaced(RegExpReplaceRun& run, const html::TextRange& put) {
    ++run.Tally;
    html::TextRange mark = put;
    // An empty replacement has no text to colour; the character before it gets the mark.
    if (mark.IsCollapsed()) mark.MoveStart("character", -1);
    mark.ExecCommand("BackColor", false, MarkColour);
}

// One match of the chunk at its own place; `shift` is how far the book has
// moved there by the replacements before it. False when stopped.
bool ReplaceChunkMatch(RegExpReplaceRun& run, const regexp::Match& m, int& shift) {
    html::Document* doc = FindBook();
    const ChunkText& chunk = Rx().Chunk;
    const size_t a = m.FirstIndex, b = a + m.Length;
    // The map describes the chunk before its first replacement, so shift corrects it. If matches
    // at 10 and 20 each turn two characters into five, the first leaves a shift of 3 and the
    // second is replaced at 23.
    html::TextRange target(doc, chunk.Map[a] + shift, chunk.Map[b] + shift);
    BookSearchWindow().ServeStopAndPaint();
    if (BookSearch().StopRequested) return false;
    const std::string text = run.Replacement.find('$') != std::string::npos
                                 ? ExpandReplacement(run.Replacement, m, chunk.CodePage)
                                 : run.Decoded;
    // The book is measured before and after the edit, so shift follows what the model really
    // gained or lost and not the byte length of the text.
    const int before = BookLength(doc);
    PutFoundText(target, text);
    shift += BookLength(doc) - before;
    run.Last = target;
    ++run.Tally;
    ++BookSearch().FoundCount;
    ++BookSearch().ReplacedCount;
    if (run.Options.MarkReplaced) MarkReplaced(run, target);
    return true;
}

// The matches of the current chunk; false when stopped.
bool ReplaceInChunk(RegExpReplaceRun& run) {
    LoadChunkText(true);
    std::vector<regexp::Match> matches;
    regexp::RegExp re = MakeRegExp(run.Pattern, run.Options.MatchCase, true, Rx().Chunk.CodePage);
    // A chunk without matches is no reason to end the run: true lets the caller go on to the next
    // chunk. The matches come from the text as it was before any edit, so replacements are not
    // searched again.
    if (!re.Execute(Rx().Chunk.Bytes, matches) || matches.empty()) return true;
    if (Rx().ChunkingStarted)
        ShowFindReport(
            Msg(MsgId::ChunkOf, std::to_string(run.Chunk), std::to_string(Rx().ChunkCount)) + " " +
                Msg(MsgId::ReplacedCount, std::to_string(BookSearch().ReplacedCount)),
            false, true);
    int shift = 0;
    for (size_t i = 0; i < matches.size(); ++i) {
        // Marking adds a second step to the tally for each match. Over the run, progress is shown
        // before matches 1, 101 and 201, but with marking on before 1, 51 and 101.
        if (run.Tally % ReportEveryRegExp == 0) ReportProgress(run, i, matches.size());
        if (!ReplaceChunkMatch(run, matches[i], shift)) return false;
    }
    return true;
}

void SetUpRegExpReplaceAll(RegExpReplaceRun& run) {
    BookSearchWindow().AddToHistory(false, run.Pattern);
    run.Replacement = BookSearchWindow().ReplaceBoxText();
    BookSearchWindow().AddToHistory(true, run.Replacement);
    run.Decoded = run.Replacement;
    DecodeUniCodes(run.Decoded);
    run.Options = BookSearchWindow().Options();
    ShowFindReport(Msg(MsgId::ReplacingWait), false, true);
    BookSearchWindow().SetWaitCursor(true);
    // MatchSelected has to be read here, before the reset below clears it.
    if (Rx().MatchSelected) {
        BookSearch().SearchRange.SetEndPoint("StartToEnd",
                                             html::GetSelection(FindBook()).CreateRange());
        --BookSearch().FoundCount;
    }
    ResetRegExpSearch();
}

// Always finishes, also past the chunk limit: the book has changed, so the
// undo count, the changed flag and the report must follow.
void FinishRegExpReplaceAll(RegExpReplaceRun& run) {
    BookSearchWindow().Beep();
    if (run.Tally > 0) {
        MarkBookChanged(1);
        SelectFoundRange(run.Last);
    }
    ShowFindReport(Msg(MsgId::ReplacedCount, std::to_string(BookSearch().ReplacedCount)), false,
                   true);
    BookSearch().FoundCount = BookSearch().ReplacedCount = 0;
}

}  // namespace

void ReplaceAllRegExp() {
    if (!BookReady()) return;
    SetReplaceAllIdle(false);
    RegExpReplaceRun run;
    run.Pattern = BookSearchWindow().FindBoxText();
    if (!run.Pattern.empty()) {
        PrepareNewSearch();
        SetUpRegExpReplaceAll(run);
        // The replacements are one step of the book's undo.
        html::Document* doc = FindBook();
        // The loop leaves by break and not by return, so EndStep is reached after a stop or at the
        // chunk limit too.
        if (doc) doc->BeginStep();
        // The body runs before the next chunk is asked for.
        do {
            BookSearchWindow().SetWaitCursor(true);
            // MaxChunks is still 1 on the first turn, which this test lets through. LoadChunkText
            // then sets the real limit if the scope needs chunks.
            if (++run.Chunk > Rx().MaxChunks) break;
            if (!ReplaceInChunk(run)) break;
        } while (NextChunk());
        if (doc) doc->EndStep();
    }
    FinishRegExpReplaceAll(run);
    // The positions of the run are dropped, and the reset clears its chunk, so the next search
    // does not go on from them.
    BookSearch().CurrentRange = html::LiveRange();
    ResetRegExpSearch();
    BookSearch().StopRequested = false;
    SetReplaceAllIdle(true);
    BookSearchWindow().SetWaitCursor(false);
    if (run.Tally > 0) BookSearchWindow().GiveKeysToBook();
}

std::string RegExpEscapes(const std::u32string& chars) {
    std::string out;
    char buf[8];
    for (char32_t c : chars) {
        if (c <= 0xFF) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
            out += buf;
            continue;
        }
        winapi::PutUtf16(c, [&](char16_t unit) {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(unit));
            out += buf;
        });
    }
    return out;
}

std::string SelectionToRegExpEscapes() {
    html::Document* doc = FindBook();
    if (doc == nullptr) return "";
    const html::TextRange sel = html::GetSelection(doc).CreateRange();
    const html::ModelChars& chars = doc->Model().Chars();
    const int start = sel.Start();
    // A caret stands for the one character after it, and a long selection is cut to
    // EscapeTextChars. At the very end of the text the count falls to 0 and the result is empty.
    int count = sel.IsCollapsed() ? 1 : std::min(EscapeTextChars, sel.End() - start);
    count = std::min(count, static_cast<int>(chars.size()) - start);
    std::u32string text;
    for (int i = 0; i < count; ++i) text += chars[start + i];
    return RegExpEscapes(text);
}

}  // namespace cleaner
