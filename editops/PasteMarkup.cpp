// Pasted markup made safe for the book it joins: pictures copied under fresh
// names, anchors renamed where they could clash with the book's.
#include <algorithm>
#include <map>
#include <set>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MainWindowHost.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "editops/EditopsMessages.h"
#include "editops/ImportPictures.h"
#include "editops/Paste.h"
#include "editops/Symbols.h"
#include "platform/html/Dom.h"
#include "textlib/HtmlLinks.h"
#include "textlib/HtmlTags.h"
#include "textlib/HtmlTextState.h"

namespace editops {
namespace {

// The first round of 20 tries draws short names and a second round of 20 draws 64 digits, so a
// name maker gives up after 40 tries in all.
constexpr int16_t NameDigits = 10;
constexpr int16_t LongNameDigits = 64;
constexpr int NameTries = 20;

// The prefix may stand anywhere in the source, so a web address with a folder path in front of it
// still counts.
bool IsWebSource(const std::string& src) {
    for (const std::string& prefix : core::Globals().UrlPrefixes)
        if (src.find(prefix) != std::string::npos) return true;
    return false;
}

// --- pictures

struct PictureCopy {
    std::string Tag;  // the new tag, "" when the picture stays as it was
    // Set only when the source led to no existing file; one such picture is enough for
    // PreparePastedPictures to run RestoreWebSources over the whole markup.
    bool Web = false;
};

// Copies the picture of one tag into the work folder; a gif becomes a bmp.
PictureCopy CopyPastedPicture(const std::string& tag) {
    const std::string src = textlib::GetAttributeValue(tag, "src", false);
    const std::string path = textlib::ResolvePicturePath(core::Session(), src, true, "", false, "");
    // A source without a file on disk keeps its tag; the caller only learns whether it was a web
    // source.
    if (path.empty() || !core::FileExists(path)) return {"", IsWebSource(src)};
    std::string ext = core::LowerAscii(core::FileOperation(core::FaExtension, path));
    const bool fromGif = ext == "gif";
    // The extension changes before the name is drawn, because the name's ending and the free-name
    // test must both fit the file that is written.
    if (fromGif) ext = "bmp";
    const std::string name = MakeRandomFileName(ext, true, "");
    // With no free name the result is an empty Tag, which the caller reads as "keep the old tag".
    if (name.empty()) return {};
    std::string target = core::JoinPath(core::Session().BookFolder, name);
    if (fromGif)
        ConvertPictureToBmp(path, target);
    else
        core::FileOperation(core::FaCopyFiles, path, target);
    // Success is judged by the file itself, so a failed copy or conversion leaves the old tag
    // instead of one that points to nothing.
    if (!core::FileExists(target)) return {};
    // The tag gets the bare file name, while the copy was written to the full path in the book's
    // folder. Width, height and other attributes of the old tag are dropped.
    return {"<IMG src=\"" + name + "\">", false};
}

// Web sources that the picture finder made into program paths come back.
void RestoreWebSources(std::string& html) {
    const std::string folder = core::Core().ProgramFolder;
    for (const char* web : {"http:/", "ftp:/"}) core::ReplaceAll(html, folder + "\\" + web, web);
}

// --- anchors

// The paste marker of the anchor passes (two control characters).
const std::string PasteMarker = "\x05\x06";

// What decides the new name of an anchor or link target met for the first
// time; "" keeps the name.
using NewNameRule = std::string (*)(html::Document& doc, const std::string& old, bool isHref,
                                    const std::set<std::string>& bookTargets);

// Ignores the old name. When no unique name is found the result is "", and PlanAnchorNames then
// keeps the old name.
std::string AlwaysNew(html::Document& doc, const std::string&, bool, const std::set<std::string>&) {
    return MakeUniqueAnchorName(doc, "aRan_", "", NameDigits);
}

// Own-format markup keeps its names unless the book uses them: a link target
// that the book links to, an anchor that the book has.
std::string NewOnClash(html::Document& doc, const std::string& old, bool isHref,
                       const std::set<std::string>& bookTargets) {
    // The two cases ask different sources: a link target is looked up in the set gathered from the
    // book's links, an anchor in the live document by its name.
    const bool clash = isHref ? bookTargets.count(old) > 0 : !doc.GetElementsByName(old).Empty();
    return clash ? MakeUniqueAnchorName(doc, "aRan_", "", NameDigits) : "";
}

std::set<std::string> BookLinkTargets(html::Document& doc) {
    std::set<std::string> targets;
    for (html::Element* link : doc.Links()) {
        const std::string href = link->GetAttribute("href");
        if (IsWebSource(href)) continue;
        const size_t hash = href.rfind('#');
        // The target is the text after the last #, so page.htm#p2 gives p2; an href without #
        // counts whole.
        const std::string target =
            core::TrimBlanks(hash == std::string::npos ? href : href.substr(hash + 1));
        if (!target.empty() &&
            target.find("Vuvider_Book_Description_Name_False") == std::string::npos)
            targets.insert(target);
    }
    return targets;
}

// The names of the A tags in order, each decided when it is met first: the
// whole-text replacements of one name would otherwise be rerun per tag.
std::map<std::string, std::string> PlanAnchorNames(html::Document& doc, const std::string& html,
                                                   NewNameRule rule) {
    // Walking all links of the book is done only for the clash rule, as AlwaysNew does not read
    // the set.
    const std::set<std::string> targets =
        rule == &NewOnClash ? BookLinkTargets(doc) : std::set<std::string>{};
    std::map<std::string, std::string> names;
    auto decide = [&](const std::string& old, bool isHref) {
        // The first decision for a name stands. Drawing again for a later tag would give one old
        // name two new ones and part links from their anchors.
        if (old.empty() || names.count(old)) return;
        const std::string fresh = rule(doc, old, isHref, targets);
        // A name that stays is entered as its own replacement, so it too counts as decided and the
        // rule is not asked again.
        names[old] = fresh.empty() ? old : fresh;
    };
    size_t pos = 0;
    while ((pos = html.find("<A ", pos)) != std::string::npos) {
        const size_t close = html.find('>', pos);
        if (close == std::string::npos) break;
        const std::string tag = html.substr(pos, close - pos + 1);
        pos = close;
        if (tag.rfind("<A id=Vuvider_Book_Description", 0) == 0) continue;
        const std::string href = textlib::GetAttributeValue(tag, "href", false);
        std::string name = textlib::GetAttributeValue(tag, "name", false);
        // The id serves as the anchor's name only when the tag has no name attribute.
        if (name.empty()) name = textlib::GetAttributeValue(tag, "id", false);
        if (!href.empty()) {
            if (IsWebSource(href) ||
                href.find("Vuvider_Book_Description_Name_False") != std::string::npos)
                continue;
            decide(href, true);
        }
        decide(name, false);
    }
    return names;
}

// The renamed forms: href="#old" and " name=old" before ">" or a blank.
void RenameAnchors(std::string& html, const std::map<std::string, std::string>& names) {
    static const std::string Href = "href=\"#", Name = " name=";
    std::string out;
    out.reserve(html.size());
    size_t pos = 0;
    while (pos < html.size()) {
        const size_t h = html.find(Href, pos), n = html.find(Name, pos);
        // A form that is not found gives npos, the largest value, so the minimum picks the other
        // one; npos remains only when both are missing.
        const size_t at = std::min(h, n);
        if (at == std::string::npos) break;
        const bool isHref = at == h;
        const size_t from = at + (isHref ? Href.size() : Name.size());
        // A link target runs to its closing quote. An anchor name counts only when bare: in
        // name="x" the search stops at once on the quote, and the name is left alone.
        const size_t to = isHref ? html.find('"', from) : html.find_first_of("> \"", from);
        const std::string old = to == std::string::npos ? "" : html.substr(from, to - from);
        const bool ends = to != std::string::npos && (isHref || html[to] != '"');
        const auto it = ends ? names.find(old) : names.end();
        // Copies up to and including the marker text. In <A href="#ch1"> the name starts at 10 and
        // ends at 13: the first ten characters are copied, the new name follows, and the rest is
        // copied from 13 on.
        out.append(html, pos, from - pos);
        if (it != names.end()) {
            out += it->second;
            pos = to;
        } else {
            // Only the marker is passed; the unchanged name goes out with the next copied stretch.
            pos = from;
        }
    }
    out.append(html, pos, std::string::npos);
    html.swap(out);
}

void PrepareAnchors(html::Document& doc, std::string& html, NewNameRule rule) {
    if (html.find("<A") == std::string::npos) return;
    core::ShowStatusBusy(Msg(MsgId::AnchorsForPaste), true);
    // Joining the lines puts a single blank before an attribute that began a new line, as
    // RenameAnchors finds an anchor name only after a blank.
    core::ReplaceAll(html, " \r\n", " ");
    textlib::MakeFileLinksLocal(html);
    core::ReplaceAll(html, PasteMarker, "");
    // The plan is complete before the first replacement, and both steps read the same text;
    // changes to the markup that affect names or links belong above this line.
    RenameAnchors(html, PlanAnchorNames(doc, html, rule));
    core::ReplaceAll(html, "<a", "<A");
    core::ShowStatusDone("");
}

}  // namespace

int32_t FindHighestPictureNumber(html::Document& doc) {
    int32_t highest = 0;
    for (html::Element* img : doc.GetElementsByTagName("IMG")) {
        const std::string src = core::TrimBlanks(img->GetAttribute("src"));
        if (src.empty()) continue;
        const std::string name =
            core::TrimBlanks(core::FileOperation(core::FaFileNameNoExtension, src));
        // The last double underscore counts: FcImAb__12 gives 12, while FcImAb__12a is skipped
        // because of the letter.
        const size_t mark = name.rfind("__");
        if (name.rfind("FcIm", 0) != 0 || mark == std::string::npos) continue;
        const std::string digits = name.substr(mark + 2);
        // At most nine digits keep the value within int32_t, and the test for empty or non-digit
        // text keeps std::stol from throwing.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        highest = std::max(highest, static_cast<int32_t>(std::stol(digits)));
    }
    return highest;
}

void PreparePastedPictures(html::Document& doc, std::string& html) {
    if (html.find("<IMG ") == std::string::npos) return;
    core::ShowStatusBusy(Msg(MsgId::ImagesForPaste), true);
    textlib::ShortenPicturePaths(core::Session(), html);
    // The number only feeds the status text; the copies get random names. With 12 as the book's
    // highest, the first message shows 13, and a picture that is not copied leaves the count as it
    // is.
    int32_t n = FindHighestPictureNumber(doc);
    bool webMet = false;
    std::string out;
    out.reserve(html.size());
    size_t pos = 0;
    for (size_t at; (at = html.find("<IMG ", pos)) != std::string::npos;) {
        const size_t close = html.find('>', at);
        // An unclosed tag ends the work; it and everything after it are appended unchanged below
        // the loop.
        if (close == std::string::npos) break;
        core::ShowStatusBusy(Msg(MsgId::PreparingPictures) + std::to_string(n + 1), true);
        const PictureCopy copy = CopyPastedPicture(html.substr(at, close - at + 1));
        webMet = webMet || copy.Web;
        out.append(html, pos, at - pos);
        out += copy.Tag.empty() ? html.substr(at, close - at + 1) : copy.Tag;
        if (!copy.Tag.empty()) ++n;
        pos = close + 1;
    }
    out.append(html, pos, std::string::npos);
    html.swap(out);
    // Must follow the swap, since it works on the finished markup and would otherwise change text
    // that is thrown away.
    if (webMet) RestoreWebSources(html);
    SetSymbolPanelText("");
    core::ShowStatusDone("");
}

void PrepareAnchorsForPaste(html::Document& doc, std::string& html) {
    PrepareAnchors(doc, html, &AlwaysNew);
}

void PrepareOwnAnchorsForPaste(html::Document& doc, std::string& html) {
    PrepareAnchors(doc, html, &NewOnClash);
}

std::string MakeUniqueAnchorName(html::Document& doc, const std::string& prefix,
                                 const std::string& suffix, int16_t length) {
    const std::string head = (prefix.empty() ? std::string("aRan_") : prefix) + suffix;
    // A crowded set of short names is escaped by the longer second round; the caller's length
    // applies to the first round only.
    for (int16_t digits : {length, LongNameDigits})
        for (int i = 0; i < NameTries; ++i) {
            std::string candidate = head + core::RandomDigitString(digits);
            if (doc.GetElementsByName(candidate).Empty()) return candidate;
        }
    return "";
}

std::string MakeRandomFileName(const std::string& extension, bool nameOnly,
                               const std::string& prefix) {
    return MakeRandomFileNameIn(core::Session().BookFolder, extension, nameOnly, prefix);
}

// The extension comes without its dot: png and an empty prefix give a name such as
// pRnd_0123456789.png.
std::string MakeRandomFileNameIn(const std::string& folder, const std::string& extension,
                                 bool nameOnly, const std::string& prefix) {
    const std::string head = prefix.empty() ? std::string("pRnd_") : prefix;
    for (int16_t digits : {NameDigits, LongNameDigits})
        for (int i = 0; i < NameTries; ++i) {
            const std::string name = head + core::RandomDigitString(digits) + "." + extension;
            const std::string path = core::JoinPath(folder, name);
            // The name is free only at the moment of the test. No file is created here, so the
            // caller has to write the file to claim the name.
            if (!core::FileExists(path)) return nameOnly ? name : path;
        }
    return "";
}

}  // namespace editops
