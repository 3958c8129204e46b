#include "lrf/BookInformation.h"

#include <cstdio>
#include <filesystem>

#include "core/Clock.h"
#include "core/GlobalDefinitions.h"
#include "core/Paths.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "lrf/LrfState.h"
#include "lrf/LrsText.h"
#include "textlib/CodePageConversions.h"
#include "textlib/MarkupTokens.h"
#include "textlib/TextPrimitives.h"

namespace lrf {
namespace {

std::string Trimmed(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

std::string WithoutLineEnds(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string HeadingText(const std::string& heading, int32_t pageNumber) {
    std::string text = textlib::StripMarkup(heading, "");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = Trimmed(text);
    if (text.empty()) return "Page " + std::to_string(pageNumber);
    std::string entry = WithoutLineEnds(text);
    int32_t limit = 50;
    Lrf().LrsFooterText = EscapeLrsText(textlib::ShortenTextAtWord(text, limit, true, true), true);
    return EscapeLrsText(entry, true);
}

struct HeadTexts {
    std::string Title, Author, Genre, FreeText, Language, BookId, PageCount;
};

HeadTexts CollectHeadTexts(const LrfExportRequest& boxes) {
    const LrfState& s = Lrf();
    HeadTexts t;
    t.Title = Trimmed(boxes.Title);
    t.Author = Trimmed(boxes.Author);
    t.Genre = Trimmed(boxes.Genre);
    FillHeadDefaults(t.Title, t.Author, t.Genre);
    t.FreeText = BookServices()->AnnotationText();
    t.Language = BookServices()->BookLanguageCode();
    t.BookId = MakeLrsBookId(Trimmed(boxes.BookId));
    t.PageCount = s.LrsPageNumber >= 1 ? std::to_string(s.LrsPageNumber) : "";
    return t;
}

std::string HeadText(const HeadTexts& t) {
    std::string lines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
        "<NyraZentel version=\"1.0\">",
        "<Property/>",
        "<BookInformation>",
        "<Info version=\"1.0\">",
        "<BookInfo>",
        // A letter the book's page lacks is kept as its reference, which
        // the compiler reads as the letter.
        "<Title reading=\"\">" + EscapeLrsText(t.Title, true) + "</Title>",
        "<Author reading=\"\">" + EscapeLrsText(t.Author, true) + "</Author>",
        "<BookID>" + t.BookId + "</BookID>",
        "<Publisher reading=\"\"></Publisher>",
        "<Label reading=\"\">Fc Varnel Book</Label>",
        "<Category>Genre: " + EscapeLrsText(t.Genre) + "</Category>",
        "<Classification></Classification>",
        "<FreeText>" + EscapeLrsText(t.FreeText) + "</FreeText>",
        "</BookInfo>",
        "<DocInfo>",
        std::string("<CThumbnail file=\"") + LrfThumbnailFile + "\"/>",
        "<Language>" + EscapeLrsText(t.Language) + "</Language>",
        "<Creator>Foliocrafter</Creator>",
        "<CreationDate>" + LrsCreationDate() + "</CreationDate>",
        "<Producer>Foliocrafter</Producer>",
        "<SumPage>" + t.PageCount + "</SumPage>",
        "</DocInfo>",
        "</Info>",
    };
    std::string text;
    for (const std::string& line : lines) text += line + CrLf;
    return text;
}

std::string ContentsElement(bool noContents) {
    const std::string& labels = Lrf().LrsTocLabels;
    if (noContents) return std::string(CrLf) + "<TOC></TOC>";
    if (labels.empty()) return {};
    return std::string(CrLf) + "<TOC>" + CrLf + labels + CrLf + "</TOC>";
}

}  // namespace

void FillHeadDefaults(std::string& title, std::string& author, std::string& genre) {
    if (textlib::IsEmptyText(title, false, true)) title = "untitled";
    if (textlib::IsEmptyText(author, false, true)) author = "unknown";
    if (genre.empty()) genre = "General interest";
}

std::string LrsCreationDate() {
    core::DateTime now = core::Today();
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.Year, now.Month, now.Day);
    return text;
}

std::string MakeTocLabel(const std::string& refobj, const std::string& refpage,
                         const std::string& text) {
    return "<TocLabel refobj=\"" + refobj + "\" refpage=\"" + refpage + "\">" + text +
           "</TocLabel>";
}

void AddPageTocLabel(const std::string& heading, int32_t pageNumber, bool lastPage, bool cover) {
    LrfState& s = Lrf();
    if (core::Settings().LrfToc == 0) return;
    if (cover) {
        s.LrsTocLabels = MakeTocLabel("im_cov", "pg_cov", "Book Cover") + CrLf + s.LrsTocLabels;
        return;
    }
    std::string text = lastPage ? "Last Page" : HeadingText(heading, pageNumber);
    std::string n = std::to_string(pageNumber);
    std::string entry = MakeTocLabel("tb_" + n, "pg_" + n, text);
    if (lastPage)
        s.LrsTocLabels = entry + CrLf + s.LrsTocLabels;
    else
        s.LrsTocLabels += entry + CrLf;
}

void ExtendLastTocLabel(const std::string& heading) {
    std::string& labels = Lrf().LrsTocLabels;
    const size_t end = labels.rfind("</TocLabel>");
    if (end == std::string::npos) return;
    std::string text = textlib::StripMarkup(heading, "");
    textlib::CollapseRepeatedSymbol(text, " ", "", true);
    text = Trimmed(text);
    if (text.empty()) return;
    labels.insert(end, " " + EscapeLrsText(WithoutLineEnds(text), true));
}

void AddFirstPageTocLabel(bool frontPage) {
    LrfState& s = Lrf();
    if (core::Settings().LrfToc == 0) return;
    std::string entry = frontPage ? MakeTocLabel("tb_h0", "pg_h", "First Page")
                                  : MakeTocLabel("tb_1", "pg_1", "First Page");
    s.LrsTocLabels = entry + CrLf + s.LrsTocLabels;
}

void AddLastPageTocLabel(const std::string& bookText) {
    if (core::Settings().LrfToc != 1) return;
    int32_t last = Lrf().LrsPageNumber;
    if (bookText.find("objid=\"pg_" + std::to_string(last) + "\">") == std::string::npos) return;
    AddPageTocLabel("", last, true, false);
}

void PutLrsThumbnail(const std::string& coverPicturePath, const std::string& workFsFolder) {
    namespace fs = std::filesystem;
    if (BookServices()->MakeLrfThumbnail(coverPicturePath)) return;
    std::string from =
        core::ToFsPath(core::JoinPath(core::Globals().VarnelToolsFolder, LrfThumbnailFile));
    std::error_code ec;
    fs::copy_file(from, fs::path(workFsFolder) / LrfThumbnailFile,
                  fs::copy_options::overwrite_existing, ec);
}

std::string WriteLrsBookInformation(const LrsHeadRequest& request) {
    PutLrsThumbnail(request.CoverPicturePath, Lrf().TmpOutFolder);
    std::string text = HeadText(CollectHeadTexts(request.Export));
    if (request.CoverPage)
        AddPageTocLabel("", 0, false, true);
    else if (!request.NoContents)
        AddFirstPageTocLabel(request.FrontPage);
    text += ContentsElement(request.NoContents);
    text += std::string(CrLf) + "</BookInformation>" + CrLf + "<Main>" + CrLf + CrLf;
    return textlib::CodePageToUtf16(text, BookServices()->CurrentCodePage(), true);
}

}  // namespace lrf
