/*
 * Takes a book description out of an XML book file or a kept text and spreads it over the fields
 * of the description page. Control runs in two stages: ImportFb2Description reads, checks and
 * converts another file's description element, and FillDescriptionFromBook later parses such a
 * text, or the kept one, into DescriptionValues. Both stages rest on Find, a tag search over plain
 * strings, so no XML tree is built. The stages share the imported cover's path: the first writes
 * the picture there, and the second accepts the reference only if the file exists in the book's
 * work folder. Values from the open book are laid over the parsed ones last.
 */
#include "fb2/Fb2DescriptionImport.h"

#include "core/Base64.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/InterfaceLanguage.h"
#include "core/MsgBox.h"
#include "core/Paths.h"
#include "core/StringHelpers.h"
#include "fb2/Fb2PageFields.h"
#include "platform/regexp/RegExp.h"
#include "textlib/BookLanguage.h"
#include "textlib/CodePageConversions.h"
#include "textlib/HtmlTags.h"
#include "textlib/NumericEntities.h"
#include "textlib/TextPrimitives.h"

namespace fb2 {

namespace {

// Bounds the keywords join only; the genre join in ParseTitleInfo passes its own 20.
constexpr int MaxJoinedElements = 20;
// Serves both as the credit ProgramUsed writes and as the text it looks for. After a change here,
// descriptions that carry the former name would gain a second credit.
const char* const ProductName = "Foliocrafter";

// One search hit: Element keeps the tags, Text is what lies between them. An empty Element means
// nothing was found. An element without text can still be Present, which matters when its
// attributes carry the value, as with a date.
struct Found {
    std::string Element = {};
    std::string Text = {};
    int32_t End = 0;  // 1-based, behind the end tag
    bool Present() const { return !Element.empty(); }
    bool HasText() const { return !textlib::IsEmptyText(Text, false, true); }
};

// The first element from `startTag` to `endTag` at or after `from`.
Found Find(const std::string& text, const std::string& startTag, const std::string& endTag,
           int32_t from = 1) {
    // The variable start goes in as the search position and comes back as the hit's position. A
    // negative start or an end of zero or less means no hit, and the empty Found then returned
    // drops anything the call left in the strings.
    Found found;
    int32_t start = from, end = 0;
    textlib::GetHtmlElement(text, startTag, endTag, start, end, found.Element, found.Text, true,
                            true, false, true);
    if (start < 0 || end <= 0) return {};
    found.End = end;
    return found;
}

// The element's text as a page value: the file's escapes undone.
std::string TextOf(const std::string& text, const char* startTag, const char* endTag) {
    // A missing element is not told apart from an empty one here; callers that must know use Find
    // and test Present or HasText.
    return DecodePageValue(Find(text, startTag, endTag).Text);
}

std::string AttributeOf(const Found& found, const char* name) {
    return DecodePageValue(TagAttribute(found.Element, name));
}

// The pattern is used as given, so names built into it must hold no regular expression operators.
// When Replace reports false, result is ignored and the text comes back unchanged.
std::string RemovePattern(const std::string& text, const std::string& pattern) {
    const regexp::RegExp re(pattern, false, true);
    std::string result;
    return re.Replace(text, "", result) ? result : text;
}

std::string CollapsedBlanks(std::string text) {
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    return text;
}

// An annotation, history or custom-info element without its own tags.
std::string BlockMarkup(const Found& found, const char* name) {
    // The pattern runs to the closing bracket so that attributes go with the tag, while inner
    // markup stays: <history id="a"><p>x</p></history> becomes <p>x</p>.
    std::string block = RemovePattern(found.Element, std::string("<") + name + "[^>]*>");
    core::ReplaceAll(block, std::string("</") + name + ">", "");
    return block;
}

std::string AnnotationBlock(const Found& found) {
    // Blanks are collapsed first, so one replacement per side is enough to strip those around
    // paragraph tags. "<p> a </p> <p> </p>" thus becomes "<p>a</p><p></p>", and the empty pair is
    // then dropped. Decoding comes last, so that escaped text which spells a tag is not handled as
    // markup.
    std::string block = CollapsedBlanks(BlockMarkup(found, "annotation"));
    for (const char* spaced : {"<p> ", " <p>"}) core::ReplaceAll(block, spaced, "<p>");
    for (const char* spaced : {"</p> ", " </p>"}) core::ReplaceAll(block, spaced, "</p>");
    core::ReplaceAll(block, "<p></p>", "");
    return DecodePageValue(block);
}

// The credit stands alone when the file names no program, and is appended after ", " when it names
// another one. A text that already holds the product name in any letter case is kept as it is, so
// repeated imports do not lengthen the field.
std::string ProgramUsed(const std::string& documentInfo) {
    const Found program = Find(documentInfo, "<program-used>", "</program-used>");
    const std::string credit = std::string(ProductName) + " 5.0";
    if (!program.HasText()) return credit;
    const std::string text = DecodePageValue(program.Text);
    if (core::FindNoCaseAscii(text, ProductName) != std::string::npos) return text;
    return text + ", " + credit;
}

// The rows of the elements `tag` ... `endTag`, each with the texts of the
// name elements.
template <typename Row>
std::vector<Row> ParseNameRows(
    const std::string& text, const char* tag, const char* endTag,
    const std::vector<std::pair<const char*, std::string Row::*>>& parts) {
    // The count of start tags caps the loop, and a start tag without its end tag stops it early.
    // Each search begins at the previous element's End; without that step every pass would find
    // the first person again.
    std::vector<Row> rows;
    const int32_t count = core::CountSubstring(text, tag, true);
    int32_t from = 1;
    for (int32_t i = 0; i < count; ++i) {
        const Found person = Find(text, tag, endTag, from);
        if (!person.Present()) break;
        from = person.End;
        Row row;
        for (const auto& [start, member] : parts) {
            // The end tag is derived from the start: "<first-name" loses its bracket and becomes
            // "</first-name>". The search stays inside this person's element, so a missing part
            // leaves an empty member instead of taking the next person's.
            const std::string name = start;
            row.*member = TextOf(person.Element, start, ("</" + name.substr(1) + ">").c_str());
        }
        rows.push_back(row);
    }
    return rows;
}

// Genre and keywords are assigned even when empty. The annotation and both languages are set only
// if the element has text, so that FillDescriptionFromBook can supply the annotation and the
// language from the book.
void ParseTitleInfo(const Found& titleInfo, DescriptionValues& v) {
    const std::string& t = titleInfo.Element;
    v.Fields[FieldGenre] =
        core::LowerAscii(DecodePageValue(JoinFb2ElementTexts(t, "<genre", "</genre>", 20)));
    if (const Found annotation = Find(t, "<annotation", "</annotation>"); annotation.HasText())
        v.Texts[TextAnnotation] = AnnotationBlock(annotation);
    v.Fields[FieldKeywords] =
        DecodePageValue(JoinFb2ElementTexts(t, "<keywords", "</keywords>", MaxJoinedElements));
    // Present is enough here, because a date without text may still carry its value attribute.
    if (const Found date = Find(t, "<date", "</date>"); date.Present()) {
        v.Fields[FieldDate] = DecodePageValue(date.Text);
        v.Fields[FieldDateValue] = AttributeOf(date, "value");
    }
    if (const Found lang = Find(t, "<lang", "</lang>"); lang.HasText())
        v.Fields[FieldLanguage] = DecodePageValue(lang.Text);
    if (const Found lang = Find(t, "<src-lang", "</src-lang>"); lang.HasText())
        v.Fields[FieldSourceLanguage] = DecodePageValue(lang.Text);
    // A sequence has no end tag of its own, so the element ends at "/>". Only the first one is
    // read.
    if (const Found sequence = Find(t, "<sequence", "/>"); sequence.Present()) {
        v.Fields[FieldSeriesName] = AttributeOf(sequence, "name");
        v.Fields[FieldSeriesNumber] = AttributeOf(sequence, "number");
    }
    if (t.find("<translator") != std::string::npos)
        v.Translators = ParseNameRows<AuthorName>(t, "<translator", "</translator>",
                                                  {{"<first-name", &AuthorName::First},
                                                   {"<middle-name", &AuthorName::Middle},
                                                   {"<last-name", &AuthorName::Last}});
}

void ParseDocumentInfo(const Found& documentInfo, DescriptionValues& v) {
    const std::string& d = documentInfo.Element;
    if (d.find("<author") != std::string::npos)
        v.DocAuthors = ParseNameRows<DocAuthorName>(d, "<author", "</author>",
                                                    {{"<first-name", &DocAuthorName::First},
                                                     {"<middle-name", &DocAuthorName::Middle},
                                                     {"<last-name", &DocAuthorName::Last},
                                                     {"<nickname", &DocAuthorName::Nick},
                                                     {"<email", &DocAuthorName::Email}});
    v.Fields[FieldProgram] = ProgramUsed(d);
    // These two values do not last when called from FillDescriptionFromBook, which puts the book's
    // own date over them.
    if (const Found date = Find(d, "<date", "</date>"); date.Present()) {
        v.Fields[FieldDocDate] = DecodePageValue(date.Text);
        v.Fields[FieldDocDateValue] = AttributeOf(date, "value");
    }
    v.Fields[FieldSourceUrl] = TextOf(d, "<src-url", "</src-url>");
    v.Fields[FieldSourceOcr] = TextOf(d, "<src-ocr", "</src-ocr>");
    v.Fields[FieldId] = TextOf(d, "<id", "</id>");
    v.Fields[FieldVersion] = TextOf(d, "<version", "</version>");
    if (const Found history = Find(d, "<history", "</history>"); history.HasText())
        v.Texts[TextHistory] = DecodePageValue(BlockMarkup(history, "history"));
}

// Gets the whole description text, not a parsed part of it. Without text in the element, the five
// fields stay untouched.
void ParsePublishInfo(const std::string& text, DescriptionValues& v) {
    const Found publish = Find(text, "<publish-info", "</publish-info>");
    if (!publish.HasText()) return;
    const std::string& p = publish.Element;
    v.Fields[FieldBookName] = TextOf(p, "<book-name>", "</book-name>");
    v.Fields[FieldPublisher] = TextOf(p, "<publisher", "</publisher>");
    v.Fields[FieldCity] = TextOf(p, "<city", "</city>");
    v.Fields[FieldYear] = TextOf(p, "<year", "</year>");
    v.Fields[FieldIsbn] = TextOf(p, "<isbn", "</isbn>");
}

// The cover a description shows: a bare file name in the book's work folder.
std::string DescriptionCover(const std::string& titleInfo, const std::string& workFolder) {
    // The upper-case tag is the form ExtractFb2CoverPicture writes; a description whose image is
    // still an unresolved reference shows no cover.
    if (titleInfo.find("<IMG ") == std::string::npos) return "";
    const Found image = Find(titleInfo, "<IMG", ">");
    const std::string src = DecodePageValue(TagAttribute(image.Element, "src"));
    // A path of another folder would put any picture of the disk into the book.
    if (src.empty() || src.find_first_of("\\/:") != std::string::npos || src == "." || src == "..")
        return "";
    // With "cover.jpg" the result is the full path in the work folder, but only if that file
    // exists. "img/cover.jpg" was already turned away above because of its slash.
    const std::string candidate = core::JoinPath(workFolder, src);
    return core::FileExists(candidate) ? candidate : "";
}

// The result includes both brackets, hence the added 1: for <?xml version="1.0"?> at position 0
// the closing bracket is at 20 and 21 characters are taken.
std::string Declaration(const std::string& text) {
    const size_t start = text.find("<?xml");
    if (start == std::string::npos) return "";
    const size_t end = text.find('>', start);
    return end == std::string::npos ? "" : text.substr(start, end + 1 - start);
}

// The description in the editor's code page: the bytes first, then the
// numeric references, so that neither is left behind.
void ConvertDescription(std::string& description, const std::string& encoding, int editorCodePage) {
    // A zero code page is taken as 1251. The encoding is compared with lower-case "utf-8", so the
    // caller must pass it in lower case, as ReadFb2Description does.
    const int target = editorCodePage == 0 ? 1251 : editorCodePage;
    if (encoding == "utf-8" && target != 65001) textlib::Utf8ToCodePage(description, target);
    if (textlib::HasNumericEntities(description)) textlib::HtmlUnicodeEntitiesToCp1251(description);
}

// The id's own extension wins if it is png or jpg. Otherwise the first four bytes decide, so
// "cover.jpeg" with PNG data gives "png", and data that is too short or of another kind gives
// "jpg". DeleteKeptCoverFiles relies on there being just these two results.
std::string PictureExtension(const std::string& pictureId, const std::string& data) {
    const std::string own = core::LowerAscii(core::FileOperation(core::FaExtension, pictureId));
    if (own == "png" || own == "jpg") return own;
    return data.compare(0, 4, "\x89PNG") == 0 ? "png" : "jpg";
}

// Shared by the writing and the deleting of covers, so that both build the same file names.
std::string CoverStem(const std::string& importedCoverPath) {
    return core::FileOperation(core::FaPathNoExtension, importedCoverPath);
}

}  // namespace

// The limit counts elements visited, not texts joined: "a", an empty element and "b" give "a, b"
// with a limit of 20, but only "a" with a limit of 2. The texts are still escaped, and the callers
// in ParseTitleInfo decode the joined string.
std::string JoinFb2ElementTexts(const std::string& text, const std::string& startTag,
                                const std::string& endTag, int maxCount) {
    std::string joined;
    int32_t from = 1;
    for (int i = 0; i < maxCount; ++i) {
        const Found found = Find(text, startTag, endTag, from);
        if (!found.Present()) break;
        from = found.End;
        if (!found.HasText()) continue;
        joined += (joined.empty() ? "" : ", ") + found.Text;
    }
    return core::TrimBlanks(joined);
}

void DeleteKeptCoverFiles(const std::string& importedCoverPath) {
    if (importedCoverPath.empty()) return;
    // Both names are tried because the extension follows the picture, so an earlier cover may have
    // had the other one.
    for (const char* extension : {".png", ".jpg"}) {
        const std::string path = CoverStem(importedCoverPath) + extension;
        if (core::FileExists(path)) core::DeleteFiles(path);
    }
}

void ExtractFb2CoverPicture(std::string& description, const std::string& wholeText,
                            const std::string& importedCoverPath) {
    // An IMG already in the description means the cover has been placed, so a second call changes
    // nothing.
    if (description.find("<IMG ") != std::string::npos ||
        description.find("<image ") == std::string::npos)
        return;
    const Found image = Find(description, "<image ", "/>");
    if (!image.Present()) return;
    std::string pictureId = TagAttribute(image.Element, "href");
    // The reference is written "#cover.jpg" while the binary's id is "cover.jpg", so the leading
    // mark has to go before the search.
    if (!pictureId.empty() && pictureId[0] == '#') pictureId.erase(0, 1);
    const size_t idAt = wholeText.find("id=\"" + pictureId);
    if (pictureId.empty() || idAt == std::string::npos) return;
    const size_t open = wholeText.find('>', idAt);
    // A missing bracket is passed on as npos, so the single test below covers both a missing
    // bracket and a missing end tag.
    const size_t close = open == std::string::npos ? open : wholeText.find("</binary>", open);
    if (close == std::string::npos) return;
    // Base64Decode skips every blank, tab and line end of the data.
    const std::string data = core::Base64Decode(wholeText.substr(open + 1, close - open - 1));
    // Old covers go only now, after the new picture's data has been located and decoded, so an
    // unresolved reference leaves them in place. If the write below fails, they are gone but the
    // description keeps its image element.
    DeleteKeptCoverFiles(importedCoverPath);
    const std::string coverPath =
        CoverStem(importedCoverPath) + "." + PictureExtension(pictureId, data);
    if (!core::WriteWholeFile(coverPath, data)) return;
    // Found stores no start position, so the element is located again by its text. Only the bare
    // file name goes into src, because DescriptionCover rejects a name with a folder or drive in
    // it.
    const size_t at = description.find(image.Element);
    description.replace(at, image.Element.size(),
                        "<DIV align=center><IMG src=\"" +
                            core::FileOperation(core::FaFileName, coverPath) +
                            "\" align=middle></DIV>");
}

// The checks run in the order file, description, declaration, encoding, code page, and the first
// failure is the one reported. Description is filled only after they have passed.
ImportedDescription ReadFb2Description(const ImportRequest& request) {
    ImportedDescription result;
    if (!core::FileExists(request.Path)) {
        result.Problem = ImportProblem::NoFile;
        return result;
    }
    const std::string text = core::ReadWholeFile(request.Path);
    const Found description = Find(text, "<description", "</description>");
    if (!description.Present()) {
        result.Problem = ImportProblem::NoDescription;
        return result;
    }
    const std::string declaration = Declaration(text);
    if (declaration.empty()) {
        result.Problem = ImportProblem::NoDeclaration;
        return result;
    }
    const std::string encoding =
        core::LowerAscii(DecodePageValue(TagAttribute(declaration, "encoding")));
    if (encoding.empty()) {
        result.Problem = ImportProblem::NoEncoding;
        return result;
    }
    const int32_t codePage = textlib::HtmlCharsetToCodePage(encoding);
    if (codePage != 1250 && codePage != 1251 && codePage != 1252 && codePage != 65001) {
        result.Problem = ImportProblem::UnknownEncoding;
        return result;
    }
    result.Description = description.Element;
    // The description is converted before its cover is extracted. The whole file text goes along
    // because the binary is looked up there, not in the description element.
    ConvertDescription(result.Description, encoding, request.EditorCodePage);
    ExtractFb2CoverPicture(result.Description, text, request.ImportedCoverPath);
    return result;
}

std::string ImportProblemMessage(ImportProblem problem, const std::string& path) {
    switch (problem) {
        case ImportProblem::NoDescription:
            return path + "\r\n" +
                   core::Msg("Vuvider Book description not found",
                             "описание Vuvider Book не найдено");
        case ImportProblem::NoEncoding:
            return path + "\r\n" + core::Msg("encoding not found", "кодировка не найдена");
        case ImportProblem::UnknownEncoding:
            return path + "\r\n" + core::Msg("unknown encoding", "неизвестная кодировка");
        // A missing file and a missing declaration land here, so ImportFb2Description returns an
        // empty string for them without showing a box.
        default:
            return "";
    }
}

std::string ImportFb2Description(const ImportRequest& request) {
    const ImportedDescription imported = ReadFb2Description(request);
    if (const std::string message = ImportProblemMessage(imported.Problem, request.Path);
        !message.empty())
        core::MsgInfo(message, core::ProgramTitle);
    return imported.Problem == ImportProblem::None ? imported.Description : std::string();
}

// The parsed description comes first and the book's values second; swapping the two would let an
// old description override the open book's title and date. An early return leaves Loaded false and
// Values as constructed.
FillResult FillDescriptionFromBook(const FillRequest& request) {
    FillResult result;
    std::string text = request.GivenText;
    if (!request.UseGivenText) {
        if (!request.ImportDescription || !core::FileExists(request.KeptDescriptionPath))
            return result;
        text = core::ReadWholeFile(request.KeptDescriptionPath);
    }
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    DescriptionValues& v = result.Values;
    if (const Found titleInfo = Find(text, "<title-info>", "</title-info>"); titleInfo.HasText()) {
        result.CoverReset = true;
        // With a given text the cover files may have just been written by the import, so only the
        // kept description clears them. This happens before DescriptionCover tests whether the
        // file exists.
        if (!request.UseGivenText) DeleteKeptCoverFiles(request.ImportedCoverPath);
        result.CoverPath = DescriptionCover(titleInfo.Element, request.BookWorkFolder);
        ParseTitleInfo(titleInfo, v);
    }
    if (const Found documentInfo = Find(text, "<document-info>", "</document-info>");
        documentInfo.HasText())
        ParseDocumentInfo(documentInfo, v);
    ParsePublishInfo(text, v);
    if (const Found custom = Find(text, "<custom-info", "</custom-info>"); custom.HasText())
        v.Texts[TextCustomInfo] = DecodePageValue(BlockMarkup(custom, "custom-info"));

    const BookFacts& book = request.Book;
    v.BookAuthors = book.Authors;
    v.Fields[FieldTitle] = book.Title;
    // Name and number are replaced as a pair, so that a series from the book is never mixed with
    // one from the description. If the book has only the number "3", the description's series name
    // is emptied.
    if (!book.SeriesName.empty() || !book.SeriesNumber.empty()) {
        v.Fields[FieldSeriesName] = book.SeriesName;
        v.Fields[FieldSeriesNumber] = book.SeriesNumber;
    }
    // For annotation, language and id the description has priority, and the book fills in only
    // where the element is missing or without text.
    if (!Find(text, "<annotation", "</annotation>").HasText())
        v.Texts[TextAnnotation] = book.AnnotationParagraphs;
    if (!Find(text, "<lang", "</lang>").HasText()) v.Fields[FieldLanguage] = book.LanguageCode;
    if (!Find(text, "<id", "</id>").HasText()) v.Fields[FieldId] = book.DocumentId;
    v.Fields[FieldDocDate] = book.DateText;
    v.Fields[FieldDocDateValue] = book.DateValue;
    result.Loaded = true;
    return result;
}

std::string MakeFb2DateValue(const std::string& shortDate) {
    const size_t first = shortDate.find('.');
    const size_t second = first == std::string::npos ? first : shortDate.find('.', first + 1);
    // Exactly two dots are required; if the first is missing, second is npos as well and the same
    // test catches it.
    if (second == std::string::npos || shortDate.find('.', second + 1) != std::string::npos)
        return "";
    // The parts are only trimmed and reordered, not padded or checked as numbers: "05.03.2024"
    // gives "2024-03-05", while "5.3.2024" gives "2024-5-3".
    const std::string day = core::TrimBlanks(shortDate.substr(0, first));
    const std::string month = core::TrimBlanks(shortDate.substr(first + 1, second - first - 1));
    return core::TrimBlanks(shortDate.substr(second + 1)) + "-" + month + "-" + day;
}

}  // namespace fb2
