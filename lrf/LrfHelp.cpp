/*
 * Holds the quick help entry of the LRF export window: its name, a Russian and an English help
 * page, a title and the captions that belong to it. The entry is registered with the core while
 * the program starts, and LrfHelpOf hands it out by window. The captions come from WinCaption, so
 * a changed caption text in the window table reaches the help as well.
 */
#include "lrf/LrfHelp.h"

#include "bookdoc/CoverFrame.h"
#include "lrf/LrfMessages.h"

namespace lrf {
namespace {

// The export windows' cover frame shows its own captions.
std::vector<std::string> WithCoverFrame(std::vector<std::string> captions) {
    // The list was taken by value, so the cover frame's captions go behind the window's own
    // without touching the caller's list.
    for (const std::string& c : bookdoc::CoverFrameCaptions()) captions.push_back(c);
    return captions;
}

const std::vector<core::QuickHelp>& LrfHelpTable() {
    // Built once, on the first call, and kept until the program ends; this is why LrfHelpOf can
    // return a reference into it.
    static const std::vector<core::QuickHelp> table = {
        {"MakeLrfF", "CrafterMakeLrfHelpRus.htm", "CrafterMakeLrfHelpEng.htm",
         "Make Kavo Varnel file \"Quick Help\"",
         WithCoverFrame({WinCaption(WinText::CoverPictureStyle),
                         WinCaption(WinText::SaveFileAs),
                         WinCaption(WinText::RemoveAltDelAddAlt),
                         WinCaption(WinText::Author),
                         WinCaption(WinText::Title),
                         WinCaption(WinText::Genre),
                         WinCaption(WinText::Add),
                         WinCaption(WinText::Remove),
                         WinCaption(WinText::Import),
                         WinCaption(WinText::Book),
                         WinCaption(WinText::Reader),
                         WinCaption(WinText::Device),
                         WinCaption(WinText::Font),
                         WinCaption(WinText::TypeFontNameAndPress),
                         WinCaption(WinText::BookStyle),
                         WinCaption(WinText::ParagraphIndent),
                         WinCaption(WinText::MarginsLeftPx),
                         WinCaption(WinText::MarginsTopPx),
                         WinCaption(WinText::PageWidthPx),
                         WinCaption(WinText::LinesPerPage),
                         WinCaption(WinText::BookIdOptional),
                         WinCaption(WinText::BookPage),
                         WinCaption(WinText::ValidateFailedLrs),
                         WinCaption(WinText::AutoLoadBook),
                         WinCaption(WinText::Output),
                         WinCaption(WinText::BookText),
                         WinCaption(WinText::BookCover),
                         WinCaption(WinText::LineSpacing),
                         WinCaption(WinText::Dashes),
                         WinCaption(WinText::FontSizePt),
                         WinCaption(WinText::Bold),
                         WinCaption(WinText::Hyphenate),
                         WinCaption(WinText::PageBreaks),
                         WinCaption(WinText::Toc),
                         WinCaption(WinText::PageHeaders),
                         WinCaption(WinText::PageFooters),
                         WinCaption(WinText::Images),
                         WinCaption(WinText::Links),
                         WinCaption(WinText::Styles),
                         WinCaption(WinText::Options),
                         WinCaption(WinText::MakeBook),
                         WinCaption(WinText::TestBook),
                         WinCaption(WinText::CleanKavoVarnelDir),
                         WinCaption(WinText::Help)})},
    };
    return table;
}

// The initializer is there for its effect: it passes the table's function to the core before main
// uses it. Nothing reads the bool, hence maybe_unused.
[[maybe_unused]] const bool LrfHelpListed = core::ListQuickHelpAtStart("lrf", &LrfHelpTable);

}  // namespace

const core::QuickHelp& LrfHelpOf(LrfHelpWindow window) {
    // The enum value is the row number, so MakeLrf (0) takes the first row. A new window needs its
    // row at the same position, as the index is not checked.
    return LrfHelpTable()[static_cast<size_t>(window)];
}

}  // namespace lrf
