/*
 * Keeps the latest element search for the browser window and turns a pressed row into a selection
 * in the book. Load comes first, as it decodes the paragraph ends that the finder's context is
 * built from; a find then replaces the kept list, and a press looks its row up in that list. The
 * open flag and the saved row lie in the shared Browser state.
 */
#include "navhelp/ElementBrowser.h"

#include "bookdoc/LiveDocument.h"
#include "core/BookSession.h"
#include "navhelp/NavhelpState.h"
#include "navhelp/ValidParagraphEnds.h"
#include "platform/html/Dom.h"

namespace navhelp {

FinderContext CurrentFinderContext(int16_t shortLength) {
    FinderContext c;
    c.NbspRepresentation = bookdoc::EditorDisplay().CurrentNbspText;
    c.PictureFolder = core::Session().BookFolder;
    c.ValidEnds = Browser().DecodedValidParagraphEnds;
    c.ShortLength = shortLength;
    return c;
}

void ElementBrowser::Load(const std::string& shortLenText) {
    Browser().ElementBrowserOpen = true;
    Browser().ElementBrowserSavedRow = -1;
    DecodeStoredParagraphEnds();
    found_ = {};
    currentType_ = ElementKinds().front();
    previousType_.clear();
    // The default has to be in place first, because an unusable text leaves the value as it is.
    shortLength_ = 50;
    ReadShortLength(shortLenText, shortLength_);
}

void ElementBrowser::Unload() {
    Browser().ElementBrowserOpen = false;
    Browser().ElementBrowserSavedRow = -1;
    found_ = {};
}

bool ElementBrowser::ChooseKind(html::Document* doc, const std::string& kind,
                                const std::string& shortLenText) {
    // After Load the current kind is already the first one, so choosing that kind straight away
    // does not search.
    previousType_ = currentType_;
    currentType_ = kind;
    if (previousType_ == currentType_) return false;
    Find(doc, kind, shortLenText, false);
    return true;
}

void ElementBrowser::Find(html::Document* doc, const std::string& kind,
                          const std::string& shortLenText, bool keepPosition) {
    if (!keepPosition) Browser().ElementBrowserSavedRow = -1;
    found_ = {};
    if (!doc) return;
    ReadShortLength(shortLenText, shortLength_);
    found_ = GetElementsWithBrowser(*doc, kind, CurrentFinderContext(shortLength_));
}

void ElementBrowser::PressRow(html::Document* doc, const std::string& kind, int pressed,
                              const std::vector<int>& selectedRows) {
    Browser().ElementBrowserSavedRow = -1;
    if (found_.Rows.empty() || !doc) return;
    // The selected rows may come in any order; with none of them the saved row stays -1.
    for (int row : selectedRows)
        if (row > Browser().ElementBrowserSavedRow)
            Browser().ElementBrowserSavedRow = static_cast<int16_t>(row);
    SelectElementInBook(*doc, ElementOfRow(found_, kind, pressed), kind);
}

}  // namespace navhelp
