// The help pages as the program folder holds them (the build copies the
// resources there): every page that a window, the main help or the contents
// can open, in Russian and in English, with a heading and with every caption
// of its window explained. The names come from the folders' help tables,
// which the windows open; a name written anywhere else in the sources is a
// fault of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/QuickHelp.h"
#include "mainwin/MenuFunctions.h"
#include "navhelp/HelpPages.h"
#include "platform/html/Dom.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they lie on disk, which the charset test depends on. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A name below the help folder ("Self Teaching\\RegExpEng.html0").
fs::path InHelpFolder(std::string name) {
    // The help tables write backslashes, which are ordinary characters in a path outside Windows;
    // with slashes the name works on either kind of system.
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(FC_PROGRAM_DIR) / "help" / name;
}

// Changes only ASCII letters. The bytes of Russian letters stay as they are, so a Russian caption
// has to match its page in case as well.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Blanks of any kind (a no-break space among them) as one blank.
std::string OneBlank(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 a no-break space is the two bytes C2 A0, so the loop steps once more below to
        // pass the second. At the last byte compare() takes the one byte left and finds no match.
        const bool nbsp = text.compare(i, 2, "\xC2\xA0") == 0;
        if (nbsp || text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n') {
            // A blank is added only after something that is not a blank, so leading blanks vanish
            // and a run becomes one: "  a \t b" gives "a b". The one blank that may remain at the
            // end is cut after the loop.
            if (!out.empty() && out.back() != ' ') out += ' ';
            if (nbsp) ++i;
            continue;
        }
        out += text[i];
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// ASCII letters and digits only. The bytes of a Russian letter do not count, so the whole-word
// rule in Names() does not hold back a Russian caption found inside a longer word.
bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A page as a reader meets it: its text, its headings, its anchors and links.
struct ShownPage {
    // False when there is no such file; the other fields are then empty, so callers ask this first
    // where a missing page must be told from an empty one.
    bool Found = false;
    std::string Text;  // lower case, blanks as one
    int Headings = 0;
    std::set<std::string> Anchors;
    std::vector<std::string> Links;
};

ShownPage ShowPage(const fs::path& path) {
    ShownPage page;
    if (!fs::is_regular_file(path)) return page;
    page.Found = true;
    html::Document doc(0);
    doc.Load(ReadFile(path));
    // The text stays empty for a page without a body, and then no caption is found in it.
    if (html::Element* body = doc.Body()) page.Text = Lower(OneBlank(body->InnerText()));
    for (const char* h : {"H1", "H2", "H3", "H4", "H5", "H6"})
        page.Headings += doc.GetElementsByTagName(h).Length();
    const html::ElementCollection anchors = doc.GetElementsByTagName("A");
    for (int i = 0; i < anchors.Length(); ++i) {
        const html::Element* a = anchors.Item(i);
        // Both the name and the id of an A element can be the target of a link. An id on any other
        // element is not gathered, so a link to one counts as broken.
        if (!a->Name().empty()) page.Anchors.insert(a->Name());
        if (!a->Id().empty()) page.Anchors.insert(a->Id());
        const std::string href = a->GetAttribute("href");
        if (!href.empty()) page.Links.push_back(href);
    }
    return page;
}

// The caption stands in the text as words of their own ("apply", not the
// start of "applying").
bool Names(const ShownPage& page, const std::string& caption) {
    const std::string sought = Lower(OneBlank(caption));
    // An empty caption asks for nothing and counts as named. The return also keeps sought[0] and
    // sought.back() below from reading an empty string.
    if (sought.empty()) return true;
    // Every occurrence is tried, as the first may be part of a longer word. In "applying, then
    // apply" the hit at 0 is followed by "i" and fails; the one at 15 ends with the text and
    // counts.
    for (size_t at = page.Text.find(sought); at != std::string::npos;
         at = page.Text.find(sought, at + 1)) {
        const size_t end = at + sought.size();
        // A free edge is asked for only where the caption itself has a letter or digit there:
        // "Save..." may be followed directly by a letter, but "Save" may not.
        const bool startFree = at == 0 || !IsWordByte(page.Text[at - 1]) || !IsWordByte(sought[0]);
        const bool endFree =
            end == page.Text.size() || !IsWordByte(page.Text[end]) || !IsWordByte(sought.back());
        if (startFree && endFree) return true;
    }
    return false;
}

struct Entry {
    std::string Folder;
    core::QuickHelp Help;
};

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (const core::QuickHelpTable& table : core::QuickHelpTables())
        for (const core::QuickHelp& help : table.Entries()) entries.push_back({table.Folder, help});
    return entries;
}

std::string Where(const Entry& e) {
    return e.Folder + " " + e.Help.Window;
}

// The self-teaching lessons of the Help menu, each language's file.
std::vector<std::string> LessonFiles() {
    // The order matters: each lesson adds its Russian file and then its English one, so an even
    // index and the next one are a pair. The lesson test steps through the list by two.
    std::vector<std::string> files;
    for (const mainwin::SelfTeachingLesson& lesson : mainwin::SelfTeachingLessons()) {
        if (lesson.FileName.empty()) continue;
        const navhelp::HelpPair pair = navhelp::LanguageVariants(lesson.FileName);
        for (const std::string& f : {pair.Russian, pair.English})
            files.push_back("Self Teaching\\" + f);
    }
    return files;
}

std::set<std::string> KnownPageNames() {
    std::set<std::string> names;
    auto add = [&names](const std::string& page) {
        // Names are kept without their folder, since the search through the sources captures only
        // the last part: "Self Teaching\\RegExpEng.html0" is known as "RegExpEng.html0".
        const size_t slash = page.find_last_of("\\/");
        names.insert(slash == std::string::npos ? page : page.substr(slash + 1));
    };
    for (const Entry& e : Entries()) {
        add(e.Help.Russian);
        add(e.Help.English);
    }
    for (const std::string& f : LessonFiles()) add(f);
    add(navhelp::ContentsTitlePair().Russian);
    add(navhelp::ContentsTitlePair().English);
    return names;
}

bool OfTheSources(const std::string& relative) {
    // rfind with position 0 tests the beginning only, so this leaves out top-level folders
    // starting with "build" and hidden ones such as ".git".
    if (relative.rfind("build", 0) == 0 || relative.rfind(".", 0) == 0) return false;
    if (relative.find("/tests/") != std::string::npos) return false;
    if (relative.find("/fuzz/") != std::string::npos) return false;
    return relative.size() > 2 && (relative.ends_with(".cpp") || relative.ends_with(".h"));
}

TEST(HelpPageNames, EveryPageNamedInTheSourcesIsInAHelpTable) {
    // A quoted file name ending in Rus or Eng before .htm or .html0.
    static const std::regex named(R"re("[^"\n]*?([A-Za-z0-9_]+(?:Rus|Eng)\.html?0?)")re");
    const std::set<std::string> known = KnownPageNames();
    const fs::path root(FC_SOURCE_ROOT);
    std::string strays;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string relative = item.path().lexically_relative(root).generic_string();
        if (!item.is_regular_file() || !OfTheSources(relative)) continue;
        std::istringstream lines(ReadFile(item.path()));
        for (std::string line; std::getline(lines, line);) {
            // The test for a line of blanks comes first because compare() throws when its start is
            // npos. Only lines that begin with the comment sign are passed over; a name in a
            // comment after code is still checked.
            if (line.find_first_not_of(' ') != std::string::npos &&
                line.compare(line.find_first_not_of(' '), 2, "//") == 0)
                continue;  // a comment's example
            for (std::sregex_iterator it(line.begin(), line.end(), named), end; it != end; ++it)
                if (!known.count((*it)[1])) strays += "\n  " + relative + ": " + (*it)[1].str();
        }
    }
    if (!strays.empty())
        ADD_FAILURE() << "help pages named outside the folders' help tables (put them in the "
                         "folder's table and open them from there):"
                      << strays;
}

TEST(HelpPages, EveryPageIsInTheProgramFolderInBothLanguagesWithAHeading) {
    const std::vector<Entry> entries = Entries();
    // Without entries the loops below would check nothing and the test would pass.
    ASSERT_FALSE(entries.empty());
    std::string missing;
    std::set<std::string> told;
    for (const Entry& e : entries)
        for (const std::string& name : {e.Help.Russian, e.Help.English}) {
            // A page that serves several windows is checked once and reported under the first of
            // them.
            if (!told.insert(name).second) continue;
            const ShownPage page = ShowPage(InHelpFolder(name));
            if (!page.Found)
                missing += "\n  " + name + " (" + Where(e) + "): missing";
            else if (page.Headings == 0)
                missing += "\n  " + name + " (" + Where(e) + "): no heading";
        }
    // The title pages of the contents only have to exist; no heading is asked of them.
    for (const std::string& name :
         {navhelp::ContentsTitlePair().Russian, navhelp::ContentsTitlePair().English})
        if (!fs::is_regular_file(InHelpFolder(name)))
            missing += "\n  " + name + " (the help window's contents title): missing";
    if (!missing.empty()) ADD_FAILURE() << "pages of " << FC_PROGRAM_DIR << "/help:" << missing;
}

TEST(HelpPages, EveryPageNamesEachCaptionOfItsWindow) {
    std::string missing;
    // No page is skipped as already seen here: windows that share a page can have different
    // captions. The same caption list is sought in the Russian page and in the English one.
    for (const Entry& e : Entries())
        for (const std::string& name : {e.Help.Russian, e.Help.English}) {
            const ShownPage page = ShowPage(InHelpFolder(name));
            if (!page.Found) continue;  // the test above names it
            std::string unnamed;
            for (const std::string& caption : e.Help.Captions)
                if (!Names(page, caption)) unnamed += " \"" + caption + "\"";
            if (!unnamed.empty()) missing += "\n  " + name + " (" + Where(e) + "):" + unnamed;
        }
    if (!missing.empty())
        ADD_FAILURE() << "captions of the window that its page does not name:" << missing;
}

// A link's file below the help folder, as the page's folder resolves it;
// empty for a web address and for an anchor of the page itself.
std::string LinkedFile(const std::string& pageName, std::string href) {
    // The anchor is cut before the test for a colon, so a colon inside an anchor does not make a
    // link a web address. "#top" leaves nothing and gives the empty result.
    const size_t hash = href.find('#');
    if (hash != std::string::npos) href = href.substr(0, hash);
    if (href.empty() || href.find(':') != std::string::npos) return "";
    // Only the escaped blank is decoded; a link with any other escape is looked up as written.
    for (size_t at = href.find("%20"); at != std::string::npos; at = href.find("%20"))
        href.replace(at, 3, " ");
    // A link counts from its page's folder. From "Self Teaching\\RegExpEng.html0" the link
    // "../Main.htm#top" becomes "Self Teaching/../Main.htm" and then "Main.htm", a name relative
    // to the help folder with forward slashes.
    std::string base = pageName;
    std::replace(base.begin(), base.end(), '\\', '/');
    const size_t slash = base.rfind('/');
    base = slash == std::string::npos ? "" : base.substr(0, slash + 1);
    return fs::path(base + href).lexically_normal().generic_string();
}

std::set<std::string> LinkedFiles(const std::string& pageName) {
    std::set<std::string> files;
    // The loop binds to a member of the returned page, which keeps that temporary alive until the
    // loop ends. A missing page has no links and gives an empty set.
    for (const std::string& href : ShowPage(InHelpFolder(pageName)).Links)
        if (const std::string f = LinkedFile(pageName, href); !f.empty()) files.insert(f);
    return files;
}

// LinkedFile() gives forward slashes, so a table name must take the same form before it is looked
// up among the links.
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The main page walks the road of a book with a link to each window's page
// of its own language; the contents page links every page.
TEST(HelpPages, MainPageAndContentsLinkEveryPage) {
    std::map<std::string, std::string> pageOfKind;
    for (const Entry& e : Entries()) {
        if (e.Help.Window == "main help") pageOfKind["main ru"] = e.Help.Russian;
        if (e.Help.Window == "main help") pageOfKind["main en"] = e.Help.English;
        if (e.Help.Window == "contents") pageOfKind["contents"] = e.Help.English;
    }
    // Stops when a table entry for the main help or the contents is absent; operator[] below would
    // otherwise quietly supply an empty page name.
    ASSERT_EQ(pageOfKind.size(), 3u);
    const std::set<std::string> russian = LinkedFiles(pageOfKind["main ru"]),
                                english = LinkedFiles(pageOfKind["main en"]),
                                contents = LinkedFiles(pageOfKind["contents"]);
    std::string unlinked;
    std::set<std::string> told;
    for (const Entry& e : Entries()) {
        if (e.Help.Window == "main help" || e.Help.Window == "contents") continue;
        // Windows are grouped by their English page, so a page shared by several is looked up
        // once.
        if (!told.insert(e.Help.English).second) continue;
        if (!russian.count(Slashed(e.Help.Russian)))
            unlinked += "\n  " + pageOfKind["main ru"] + " -> " + e.Help.Russian;
        if (!english.count(Slashed(e.Help.English)))
            unlinked += "\n  " + pageOfKind["main en"] + " -> " + e.Help.English;
        // The one contents page has to link both languages, while each main page above answers
        // only for its own.
        for (const std::string& page : {e.Help.Russian, e.Help.English})
            if (!contents.count(Slashed(page)))
                unlinked += "\n  " + pageOfKind["contents"] + " -> " + page;
    }
    // The loop above passed over the main pages, so their links from the contents are checked
    // here. Their names are compared as the table has them, without Slashed().
    for (const std::string& page : {pageOfKind["main ru"], pageOfKind["main en"]})
        if (!contents.count(page)) unlinked += "\n  " + pageOfKind["contents"] + " -> " + page;
    if (!unlinked.empty()) ADD_FAILURE() << "links that are not there:" << unlinked;
}

std::vector<std::string> PagesOfTheHelpFolder() {
    std::vector<std::string> pages;
    // Walks the folder itself, not the tables, so pages that no window opens are checked too. The
    // iterator throws if the folder is missing, which fails the test instead of passing it with no
    // pages.
    const fs::path help = fs::path(FC_PROGRAM_DIR) / "help";
    for (const auto& item : fs::recursive_directory_iterator(help)) {
        const std::string ext = item.path().extension().string();
        if (item.is_regular_file() && (ext == ".htm" || ext == ".html" || ext == ".html0"))
            pages.push_back(item.path().lexically_relative(help).generic_string());
    }
    return pages;
}

TEST(HelpPages, EveryLinkLeadsToAPageAndItsAnchor) {
    std::string broken;
    for (const std::string& name : PagesOfTheHelpFolder()) {
        const ShownPage page = ShowPage(InHelpFolder(name));
        const std::set<std::string> links(page.Links.begin(), page.Links.end());
        for (const std::string& href : links) {
            if (href.find(':') != std::string::npos) continue;  // a web address
            const size_t hash = href.find('#');
            const std::string file = LinkedFile(name, href);
            // A link with only an anchor has no file, and its target is the page already read.
            const ShownPage target = file.empty() ? page : ShowPage(InHelpFolder(file));
            // The missing page is tested first, as it has no anchors to compare. Anchors must
            // match exactly, case included; a bare "#" is reported, because empty names are never
            // gathered.
            if (!target.Found)
                broken += "\n  " + name + ": " + href + " (no such page)";
            else if (hash != std::string::npos && !target.Anchors.count(href.substr(hash + 1)))
                broken += "\n  " + name + ": " + href + " (no such anchor)";
        }
    }
    if (!broken.empty()) ADD_FAILURE() << "links that lead nowhere:" << broken;
}

bool IsUtf8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The top bits of the first byte give the length: 0xD0 >> 5 is 6, so two bytes. A
        // continuation byte in first place, such as 0xBF, fits no case and gives 0.
        const size_t length = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        // Also refuses a character cut off by the end of the file, which keeps the loop below
        // within the string.
        if (length == 0 || i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// A page with letters beyond ASCII says its charset, and its bytes are in it.
TEST(HelpPages, EveryPageWithRussianLettersDeclaresItsCharset) {
    std::string wrong;
    for (const std::string& name : PagesOfTheHelpFolder()) {
        const std::string bytes = ReadFile(InHelpFolder(name));
        // Where char is signed, bytes from 0x80 up are negative, so a page of plain ASCII is
        // passed over: it reads the same in either charset.
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; })) continue;
        // The declaration has to stand within the first 4096 bytes, with the value directly after
        // the equals sign. Lower() lets "charset=UTF-8" count too.
        const std::string lower = Lower(bytes.substr(0, 4096));
        const bool cp1251 = lower.find("charset=windows-1251") != std::string::npos;
        const bool utf8 = lower.find("charset=utf-8") != std::string::npos;
        // Russian text in windows-1251 hardly ever passes as UTF-8: in CF F0 the first byte
        // announces two, but F0 is no continuation byte. A page that declares both charsets is
        // reported whichever its bytes are in.
        if (!cp1251 && !utf8)
            wrong += "\n  " + name + ": no charset";
        else if (utf8 && !IsUtf8(bytes))
            wrong += "\n  " + name + ": not UTF-8";
        else if (cp1251 && IsUtf8(bytes))
            wrong += "\n  " + name + ": UTF-8 bytes under windows-1251";
    }
    if (!wrong.empty()) ADD_FAILURE() << "charsets:" << wrong;
}

// The Help menu's lessons: each is there in both languages or in neither (a
// missing one says "under development"), and the first lesson, the sample
// of the first start, is there.
TEST(SelfTeaching, EveryLessonIsThereInBothLanguagesOrNeither) {
    const std::vector<std::string> files = LessonFiles();
    // The checks after the loop read files[0] and files[1], so the test must stop here if there is
    // no lesson.
    ASSERT_GE(files.size(), 2u);
    for (size_t i = 0; i + 1 < files.size(); i += 2)
        EXPECT_EQ(fs::is_regular_file(InHelpFolder(files[i])),
                  fs::is_regular_file(InHelpFolder(files[i + 1])))
            << files[i] << " / " << files[i + 1];
    // The comparison in the loop is also content when both files are missing, so the first
    // lesson's two files are asked for by themselves.
    EXPECT_TRUE(fs::is_regular_file(InHelpFolder(files[0]))) << files[0];
    EXPECT_TRUE(fs::is_regular_file(InHelpFolder(files[1]))) << files[1];
}

}  // namespace
