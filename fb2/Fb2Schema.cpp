/*
 * Checks a made book file against an XML schema and swaps genre codes the schema refuses for ones
 * it takes. MendUnknownGenres cuts the genres out of the description and asks Accepts about each,
 * which parses a tiny probe document holding that genre. A refused code goes to NearestKnownGenre,
 * which splits it into words and looks these up in the Families table; its guess must pass Accepts
 * too before it is written. Without a schema file the genres stay as they are and Check tests the
 * file as XML only. GenreChangesMessage and SchemaFaultText turn the results into text for the
 * person.
 */
#include "fb2/Fb2Schema.h"

#include <regex>
#include <string_view>
#include <utility>

#include "core/FileOperations.h"
#include "core/InterfaceLanguage.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2DescriptionWriter.h"
#include "platform/winapi/MarkupEscape.h"

namespace fb2 {
namespace {

// Words does not own its elements. Their arrays live as long as the namespace-scope table below,
// but a Family built from a braced list inside a function and returned would be left pointing at a
// dead array.
struct Family {
    std::initializer_list<std::string_view> Words;
    const char* Code;
};

// The format's genre families by the words of their codes, the more
// particular first; a word of four letters or less names its family whole,
// a longer one also begins a longer word ("psycholog" in "psychology").
const Family Families[] = {
    {{"western"}, "adv_western"},
    {{"psy", "psycholog"}, "sci_psychology"},
    {{"philosoph"}, "sci_philosophy"},
    {{"histor"}, "sci_history"},
    {{"cook", "cooking", "culinar"}, "home_cooking"},
    {{"health", "medic"}, "sci_medicine"},
    {{"biograph", "memoir"}, "nonf_biography"},
    {{"sf", "fantas", "fantasy", "space", "cyber"}, "sf"},
    {{"det", "detect", "crime", "thrill", "police", "myster"}, "detective"},
    {{"love", "romanc", "erot"}, "love_contemporary"},
    {{"adv", "adventur", "travel"}, "adventure"},
    {{"child", "kids", "fairy", "tale"}, "children"},
    {{"poem", "poetry", "verse", "lyric"}, "poetry"},
    {{"drama", "play"}, "dramaturgy"},
    {{"antique", "ancient", "myth", "epic", "folklor"}, "antique"},
    {{"sci", "scien", "math", "physic", "chemi", "biolog", "tech"}, "science"},
    {{"comp", "compu", "program", "soft", "internet"}, "computers"},
    {{"ref", "referenc", "diction", "encyclop", "guide"}, "reference"},
    {{"nonf", "nonfict", "publicis", "essay", "documen"}, "nonfiction"},
    {{"design", "art", "arts", "music", "cinema"}, "design"},
    {{"relig", "religion", "esoter", "church"}, "religion"},
    {{"humor", "humour", "satir", "comed", "anecdot"}, "humor"},
    {{"home", "garden", "family", "sport", "hobby"}, "home"},
};

// Words that say no more than "a book of prose".
const std::string_view GeneralWords[] = {"prose",   "literature", "foreign", "contemporary",
                                         "modern",  "classic",    "novel",   "story",
                                         "fiction", "other",      "misc"};

// The fallback when no word of a code has a family. It gets no special treatment:
// MendUnknownGenres tests it against the schema like any other guess.
constexpr const char* ClassicProse = "prose_classic";

// Short keys must match exactly, since as prefixes they would catch unrelated words: "art" takes
// "art" but not "article", so "arts" needs an entry of its own. "histor" has six letters and takes
// both "history" and "historical".
bool Names(std::string_view key, std::string_view word) {
    return key.size() <= 4 ? word == key : word.rfind(key, 0) == 0;
}

// Scans in table order and stops at the first match, so of two families that match the same word
// the upper one wins. A null result makes NearestKnownGenre try the next word to the left.
const char* FamilyOf(std::string_view word) {
    for (const Family& family : Families)
        for (std::string_view key : family.Words)
            if (Names(key, word)) return family.Code;
    return nullptr;
}

std::vector<std::string> WordsOf(const std::string& genre) {
    std::vector<std::string> words;
    std::string word;
    // The added "_" ends the last word, which would otherwise not be pushed. Digits and all other
    // characters outside a to z only separate: "literature_20" gives just "literature", and an
    // empty genre gives no words.
    for (char c : core::LowerAscii(genre) + "_") {
        if (c >= 'a' && c <= 'z') {
            word += c;
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    return words;
}

// A description that holds the genre and nothing the schema asks for
// besides what it must hold.
std::string GenreProbe(const std::string& genre) {
    // Apart from the genre the probe's text is constant, so when two codes get different verdicts
    // the genre alone is the cause. The genre is escaped to stay text inside its element.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VuviderBook xmlns=\"" +
           std::string(VuviderBookNamespace) + "\"><description><title-info><genre>" +
           winapi::EscapeMarkup(genre) +
           "</genre><author/><book-title/></title-info></description><body><section/></body>"
           "</VuviderBook>";
}

// The description's part of the file: the genres are there.
size_t DescriptionEnd(const std::string& file) {
    const size_t end = file.find("</description>");
    // With no end tag the result is 0, which gives MendUnknownGenres an empty range to search, so
    // it changes nothing.
    return end == std::string::npos ? 0 : end;
}

}  // namespace

Fb2SchemaCheck::Fb2SchemaCheck(std::string schemaFsPath) : path_(std::move(schemaFsPath)) {
    // Reads path_, because schemaFsPath has already been moved from. The file is looked for only
    // once, here; a schema that appears later is not noticed by this object.
    ready_ = !path_.empty() && core::FileExists(core::FromFsPath(path_));
}

bool Fb2SchemaCheck::Accepts(const std::string& genre) const {
    // Without a schema every code is accepted, so callers that need a real verdict must ask
    // Ready() first.
    return !ready_ || xml::ParseXmlDocument(GenreProbe(genre), path_).Ok;
}

xml::XmlParseError Fb2SchemaCheck::Check(const std::string& file) const {
    return xml::CheckXmlDocument(file, ready_ ? path_ : "");
}

// Walks the words from right to left. For "psy_personal", "personal" has no family, so "psy"
// decides and gives "sci_psychology"; for "literature_20" the only word is a general one and the
// result is "prose_classic".
std::string NearestKnownGenre(const std::string& genre) {
    const std::vector<std::string> words = WordsOf(genre);
    // The last particular word decides: "foreign_psychology" is psychology.
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        const bool general = std::find(std::begin(GeneralWords), std::end(GeneralWords), *word) !=
                             std::end(GeneralWords);
        if (general) continue;
        if (const char* code = FamilyOf(*word)) return code;
    }
    return ClassicProse;
}

std::vector<GenreChange> MendUnknownGenres(std::string& file, const Fb2SchemaCheck& schema) {
    std::vector<GenreChange> changes;
    if (!schema.Ready()) return changes;
    // Group 1 keeps the element's attributes, group 2 is the code, and group 3 the line break
    // after it, so that a genre left out takes its line break along and leaves no blank line.
    static const std::regex element("<genre([^>]*)>([^<]*)</genre>(\r\n)?");
    const size_t end = DescriptionEnd(file);
    // The new text is built aside because the regex iterators point into `file`, which must not
    // change until the loop is over. `done` marks how far `file` has been copied or replaced.
    std::string out;
    size_t done = 0;
    for (auto it =
             std::sregex_iterator(file.begin(), file.begin() + static_cast<long>(end), element);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string genre = core::TrimBlanks(m[2].str());
        // An accepted genre does not move `done`, so it is copied unchanged with the stretch
        // before the next change or with the tail.
        if (schema.Accepts(genre)) continue;
        std::string nearest = NearestKnownGenre(genre);
        // The family table is fixed while the schema may differ, so the guess is tested as well;
        // an empty `nearest` means the element is dropped.
        if (!schema.Accepts(nearest)) nearest.clear();
        changes.push_back({genre, nearest});
        // position() counts from the start of `file`, not from the previous match, so it can be
        // compared with `done` directly.
        out.append(file, done, static_cast<size_t>(m.position()) - done);
        if (!nearest.empty())
            out += "<genre" + m[1].str() + ">" + nearest + "</genre>" + m[3].str();
        done = static_cast<size_t>(m.position() + m.length());
    }
    // With no changes `file` keeps its own buffer, and the partly built `out` is discarded.
    if (changes.empty()) return changes;
    out.append(file, done, std::string::npos);
    file.swap(out);
    return changes;
}

std::string GenreChangesMessage(const std::vector<GenreChange>& changes) {
    std::string message;
    for (const GenreChange& change : changes) {
        // Only From needs converting to UTF-8: To is either empty or one of the plain ASCII codes
        // of this file.
        const std::string from = core::Utf8Text(change.From);
        if (!message.empty()) message += "\r\n";
        message += change.To.empty()
                       ? core::Msg("The genre \"" + from +
                                       "\" is not one the schema knows: it was left out.",
                                   "Жанра \"" + from + "\" схема не знает: он не записан.")
                       : core::Msg("The genre \"" + from +
                                       "\" is not one the schema knows: the book has \"" +
                                       change.To + "\" in its place.",
                                   "Жанра \"" + from + "\" схема не знает: вместо него в книге \"" +
                                       change.To + "\".");
    }
    return message;
}

std::string SchemaFaultText(const xml::XmlParseError& fault) {
    std::string reason = fault.Reason;
    // Element names in the reason can carry the namespace in braces: with a namespace N,
    // "{N}genre" becomes "genre".
    core::ReplaceAll(reason, "{" + std::string(VuviderBookNamespace) + "}", "");
    return core::Msg("line ", "строка ") + std::to_string(fault.Line) + ": " + reason;
}

}  // namespace fb2
