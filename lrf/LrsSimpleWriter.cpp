#include "lrf/LrsSimpleWriter.h"

#include <algorithm>
#include <string_view>

#include "bookdoc/BookPages.h"
#include "bookdoc/ExportArrangement.h"
#include "core/BookSession.h"
#include "core/FileOperations.h"
#include "core/MainWindowHost.h"
#include "core/MiscFunctions.h"
#include "core/RegExpHelpers.h"
#include "core/SettingsStore.h"
#include "core/StringHelpers.h"
#include "editops/Transforms.h"
#include "hyphen/LrsFitting.h"
#include "importers/Fb2Kept.h"
#include "lrf/BookInformation.h"
#include "lrf/ExportCommands.h"
#include "lrf/LayoutMetrics.h"
#include "lrf/LrfMessages.h"
#include "lrf/LrfState.h"
#include "lrf/LrsBookBuild.h"
#include "lrf/LrsFrontPage.h"
#include "lrf/LrsPageWriter.h"
#include "lrf/LrsText.h"
#include "lrf/ObjectFragments.h"
#include "lrf/WidthTables.h"
#include "pictures/DevicePictures.h"
#include "textlib/HtmlEntities.h"
#include "textlib/TextPrimitives.h"
#include "textlib/Typography.h"

namespace lrf {
namespace {

constexpr std::string_view CentredMark = "<c>";
constexpr char CreditMark = '\x07';
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view LineClose = "</P><CR/><P/><P>";
constexpr std::string_view PageClose = "</P><P/></TextBlock></Page>";

bool IsEmptyLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\xA0'; });
}

bool Holds(std::string_view line, std::string_view mark) {
    return line.find(mark) != std::string_view::npos;
}

bool IsXmlReference(std::string_view reference) {
    return reference.starts_with("&#") || reference == "&amp;" || reference == "&lt;" ||
           reference == "&gt;" || reference == "&quot;" || reference == "&apos;";
}

// A reference as LRS text: XML's own stay, the others become the code
// page's character; a name neither knows is kept visible as text.
std::string LrsReferenceText(std::string_view reference, int codePage) {
    if (IsXmlReference(reference)) return std::string(reference);
    if (reference == "&nbsp;") return "\xA0";
    std::string decoded(reference);
    textlib::ReplaceHtmlEntities(decoded);
    if (decoded != reference) return decoded;
    const unsigned char byte = LrsReferenceByte(reference, codePage);
    if (byte != '?') return std::string(1, static_cast<char>(byte));
    return "&amp;" + std::string(reference.substr(1));
}

// The line as LRS text: the references XML knows stay, the HTML names become
// the code page's character, a bare "&" is escaped.
std::string LrsLineText(std::string_view line, int codePage) {
    std::string out;
    out.reserve(line.size() + 8);
    for (size_t i = 0; i < line.size();) {
        if (line[i] != '&') {
            out += line[i++];
            continue;
        }
        const size_t n = LrsReferenceLength(line, i);
        if (n == 0) {
            out += "&amp;";
            ++i;
            continue;
        }
        out += LrsReferenceText(line.substr(i, n), codePage);
        i += n;
    }
    return out;
}

// One run of the page cutter over the fitted lines.
class PageCutter {
  public:
    PageCutter(int32_t capacity, bool pageHeader)
        : capacity_(capacity),
          pageHeader_(pageHeader),
          pageBreaks_(core::Settings().LrfPageBreaks == 1),
          codePage_(BookServices()->CurrentCodePage()) {}

    std::string Run(std::string_view text) {
        out_.reserve(text.size() + text.size() / 2);
        Page() = 1;
        out_ += OpenSimpleLrsPage(1, pageHeader_);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(LineEnd, start);
            if (end == std::string_view::npos) end = text.size();
            Line(text.substr(start, end - start));
            start = end + LineEnd.size();
        }
        out_ += PageClose;
        return std::move(out_);
    }

  private:
    static int32_t& Page() { return Lrf().LrsPageNumber; }

    void Line(std::string_view raw) {
        noLabel_ = false;
        if (lineCount_ == 0 && Page() >= 1 && !titleOn_ && IsEmptyLine(raw)) return;
        ++lineCount_;
        std::string line = LrsLineText(raw, codePage_);
        const bool centred = Holds(line, CentredMark);
        const bool credit = Holds(line, std::string_view(&CreditMark, 1));
        const bool subtitle = centred && titleSeen_ && IsSubtitleLine(line);
        titleSeen_ = titleSeen_ || (centred && !credit);
        if (centred) line = "<Bold>" + line + "</Bold>";
        if (lineCount_ >= capacity_ - 2 && credit) {
            noLabel_ = !subtitle;
            Title(line);
        } else if (lineCount_ >= capacity_) {
            if (centred && !credit)
                Title(line);
            else
                LastLineOfPage(line);
        } else if (centred && !credit && !titleOn_) {
            Title(line);
            return;
        } else {
            if (centred && !credit) TitleOnSamePage(line);
            if (subtitle) SubtitleLabel(line);
            Ordinary(line, raw);
        }
        titleLabelled_ = titleLabelled_ && centred && (!credit || subtitle);
    }

    // The first line of a subtitle starts with the mark its credit lines
    // end with (the centring blanks before it).
    static bool IsSubtitleLine(std::string_view line) {
        const size_t first = line.find_first_not_of(' ');
        return first != std::string_view::npos && line[first] == CreditMark;
    }

    // A subtitle is a heading of the book too (a poem's books, a novel's
    // chapters marked so by the import): it has its entry on its page,
    // and a wrapped subtitle's next line joins it.
    void SubtitleLabel(const std::string& line) {
        const std::string text = WithoutMarks(line);
        if (!textlib::HasTextBesidesSeparators(textlib::ReplaceTags(text, ""))) return;
        AddPageTocLabel(text, Page(), false, false);
        titleLabelled_ = true;
    }

    static std::string WithoutMarks(std::string line) {
        std::erase(line, CreditMark);
        return line;
    }

    void NextPage() {
        ++Page();
        out_ += OpenSimpleLrsPage(Page(), pageHeader_);
    }

    void LastLineOfPage(const std::string& line) {
        out_ += line;
        out_ += PageClose;
        titleOn_ = false;
        NextPage();
        freshPage_ = true;
        lineCount_ = 0;
    }

    void Title(const std::string& line) {
        if (!pageBreaks_) {
            // No new page, but the contents name the title all the same.
            if (!noLabel_) Label(line);
            titleLabelled_ = !noLabel_;
            Ordinary(line, line);
            return;
        }
        titleOn_ = true;
        if (!freshPage_) {
            out_ += PageClose;
            ++Page();
            if (!noLabel_) Label(line);
            out_ += OpenSimpleLrsPage(Page(), pageHeader_);
            lineCount_ = 1;
        } else if (!noLabel_) {
            Label(line);
        }
        titleLabelled_ = !noLabel_;
        out_ += line;
        out_ += LineClose;
        freshPage_ = false;
    }

    // A title's contents entry; the rest of a title wrapped onto the next
    // page joins the entry of its first lines.
    void Label(const std::string& line) {
        if (titleLabelled_)
            ExtendLastTocLabel(line);
        else
            AddPageTocLabel(WithoutMarks(line), Page(), false, false);
    }

    // A title line while a title is on the page: the next line of a wrapped
    // title belongs to its contents entry; a title of its own (a short
    // chapter's, or the name under "XIV") shares the page and gets an entry
    // on it.
    void TitleOnSamePage(const std::string& line) {
        if (titleLabelled_) {
            ExtendLastTocLabel(line);
            return;
        }
        if (!pageBreaks_) return;
        AddPageTocLabel(line, Page(), false, false);
        titleLabelled_ = true;
    }

    void Ordinary(const std::string& line, std::string_view raw) {
        if (freshPage_ && !IsEmptyLine(raw)) freshPage_ = false;
        out_ += line;
        out_ += LineClose;
    }

    const int32_t capacity_;
    const bool pageHeader_, pageBreaks_;
    const int codePage_;
    std::string out_;
    int32_t lineCount_ = 0;
    bool titleOn_ = false, freshPage_ = true, noLabel_ = false;
    // A title stood above: a subtitle before the first is the book's own.
    bool titleSeen_ = false;
    // The line before was a title line with a contents entry.
    bool titleLabelled_ = false;
};

// Text of a page without its tags, its header line and the fitter's marks.
bool PageHoldsText(std::string_view page) {
    const size_t header = page.find("<P fontsize=\"75\"");
    std::string text(page);
    if (header != std::string_view::npos) {
        const size_t end = page.find("</P>", header);
        text.erase(header, end == std::string_view::npos ? std::string::npos : end + 4 - header);
    }
    text = textlib::ReplaceTags(text, "");
    std::erase(text, CreditMark);
    return !IsEmptyLine(text);
}

// A last page with no text but its header line goes; one page less.
void DropBlankLastPage(std::string& body) {
    const size_t last = body.rfind("<Page ");
    if (last == std::string::npos || Lrf().LrsPageNumber < 1) return;
    if (PageHoldsText(std::string_view(body).substr(last))) return;
    body.erase(last);
    --Lrf().LrsPageNumber;
}

void FinishSimplePages(std::string& body, bool pageHeader) {
    DropBlankLastPage(body);
    if (pageHeader)
        core::ReplaceAll(body, std::string(1, PageTotalMark), std::to_string(Lrf().LrsPageNumber));
    std::erase(body, CreditMark);
    core::ReplaceAll(body, std::string(CentredMark), "");
    core::ReplaceAll(body, "<P></P>", "");
    core::ReplaceAll(body, "<CR/><CR/><P/></TextBlock>", "<P/></TextBlock>");
    core::ReplaceAll(body, "<CR/><P/></TextBlock>", "<P/></TextBlock>");
    AddLastPageTocLabel(body);
}

// The book's fitting as the simple style asks for it.
class SimpleFittingServices : public hyphen::LrsWriterServices {
  public:
    void LoadWidthTableForStyle(const std::string& style) override {
        lrf::LoadWidthTableForStyle(style);
    }
    void ResetLrsTagStacks() override {
        Lrf().oTagsL.clear();
        Lrf().oTagsOnSp.clear();
        Lrf().oTagsLnL.clear();
    }
    float LrsTitleWidthFactor() const override { return Lrf().BoldWidthFactor; }
};

std::string FitSimpleLines(const std::string& html, int32_t indentCount) {
    const auto& settings = core::Settings();
    hyphen::LrsFitOptions options;
    options.PageWidth = Lrf().LrfTextWidth + 2 * settings.LrfMarginLR;
    options.Margin = settings.LrfMarginLR;
    options.IndentCount = indentCount;
    options.Hyphenate = settings.LrfHyphenate == 1;
    options.LinePrefix = std::string(static_cast<size_t>(indentCount), ' ');
    options.Quiet = false;
    SimpleFittingServices services;
    return hyphen::HyphenateForLrs(html, options, services);
}

// Steps of the book text before the fitting: the book read and cleaned, the
// title page taken out.
std::string PrepareSimpleBookText(std::string& frontPage, const std::string& indent,
                                  const LrfExportRequest& request) {
    std::string html = core::ReadWholeFile(core::CurrentBookFile());
    LeaveCoverOutOfBody(html, request.CoverPicturePath);
    PrepareLrsLayout();
    if (request.TestBook) html = bookdoc::CutAtNextDiv(html, TestBookLength);
    editops::SetParagraphIndent(html, 0, "", false);
    editops::ChangeDashStyle(html, core::Settings().LrfDashes, false);
    bookdoc::RemoveSignatureBlock(html);
    importers::InsertFb2Description(core::Session(), html, false);
    frontPage = WriteLrsFrontPage(html, indent, request);
    bookdoc::ArrangeHtmlForExport(html, bookdoc::ExportRows::LrsBook);
    core::RemoveTableTags(html, false);
    textlib::FixPunctuationSpacing(html);
    return html;
}

void StartSimpleBook(const LrfExportRequest& request) {
    LrfState& s = Lrf();
    s.LrsObjectsText.clear();
    s.LrsTocLabels.clear();
    s.LrsPictureCount = 0;
    s.LrfFrontAnnotation = false;
    s.LrsPageNumber = 0;
    s.LrsOddPageHead = EscapeLrsText(core::TrimBlanks(request.Author));
    s.LrsEvenPageHead = EscapeLrsText(core::TrimBlanks(request.Title));
}

}  // namespace

void CutLrsIntoPages(std::string& text, int32_t capacity, bool pageHeader) {
    core::ShowStatusBusy(Msg(MsgId::MakingPages));
    Lrf().LrsPageNumber = 0;
    Lrf().LrsTocLabels.clear();
    PageCutter cutter(capacity, pageHeader);
    text = cutter.Run(text);
    FinishSimplePages(text, pageHeader);
}

void BreakSimpleLrsLines(std::string& body) {
    const std::string crlf(LineEnd);
    std::string out;
    out.reserve(body.size() + body.size() / 8);
    size_t i = 0;
    while (i < body.size()) {
        const std::string_view rest = std::string_view(body).substr(i);
        if (rest.starts_with("<TextBlock")) {
            out += crlf + "<TextBlock";
            i += 10;
        } else if (rest.starts_with("</TextBlock>")) {
            out += crlf + "</TextBlock>" + crlf;
            i += 12;
        } else if (rest.starts_with("</Page>")) {
            out += crlf + "</Page>" + crlf;
            i += 7;
        } else if (rest.starts_with("<CR/>")) {
            out += "<CR/>" + crlf;
            i += 5;
        } else {
            out += body[i++];
        }
    }
    body = std::move(out);
}

bool AddLrsCoverPage(std::string& body, const std::string& coverPicturePath) {
    int32_t width = 0, height = 0;
    if (coverPicturePath.empty() || !pictures::MakeLrfCoverImage(coverPicturePath, width, height))
        return false;
    const std::string crlf(LineEnd);
    body = crlf + "<Page pagestyle=\"ps_cov\" objid=\"pg_cov\">" + crlf +
           MakeLrsCoverImageBlock(width, height) + "</Page>" + crlf + crlf + body;
    AddLrsImageStream("VarnelImgCover.gif", "streem_cov");
    return true;
}

void MakeSimpleLrfBook(LrfExportRequest& request) {
    std::string& coverPicturePath = request.CoverPicturePath;
    core::ShowStatusBusy(Msg(MsgId::PreparingBookText), true, true);
    PrepareLrsWorkFolder();
    StartSimpleBook(request);
    const int32_t indentCount = std::clamp(request.ParagraphIndent, 0, 6);
    std::string frontPage;
    std::string html = PrepareSimpleBookText(
        frontPage, std::string(static_cast<size_t>(indentCount), ' '), request);
    std::string body = FitSimpleLines(html, indentCount);
    CutLrsIntoPages(body, Lrf().LrfLinesPerPageCount, request.PageHeaders);
    if (!frontPage.empty()) body = frontPage + body;
    BreakSimpleLrsLines(body);
    bool cover = false;
    if (!request.TestBook) cover = AddLrsCoverPage(body, coverPicturePath);
    body += "</Main>\r\n\r\n";
    BuildLrsBook({std::move(body), LrsBookStyle::Simple, coverPicturePath, cover,
                  !frontPage.empty(), request});
}

}  // namespace lrf
