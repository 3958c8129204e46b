/*
 * Checks how a book's name is put together from its XML description and how a book file is moved
 * to that name. Description and Book turn a BookParts into markup, so a case states just the parts
 * it changes. The naming tests hand such text to MakeFb2BookName, while the renaming tests write
 * it to a folder and look at both the returned path and the files left there.
 */
#include "core/FileOperations.h"
#include "formshifter/Fb2Functions.h"
#include "formshifter/UnicodeText.h"
#include "formshifter/tests/ShifterFixture.h"

using namespace shiftertest;

namespace {

// Members left out of a designated initializer keep these defaults, and the named ones must follow
// declaration order. The defaults give "Petrov Ivan_(bf2) Stories": the initials of Big and
// Forest, then the number without its space.
struct BookParts {
    std::string First = "Ivan", Last = "Petrov", Title = "Stories";
    std::string Sequence = "<sequence name=\"Big  Forest\" number=\" 2\"/>";
    std::string Before = "";  // inside title-info, before the author
};

std::string Description(const BookParts& b) {
    std::string author = "<author>";
    if (!b.First.empty()) author += "<first-name>" + b.First + "</first-name>";
    if (!b.Last.empty()) author += "<last-name>" + b.Last + "</last-name>";
    // Written in every case, so the author element never stands empty, even when the other names
    // are left out.
    author += "<middle-name>M</middle-name></author>";
    // Before precedes the author so that a case can put another person there, whose name must be
    // passed over. Maker, the author in document-info, must be passed over too.
    return "<description>\r\n<title-info><genre>prose</genre>" + b.Before + author +
           "<book-title>" + b.Title + "</book-title>" + b.Sequence +
           "</title-info><document-info><author><last-name>Maker</last-name></author>"
           "</document-info></description>";
}

std::string Book(const BookParts& b, const std::string& encoding = "windows-1251") {
    return "<?xml version=\"1.0\" encoding=\"" + encoding +
           "\"?>\r\n<VuviderBook xmlns=\"http://www.vuviderbook.org/xml/2.0\">" + Description(b) +
           "<body><p>text</p></body></VuviderBook>";
}

TEST(Fb2Naming, NameFormsByWhatTheDescriptionHolds) {
    struct Case {
        const char* What;
        BookParts Parts;
        const char* Name;
    };
    const Case cases[] = {
        {"all", {}, "Petrov Ivan_(bf2) Stories"},
        {"no sequence", {.Sequence = ""}, "Petrov Ivan_Stories"},
        {"no first name", {.First = ""}, "Petrov_(bf2) Stories"},
        {"no first name nor sequence", {.First = "", .Sequence = ""}, "Petrov_Stories"},
        {"no last name", {.Last = ""}, "Stories"},
        {"sequence without number",
         {.Sequence = "<sequence name=\"Big\" number=\"\"/>"},
         "Petrov Ivan_Stories"},
        {"one-word sequence",
         {.Sequence = "<sequence name=\"Saga\" number=\"12\"/>"},
         "Petrov Ivan_(s12) Stories"},
        {"title with colon and stops",
         {.Title = "Volume 1: Start. End"},
         "Petrov Ivan_(bf2) Volume 1 Start End"},
        {"translator before author",
         {.Before = "<translator><first-name>Tom</first-name><last-name>Trans</last-name>"
                    "</translator>"},
         "Petrov Ivan_(bf2) Stories"},
        {"no title", {.Title = ""}, ""},
        {"blank title", {.Title = "<i> </i>"}, ""},
    };
    // A missing last name costs the first name and the sequence tag as well, leaving the bare
    // title; a missing or blank title leaves no name at all.
    for (const Case& c : cases)
        EXPECT_EQ(formshifter::MakeFb2BookName(Book(c.Parts)), c.Name) << c.What;
    EXPECT_EQ(formshifter::MakeFb2BookName("<title-info><book-title>T</book-title></title-info>"),
              "");
}

TEST(Fb2Naming, XmlEncodingDecodesUtf8Only) {
    const BookParts russian{.First = "Иван", .Last = "Петров", .Title = "Рассказы", .Sequence = ""};
    const std::string name = Cp1251("Петров Иван_Рассказы");
    for (const char* encoding : {"utf-8", "UTF-8"}) {
        std::string text = Book(russian, encoding);  // the parts are UTF-8
        formshifter::ApplyXmlEncoding(text);
        EXPECT_EQ(formshifter::MakeFb2BookName(text), name) << encoding;
    }
    // The same description with the attribute in single quotes: the text must come back byte for
    // byte, still in UTF-8.
    std::string quoted = "<?xml version='1.0' encoding='UTF-8'?>" + Description(russian);
    const std::string before = quoted;
    formshifter::ApplyXmlEncoding(quoted);
    EXPECT_EQ(quoted, before);
    std::string windows = Cp1251(Book(russian));
    formshifter::ApplyXmlEncoding(windows);
    EXPECT_EQ(formshifter::MakeFb2BookName(windows), name);
}

TEST(Fb2Naming, CodePageWrappers) {
    std::u16string text;
    EXPECT_TRUE(formshifter::CodePageBytesToText("\xD0\xAF\xD0\xB0", 65001, text));
    EXPECT_EQ(text, u"Яа");
    std::string bytes, same;
    // Page numbers -1 and 0 both give windows-1251 bytes, one per letter.
    EXPECT_TRUE(formshifter::TextToCodePageBytes(text, -1, bytes));
    EXPECT_TRUE(formshifter::TextToCodePageBytes(text, 0, same));
    EXPECT_EQ(bytes, "\xDF\xE0");
    EXPECT_EQ(same, bytes);
    // The explicit length keeps the NUL inside the string; conversion ends there, so "cd" is
    // dropped.
    EXPECT_TRUE(formshifter::CodePageBytesToText(std::string("ab\0cd", 5), 0, text));
    EXPECT_EQ(text, u"ab");
    // text still holds "ab" here, so this shows that empty input succeeds and clears the output.
    EXPECT_TRUE(formshifter::CodePageBytesToText("", 65001, text));
    EXPECT_EQ(text, u"");
}

class Fb2Renaming : public ShifterFixture {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        EXPECT_TRUE(core::WriteWholeFile(path, bytes));
        return path;
    }
};

TEST_F(Fb2Renaming, MovedToItsNameInItsFolder) {
    const BookParts russian{.First = "Иван", .Last = "Петров", .Title = "Жёлтый щит"};
    const std::string book = Cp1251(Book(russian));
    const std::string path = Write("book1.FB2", book);
    const std::string latin = folder / "Petrov Ivan_(bf2) Szeltiy shit.fb2";
    EXPECT_EQ(formshifter::RenameFb2ByDescription(path, "lat"), latin);
    EXPECT_FALSE(core::FileExists(path));
    EXPECT_EQ(core::ReadWholeFile(latin), book);

    // Its own name again: it stays and answers its path.
    EXPECT_EQ(formshifter::RenameFb2ByDescription(latin, "lat"), latin);

    const std::string russianName = folder / Cp1251("Петров Иван_(bf2) Жёлтый щит.fb2");
    // The name is made from the description again, not from the Latin file name, which is how the
    // Cyrillic letters come back.
    EXPECT_EQ(formshifter::RenameFb2ByDescription(latin, "rus"), russianName);
    EXPECT_TRUE(core::FileExists(russianName));
}

TEST_F(Fb2Renaming, NotMovedWithoutNameOrOntoAnotherBook) {
    // The spaces push the description some 20000 bytes into the file. No name is found there, so
    // the answer is empty and the file stays.
    const std::string late =
        Write("late.fb2", "<?xml version=\"1.0\"?>" + std::string(20000, ' ') + Book(BookParts{}));
    EXPECT_EQ(formshifter::RenameFb2ByDescription(late, "rus"), "");
    EXPECT_TRUE(core::FileExists(late));

    EXPECT_EQ(formshifter::RenameFb2ByDescription(folder / "missing.fb2", "rus"), "");

    const std::string other = Write("Petrov Ivan_(bf2) Stories.fb2", "another book");
    const std::string path = Write("new.fb2", Book(BookParts{}));
    EXPECT_EQ(formshifter::RenameFb2ByDescription(path, "rus"), "");
    EXPECT_TRUE(core::FileExists(path));
    EXPECT_EQ(core::ReadWholeFile(other), "another book");
}

}  // namespace
