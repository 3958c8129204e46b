/*
 * Checks how author text becomes names and titles: split into a table, rewritten in another order,
 * told from lines that name no author, and parted from a title on the same line. Cases are written
 * in UTF-8, turned by AnsiText into the bytes the library works on, and compared after Utf8Text
 * has turned them back. Several of the calls take no text: they read and rewrite CurrentAuthor and
 * CurrentTitle in the state behind HtmlText(), so a test sets those fields first and reads them
 * afterwards. The fixture resets that state and the settings around each test.
 */
#include <gtest/gtest.h>

#include "DefaultSettings.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/TextServices.h"
#include "textlib/AuthorNames.h"
#include "textlib/BookLanguage.h"
#include "textlib/HtmlTextState.h"
#include "textlib/TextLibState.h"
#include "textlib/TitleHeuristics.h"

using namespace textlib;
using core::AnsiText;

namespace {

// The state under test lives outside the fixture object, so the new instance that gtest makes for
// each test does not clear it; the two hooks do.
class AuthorNames : public ::testing::Test {
  protected:
    // The text services are reset before they are registered, so that the registration is the last
    // thing done to them before the test body runs.
    void SetUp() override {
        ResetTextLib();
        ResetHtmlText();
        core::ResetGlobals();
        RestoreDefaultSettings();
        core::ResetCoreTextServices();
        RegisterCoreTextServices();
    }
    // Clears again on the way out, so that a language or an author left by a test does not reach
    // other suites of the same process. The core globals are reset on the way in only.
    void TearDown() override {
        ResetTextLib();
        ResetHtmlText();
        RestoreDefaultSettings();
        core::ResetCoreTextServices();
    }
};

// "First/Middle/Last; First/Middle/Last" with "-" for an empty part.
std::string Describe(const std::vector<AuthorName>& table, int16_t count) {
    // The parts are held as ANSI text and the expected rows as UTF-8, hence the conversion. The
    // "-" keeps an empty part visible: a name without a middle part reads "First/-/Last".
    auto part = [](const std::string& p) {
        return p.empty() ? std::string("-") : core::Utf8Text(p);
    };
    std::string out;
    // The rows are numbered from 1: element 0 is not read, and the table must hold at least count
    // + 1 elements. With a count of 0 nothing is read and the result is empty.
    for (int i = 1; i <= count; ++i) {
        if (i > 1) out += "; ";
        out += part(table[i].First) + "/" + part(table[i].Middle) + "/" + part(table[i].Last);
    }
    return out;
}

}  // namespace

// Of several words the first is the first name, the last one the last name, and what lies between
// goes whole into the middle part: "Jean Paul Marc Lebrun" gives "Jean/Paul Marc/Lebrun". A comma
// at the end still opens a second author, so "Анна Линд," counts 2 with an empty second row. A
// note in brackets stays with the last name and gets a blank before it when it has none.
TEST_F(AuthorNames, SplitAuthorNamesTable) {
    // Two first names joined by "и" share the surname that follows, turned from plural to
    // singular: "Дроздовы" gives "Дроздов" twice, "Заречные" gives "Заречный", and a line in
    // capitals stays in capitals.
    struct Case {
        const char* authors;
        int16_t count;
        const char* rows;
    } cases[] = {
        {"", 0, ""},
        {"   ", 0, ""},
        {"Анна Линд, Олег Седов", 2, "Анна/-/Линд; Олег/-/Седов"},
        {"Ludwig van Berne", 1, "Ludwig/-/van Berne"},
        {"Jean Paul de Marne", 1, "Jean/Paul/de Marne"},
        {"Jean Paul Marc Lebrun", 1, "Jean/Paul Marc/Lebrun"},
        {"Пётр Орлов-Белый", 1, "Пётр/-/Орлов-Белый"},
        {"Олег Седов (ред.)", 1, "Олег/-/Седов (ред.)"},
        {"Олег Седов(ред.)", 1, "Олег/-/Седов (ред.)"},
        {"Седов(ред.)", 1, "Седов(ред.)/-/-"},
        {"A. Linde, B. Moor", 2, "A./-/Linde; B./-/Moor"},
        {"A. Linde and B. Moor", 2, "A/-/Linde; B/-/Moor"},
        {"Анна и Олег Дроздовы", 2, "Анна/-/Дроздов; Олег/-/Дроздов"},
        {"Ирина и Павел Заречные", 2, "Ирина/-/Заречный; Павел/-/Заречный"},
        {"ИРИНА И ПАВЕЛ ЗАРЕЧНЫЕ", 2, "ИРИНА/-/ЗАРЕЧНЫЙ; ПАВЕЛ/-/ЗАРЕЧНЫЙ"},
        {"Лось и Орлов", 2, "Лось/-/Орлов; Орлов/-/Орлов"},
        {"Анна и Олег Петрович Седов", 2, "Анна/-/-; Олег/-/Петрович"},
        {"Anna Lind and Oleg Moor and Ivan Sedov", 2, "Anna/-/Lind; Oleg/-/Moor"},
        {"Anna Lind, Oleg Moor and Ivan Sedov", 2, "Anna/-/Lind,; Ivan/-/Sedov"},
        {"ИВАН СЕДОВ", 1, "ИВАН/-/СЕДОВ"},
        {"Анна Линд,", 2, "Анна/-/Линд; -/-/-"},
        // Blank runs squeezed and the ends trimmed first.
        {"  Jean   Paul de  Marne ", 1, "Jean/Paul/de Marne"},
        // A particle opens the last name, whatever follows it: two surnames,
        // or a second particle.
        {"Miguel de Cervantes Saavedra", 1, "Miguel/-/de Cervantes Saavedra"},
        {"Jean de La Fontaine", 1, "Jean/-/de La Fontaine"},
        {"Joost van den Vondel", 1, "Joost/-/van den Vondel"},
        {"Pierre Ambroise Choderlos de Laclos", 1, "Pierre/Ambroise Choderlos/de Laclos"},
        {"Marie du Deffand, Jean le Rond", 2, "Marie/-/du Deffand; Jean/-/le Rond"},
        {"Луи де Фюнес де Галарса", 1, "Луи/-/де Фюнес де Галарса"},
        // "von" is no particle: a German name is filed under its surname,
        // the "von" after the given names.
        {"Johann Wolfgang von Goethe", 1, "Johann/Wolfgang von/Goethe"},
        {"Heinrich von Kleist", 1, "Heinrich/von/Kleist"},
        // A patronymic is the middle name.
        {"Фёдор Михайлович Достоевский", 1, "Фёдор/Михайлович/Достоевский"},
    };
    for (const auto& c : cases) {
        const std::string authors = AnsiText(c.authors);
        // Starts at -1, which no case expects, so a call that never writes the count fails even in
        // the cases that expect 0.
        int16_t count = -1;
        // The call writes the count that Describe then uses as its bound, so it has to come before
        // both checks.
        const auto table = SplitAuthorNames(authors, count);
        EXPECT_EQ(count, c.count) << c.authors;
        EXPECT_EQ(Describe(table, count), c.rows) << c.authors;
    }
}

// Covers four rewriters. Three work in place on the string they are given;
// NormalizeBookAuthorNames works on CurrentAuthor instead.
TEST_F(AuthorNames, RewritingTheNames) {
    // The orders agree with the splits of the table test: a particle moves to the front together
    // with its surname, "van den Vondel Joost", while "von" stays behind the given names. Several
    // authors are turned one by one and joined again with a comma.
    const struct {
        const char* before;
        const char* after;
    } lastNameFirst[] = {
        {"Anna Lind, Oleg Sidorov", "Lind Anna, Sidorov Oleg"},
        {"Miguel de Cervantes Saavedra", "de Cervantes Saavedra Miguel"},
        {"Johann Wolfgang von Goethe", "Goethe Johann Wolfgang von"},
        {"Joost van den Vondel", "van den Vondel Joost"},
        {"Фёдор Михайлович Достоевский", "Достоевский Фёдор Михайлович"},
    };
    for (const auto& c : lastNameFirst) {
        std::string authors = AnsiText(c.before);
        EXPECT_TRUE(MakeAuthorsLastNameFirst(authors));
        EXPECT_EQ(core::Utf8Text(authors), c.after) << c.before;
    }
    // Blanks alone hold no author: the call answers false and leaves the blanks as they are
    // instead of trimming them.
    std::string nothing = "   ";
    EXPECT_FALSE(MakeAuthorsLastNameFirst(nothing));
    EXPECT_EQ(nothing, "   ");

    // A surname with one initial behind it is turned round, "Седов А." to "А. Седов", also when a
    // blank stands before the dot. Initials written together are parted: "А.Б.Седов" becomes "А.
    // Б. Седов". A name without initials comes back unchanged.
    struct Case {
        const char* before;
        const char* after;
    } initials[] = {
        {"Седов А.", "А. Седов"},     {"Седов А. Б.", "Б. Седов А."}, {"А.Б.Седов", "А. Б. Седов"},
        {"Седов А.Б.", "Седов А. Б"}, {"Олег Седов", "Олег Седов"},   {"Седов А .", "А. Седов"},
    };
    for (const auto& c : initials) {
        std::string author = AnsiText(c.before);
        NormalizeAuthorInitials(author);
        EXPECT_EQ(core::Utf8Text(author), c.after) << c.before;
    }

    // The words from the colon on are dropped and the surname moves behind the first name, so the
    // field ends up in the order first name, last name.
    HtmlText().CurrentAuthor = AnsiText("Седов Олег: другие произведения");
    EXPECT_TRUE(NormalizeBookAuthorNames());
    EXPECT_EQ(core::Utf8Text(HtmlText().CurrentAuthor), "Олег Седов");
    // Names rewritten keep every word; a sentence they cannot hold whole
    // stays as it was.
    const struct {
        const char* before;
        const char* after;
    } lines[] = {
        {"Anna Lind and Oleg Sidorov", "Anna Lind, Oleg Sidorov"},
        {"The first Qwzxvb word and Plmokn here.", "The first Qwzxvb word and Plmokn here."},
    };
    for (const auto& c : lines) {
        // Assigned without AnsiText, since these lines are plain ASCII and have the same bytes in
        // either encoding.
        HtmlText().CurrentAuthor = c.before;
        // The result is not checked here; what counts is the text, where "and" turns into a comma
        // for two names and a sentence stays whole.
        NormalizeBookAuthorNames();
        EXPECT_EQ(HtmlText().CurrentAuthor, c.after) << c.before;
    }
    // Question marks inside one name make the call refuse the whole line: it answers false, and
    // the first name, though readable, is not rewritten either.
    HtmlText().CurrentAuthor = AnsiText("Олег Седов, Анна Л??д");
    EXPECT_FALSE(NormalizeBookAuthorNames());
    EXPECT_EQ(core::Utf8Text(HtmlText().CurrentAuthor), "Олег Седов, Анна Л??д");
    HtmlText().CurrentAuthor = "";
    EXPECT_FALSE(NormalizeBookAuthorNames());

    // The "&nbsp;" reference and the byte A0 both part words and come out as plain blanks before
    // the first word goes to the end. The literal needs no break after \xA0, because "P" is not a
    // hex digit and ends the escape.
    std::string words = "Sedov&nbsp;Oleg\xA0Petrovich";
    MoveFirstWordToEnd(words, "left");
    EXPECT_EQ(words, "Oleg Petrovich Sedov");
    // A single word has nowhere to go, and the blanks around it stay too.
    std::string one = " Sedov ";
    MoveFirstWordToEnd(one, "left");
    EXPECT_EQ(one, " Sedov ");
}

// IsNotAuthorLine answers true for a line that is refused as an author. The three long lines
// differ in one feature each: a small first letter refuses the line, a capital one lets it pass,
// and a comma at its end refuses it again.
TEST_F(AuthorNames, AuthorLineTests) {
    struct Case {
        // Written in UTF-8, so the no-break space stands as its two bytes C2 A0 until AnsiText
        // converts the line.
        const char* line;
        bool notAuthor;
    } cases[] = {
        {"", true},
        {"  \xC2\xA0 ", true},
        {"A", true},
        {"(c) 1998 Anna Lind", true},
        {" (C)1998", true},
        {"- Anna Lind", true},
        {"\"Anna Lind\"", true},
        {"Анна Линд", false},
        {"Анна Линд. Роман", false},
        {"Глава 1", true},
        {"Роман", true},  // a marker without a blank
        {"www.site.com onLine", true},
        {"and then the road went down to the river where nobody waited", true},
        {"And then the road went down to the river where nobody waited", false},
        {"And then the road went down to the river where nobody waited,", true},
        // A line of figures: a version, a date.
        {"Version 11. 0", true},
        {"Версия 2.5", true},
        {"12.03.2004", true},
        {"Anna Lind 1998", false},
        // A Western name as the book holds it, its accented letters kept as
        // references.
        {"Benito P&#233;rez Gald&#243;s", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNotAuthorLine(AnsiText(c.line)), c.notAuthor) << c.line;

    // Both ends need their mark, with outer blanks passed over. A lone "(" does not close itself,
    // and a line of blanks has no marks at all.
    EXPECT_TRUE(IsEnclosedLine("(1998)"));
    EXPECT_TRUE(IsEnclosedLine("  \"Quiet Harbour\" "));
    EXPECT_FALSE(IsEnclosedLine("("));
    EXPECT_FALSE(IsEnclosedLine("(1998"));
    EXPECT_FALSE(IsEnclosedLine("   "));
}

// Both splitters find the whole line in CurrentAuthor, leave there what precedes the mark and put
// the rest into CurrentTitle.
TEST_F(AuthorNames, SplittingAuthorAndTitle) {
    HtmlTextState& g = HtmlText();
    // The last dot is the one that splits: "Orlov A.S. Poems" keeps the dot inside "A.S" and loses
    // the one before the blank.
    g.CurrentAuthor = "Orlov A.S. Poems";
    EXPECT_TRUE(SplitAuthorTitleAtDot());
    EXPECT_EQ(g.CurrentAuthor, "Orlov A.S");
    EXPECT_EQ(g.CurrentTitle, "Poems");
    // A dot at the very end splits as well. The title is then written as empty, which replaces the
    // "Poems" left by the case above.
    g.CurrentAuthor = "Orlov.";
    EXPECT_TRUE(SplitAuthorTitleAtDot());
    EXPECT_EQ(g.CurrentAuthor, "Orlov");
    EXPECT_EQ(g.CurrentTitle, "");
    g.CurrentAuthor = "Orlov";
    // A value is put in on purpose: the title is empty at this point, and an empty one could not
    // show that a failed split leaves it alone.
    g.CurrentTitle = "kept";
    EXPECT_FALSE(SplitAuthorTitleAtDot());
    EXPECT_EQ(g.CurrentTitle, "kept");

    // Where no split is expected, the author is the full text and the title empty. The same line
    // splits with "Олег Седов" before the dash and stays whole with "ОЛЕГ СЕДОВ". Nothing before
    // the dash still counts as a split, with an empty author.
    struct Case {
        const char* text;
        bool split;
        const char* author;
        const char* title;
    } dashes[] = {
        {"Олег Седов - Тихая гавань", true, "Олег Седов", "Тихая гавань"},
        {"ОЛЕГ СЕДОВ - Тихая гавань", false, "ОЛЕГ СЕДОВ - Тихая гавань", ""},
        {"Ludwig van Berne, Anna d'Arc and Jean de Marne - Poems", true,
         "Ludwig van Berne, Anna d'Arc and Jean de Marne", "Poems"},
        {"Анна и Олег Дроздовы - Сказки", true, "Анна и Олег Дроздовы", "Сказки"},
        {" - Untitled", true, "", "Untitled"},
        {"No dash here", false, "No dash here", ""},
    };
    for (const auto& c : dashes) {
        g.CurrentAuthor = AnsiText(c.text);
        // Cleared in each round, so that a case without a split is not checked against the title
        // of the case before.
        g.CurrentTitle = "";
        EXPECT_EQ(SplitAuthorTitleAtDash(), c.split) << c.text;
        EXPECT_EQ(core::Utf8Text(g.CurrentAuthor), c.author) << c.text;
        EXPECT_EQ(core::Utf8Text(g.CurrentTitle), c.title) << c.text;
    }

    // Cyrillic particles only go for the languages written in Cyrillic.
    std::string names = AnsiText("Анна де Марн и Олег");
    textlib::BookLanguage() = "French";
    RemoveNameParticles(names);
    EXPECT_EQ(core::Utf8Text(names), "Анна де Марн и Олег");
    // Under "auto" both "де" and "и" go. The string can serve a second time because the call under
    // "French" left it unchanged.
    textlib::BookLanguage() = "auto";
    RemoveNameParticles(names);
    EXPECT_EQ(core::Utf8Text(names), "Анна Марн Олег");
}

// An author line that holds the title after a dot splits only where the
// part before the dot is a person's names.
TEST_F(AuthorNames, NamesAndTitleSplitAtTheirDot) {
    // A dot that belongs to the name does not split: "Jerome K. Jerome. Three Men in a Boat" is
    // cut at its second dot. Unlike SplitAuthorTitleAtDot, this split also refuses a dot with
    // nothing behind it.
    struct Case {
        const char* text;
        const char* author;  // after the split; the text itself when none
        const char* title;
    } cases[] = {
        {"Александр Сергеевич Пушкин. Дубровский", "Александр Сергеевич Пушкин", "Дубровский"},
        {"Jerome K. Jerome. Three Men in a Boat", "Jerome K. Jerome", "Three Men in a Boat"},
        {"А. С. Пушкин", "А. С. Пушкин", ""},  // initials, no title
        {"Mr. Smith", "Mr. Smith", ""},
        {"Том первый. Детство", "Том первый. Детство", ""},
        {"Лев Толстой.", "Лев Толстой.", ""},
    };
    for (const Case& c : cases) {
        HtmlText().CurrentAuthor = AnsiText(c.text);
        HtmlText().CurrentTitle.clear();
        // The expected title doubles as the flag: a split is due exactly when it is not empty. It
        // is wrapped in std::string so that contents are compared and not two pointers.
        EXPECT_EQ(SplitNamesAndTitleAtDot(), std::string(c.title) != "") << c.text;
        EXPECT_EQ(core::Utf8Text(HtmlText().CurrentAuthor), c.author) << c.text;
        EXPECT_EQ(core::Utf8Text(HtmlText().CurrentTitle), c.title) << c.text;
    }
}

TEST_F(AuthorNames, SectionHeadingsAreNoAuthorOrTitle) {
    // The heading word has to fill the line, apart from letter case, outer blanks, a closing dot
    // or asterisks: "  PREFACE. " is a heading, "Введение в теорию чисел" is not. A number makes a
    // heading in the forms "1. Установка" and "2.3 Options", but not alone, nor in front of words
    // without a dot.
    struct Case {
        const char* line;
        bool heading;
    } cases[] = {
        {"Введение", true},
        {"  PREFACE. ", true},
        {"Table of Contents", true},
        {"1. Установка", true},
        {"2.3 Options", true},
        {"* ТОМ ПЕРВЫЙ*", true},
        {"Введение в теорию чисел", false},
        {"1984", false},
        {"17 мгновений весны", false},
        {"Анна Линд", false},
        {"***", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSectionHeadingLine(AnsiText(c.line)), c.heading) << c.line;
}

// The two fields change places when the title reads as a name and the author does not. With both
// in capitals or both in small letters nothing tells them apart and they stay. "Олег СЕДОВ" passes
// as a name and "олег СЕДОВ" does not, so the first letter of each word matters. An empty author
// is not filled from the title.
TEST_F(AuthorNames, FixAuthorTitleOrder) {
    struct Case {
        const char* author;
        const char* title;
        bool swapped;
    } cases[] = {
        {"ТИХАЯ ГАВАНЬ", "ОЛЕГ СЕДОВ", false},
        {"тихая гавань", "олег седов", false},
        {"тихая гавань", "Олег Седов", true},
        {"Олег Седов", "Тихая гавань", false},
        {"ТИХАЯ ГАВАНЬ", "Олег СЕДОВ", true},
        {"ТИХАЯ ГАВАНЬ", "олег СЕДОВ", false},
        {"", "Олег Седов", false},
        // A Western name whose accented letters the book keeps as
        // references is a name all the same, small or capital.
        {"Benito P&#233;rez Gald&#243;s", "Marianela", false},
        {"la b&#234;te humaine", "&#201;mile Zola", true},
        // A name with its particle in small letters is a name.
        {"Miguel de Cervantes", "Marianela", false},
    };
    for (const auto& c : cases) {
        HtmlText().CurrentAuthor = AnsiText(c.author);
        HtmlText().CurrentTitle = AnsiText(c.title);
        EXPECT_EQ(FixAuthorTitleOrder(), c.swapped) << c.author;
        // After a swap each field must hold the other's text whole, with references such as
        // "&#201;" moved as they are and not decoded.
        EXPECT_EQ(core::Utf8Text(HtmlText().CurrentAuthor), c.swapped ? c.title : c.author);
        EXPECT_EQ(core::Utf8Text(HtmlText().CurrentTitle), c.swapped ? c.author : c.title);
    }
}

TEST_F(AuthorNames, LabelledLinesOfAHeader) {
    // The label may follow blanks and be in capitals, and its value comes back trimmed. A label
    // with nothing behind it gives None, and so does a label that does not open the line.
    struct Case {
        const char* line;
        HeadField field;
        const char* value;
    } cases[] = {
        {"Author: Annie Fellows Johnston", HeadField::Author, "Annie Fellows Johnston"},
        {"  TITLE:   The Little Colonel's Hero  ", HeadField::Title, "The Little Colonel's Hero"},
        {"Автор: Олег Седов", HeadField::Author, "Олег Седов"},
        {"Название: Тихий Дон", HeadField::Title, "Тихий Дон"},
        {"Title:", HeadField::None, ""},
        {"The Title: of a chapter", HeadField::None, ""},
    };
    for (const Case& c : cases) {
        std::string value;
        EXPECT_EQ(LabelledHeadField(AnsiText(c.line), value), c.field) << c.line;
        // For None the contents of the value are left open, so callers should look at the field
        // first.
        if (c.field != HeadField::None) {
            EXPECT_EQ(core::Utf8Text(value), c.value) << c.line;
        }
    }
}

// A byline names the author after its word; a line of the text that opens
// with the word ("By the river..."), initials alone or no name give none.
TEST_F(AuthorNames, BylinesOfAHead) {
    // Each pair holds a line and the name expected from it, empty when the line is no byline.
    // "by", "por" and "par" open one, in small letters or capitals, and a dot behind the name is
    // dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"by Thomas Hale", "Thomas Hale"},
        {"  BY EMILY DICKINSON  ", "EMILY DICKINSON"},
        {"Por Benito Perez Galdos.", "Benito Perez Galdos"},
        {"par Jules Verne", "Jules Verne"},
        {"By the river they walked until the evening came.", ""},
        {"by and by", ""},
        {"by A. B.", ""},
        {"by", ""},
        {"Thomas Hale", ""},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(core::Utf8Text(BylineName(AnsiText(line))), name) << line;
}
