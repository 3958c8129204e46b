/*
 * Builds the genre list as an html page and later edits that page's document when an entry is
 * pressed. The user's genres stand in bold before the schema's, directly behind an empty marker
 * span. The bold entries are found again by their source index relative to that marker, so the
 * markup written here and the index arithmetic must change together. The caller keeps the count of
 * user genres: ChooseGenre updates it, and the saving functions rely on it.
 */
#include "fb2/Fb2GenreList.h"

#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2PageFields.h"
#include "platform/html/Dom.h"

namespace fb2 {

namespace {

// A plain text scan, not an XML parse: the piece up to the next ">" is read as one tag. An
// unclosed tag ends the scan and keeps the entries found so far.
std::string SchemaEntries(const std::string& schema) {
    static const std::string Tag = "<xs:enumeration";
    std::string entries;
    size_t p = schema.find(Tag);
    while (p != std::string::npos) {
        const size_t end = schema.find('>', p);
        if (end == std::string::npos) break;
        const std::string genre = TagAttribute(schema.substr(p, end + 1 - p), "value");
        entries += "<DIV align=left>" + genre + "</DIV>";
        p = schema.find(Tag, end);
    }
    return entries;
}

std::string EntryText(const html::Element* e) {
    if (!e) return "";
    std::string text = e->InnerText();
    core::ReplaceAll(text, "\r\n", "");
    return core::TrimBlanks(text);
}

// The marker's source index; the bold entry i (from 1) is at marker + 2i - 1.
int MarkerIndex(html::Document& list) {
    const html::Element* marker = list.GetElementById("FirstEl");
    return marker ? marker->SourceIndex() : -1;
}

void RemoveEntry(html::Document& list, int index) {
    if (html::Element* e = list.All(index)) e->SetOuterHtml("");
}

// Null and the elements that frame the list are no genre; their text would be the whole list or
// nothing.
bool IsBesideTheEntries(const html::Element* e) {
    return !e || e->Is("BODY") || e->Is("HTML") || e->Is("BASEFONT");
}

}  // namespace

GenreListPage BuildGenreListPage(const GenreListRequest& request) {
    GenreListPage result;
    std::string user;
    if (request.UserGenres) {
        int32_t count = 0;
        // The saved text is joined with "; ", so each part is trimmed: "a; b" gives two entries
        // and "a" as the default.
        for (const std::string& part : core::SplitNonBlank(*request.UserGenres, ';', count, "")) {
            const std::string genre = core::TrimBlanks(part);
            if (genre.empty()) continue;
            if (result.DefaultGenre.empty()) result.DefaultGenre = genre;
            // B and DIV count as two elements, which is why the entries lie two indexes apart.
            user += "<B><DIV align=left>" + genre + "</DIV></B>";
            ++result.UserGenreCount;
        }
    }
    const std::string entries = user + SchemaEntries(request.Schema);
    if (entries.empty()) return result;
    // Nothing may stand between the marker span and the entries, or the computed indexes miss
    // them.
    result.Page = "<HTML>" + request.CharsetMeta +
                  "<BODY LEFTMARGIN =" + std::to_string(request.OffsetX) +
                  " RIGHTMARGIN =0 TOPMARGIN =" + std::to_string(request.OffsetY) +
                  " BOTTOMMARGIN =2 bgColor=#FAF0E6><STYLE> BODY { cursor: hand } </STYLE>"
                  "<BASEFONT size=\"3\" face=\"Times New Roman\"><SPAN id=FirstEl></SPAN>" +
                  entries + "</BASEFONT></BODY></HTML>";
    return result;
}

GenreListPage MakeFb2GenreListPage(const std::string& programFolder,
                                   const std::string& charsetMeta) {
    const std::string schema = core::JoinPath(programFolder, GenreSchemaFile);
    if (!core::FileExists(schema)) return {};
    GenreListRequest request;
    request.Schema = core::ReadWholeFile(schema);
    const std::string user = core::JoinPath(programFolder, UserGenreFile);
    if (core::FileExists(user)) request.UserGenres = core::ReadWholeFile(user);
    request.CharsetMeta = charsetMeta;
    return BuildGenreListPage(request);
}

bool ChooseGenre(html::Document& list, int& userGenreCount, const html::Element* pressed,
                 html::Document& description) {
    if (IsBesideTheEntries(pressed)) return false;
    // Markup and text are read before anything is removed, as the pressed element may itself be a
    // bold entry that goes below. The bold tags are dropped so that the new entry is not wrapped
    // twice.
    std::string markup = pressed->OuterHtml();
    core::ReplaceAll(markup, "<B>", "");
    core::ReplaceAll(markup, "</B>", "");
    const std::string chosen = EntryText(pressed);
    const int marker = MarkerIndex(list);
    if (chosen.empty() || marker < 0) return false;
    for (int i = 1; i <= userGenreCount; ++i) {
        // An earlier choice of the same genre goes first, so that it moves to the front and is not
        // listed twice. The second of three is at marker + 3; the count falls to two and rises to
        // three again below.
        if (EntryText(list.All(marker + 2 * i - 1)) != chosen) continue;
        RemoveEntry(list, marker + 2 * i - 1);
        --userGenreCount;
        break;
    }
    // With six entries and a new genre the count would be seven: the sixth, at marker + 11, is
    // removed and the count set back to six.
    if (++userGenreCount > MaxUserGenres) {
        RemoveEntry(list, marker + 2 * MaxUserGenres - 1);
        userGenreCount = MaxUserGenres;
    }
    // Directly behind the marker the new entry becomes number one, and the older ones move up by
    // two indexes.
    list.All(marker)->InsertAdjacentHtml("afterEnd", "<B>" + markup + "</B>");
    // The field's value as the model keeps it: never cut out of its markup.
    if (html::Element* field = description.GetElementById("b_genre")) {
        const std::string current = core::TrimBlanks(field->GetAttribute("value"));
        field->SetAttribute("value", current.empty() ? chosen : chosen + ", " + current);
    }
    return true;
}

std::string UserGenresText(html::Document& list, int userGenreCount) {
    const int marker = MarkerIndex(list);
    std::string text;
    for (int i = 1; marker >= 0 && i <= userGenreCount; ++i)
        text += (i > 1 ? "; " : "") + EntryText(list.All(marker + 2 * i - 1));
    return text;
}

void SaveFb2UserGenres(html::Document& list, int userGenreCount, const std::string& programFolder) {
    // Without a user genre the file stays as it is and is not emptied.
    if (userGenreCount <= 0) return;
    core::WriteWholeFile(core::JoinPath(programFolder, UserGenreFile),
                         UserGenresText(list, userGenreCount));
}

}  // namespace fb2
