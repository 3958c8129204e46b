#pragma once
// Commands that change or measure the live book document of the editor:
// highlight removal, selection restore, text-range length, the drop point of
// a picture, section labels, visible non-breaking spaces and page breaks
// before titles. They work on the document model of platform/html.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ServiceSlot.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace bookdoc {

// What new markup writes while the editor shows or hides its marks.
struct EditorDisplayState {
    bool BookHasSectionMarks = false;
    bool SectionMarksShown = false;
    bool NbspMarkersShown = false;
    std::string CurrentNbspText = "&nbsp;";
    std::string CurrentParagraphIndent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    std::string EmptyParagraphMarkup = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
};

EditorDisplayState& EditorDisplay();
void ResetEditorDisplay();

// The visible marker of a shown non-breaking space.
inline constexpr char NbspMarkerCharacter = '\x7F';

// Screen figures of the main window at a picture drop. Positions of the main
// window and the caption-and-frame height are in twips, the rest in pixels.
struct DropPointMetrics {
    int32_t MouseX = 0, MouseY = 0;
    double MainLeftTwips = 0, MainTopTwips = 0;
    int32_t BookViewLeft = 0, BookViewTop = 0;  // the book view in the main window's client area
    int32_t EdgeWidth = 2, BorderWidth = 1, MenuHeight = 19;
    double TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    double CaptionFrameTwips = 0;  // (2 x frame + caption) x twips per pixel
    bool MenuBarShown = true;
};

// What these commands need of the windows above them. Each window registers
// its part at start-up; an empty slot logs a line and fails its step (the page-break removal
// and the section menus then have plain stand-ins here).
struct LiveDocumentHooks {
    // FileDoc: the book document, read afresh on every use; null when none.
    core::ServiceSlot<html::Document*()> FileDoc{"LiveDocumentHooks.FileDoc", "mainwin"};
    // Whether the windows are open (stand-in: closed).
    core::ServiceSlot<bool()> FindWindowOpen{"LiveDocumentHooks.FindWindowOpen", "cleaner",
                                             core::NothingToDo};
    core::ServiceSlot<bool()> SectionNavigatorOpen{"LiveDocumentHooks.SectionNavigatorOpen",
                                                   "navhelp", core::NothingToDo};
    core::ServiceSlot<void()> MakeSectionsTree{"LiveDocumentHooks.MakeSectionsTree", "navhelp"};
    // Enables the section commands; calls CheckSectionMarks itself.
    core::ServiceSlot<void()> EnableSectionMenus{"LiveDocumentHooks.EnableSectionMenus", "mainwin"};
    core::ServiceSlot<void(bool& flag)> SetTempBookmark{"LiveDocumentHooks.SetTempBookmark",
                                                        "readview"};
    core::ServiceSlot<void()> StartTempBookmarkTimer{"LiveDocumentHooks.StartTempBookmarkTimer",
                                                     "readview"};
    // Removes every HR of the book with its own progress text.
    core::ServiceSlot<void()> RemoveAllPageBreaks{"LiveDocumentHooks.RemoveAllPageBreaks",
                                                  "corrector"};
    // BookSavedFlag of the main window and UndoStepCount of the corrector.
    core::ServiceSlot<void(bool saved)> SetBookSavedFlag{"LiveDocumentHooks.SetBookSavedFlag",
                                                         "mainwin"};
    core::ServiceSlot<void(int32_t count)> SetUndoStepCount{"LiveDocumentHooks.SetUndoStepCount",
                                                            "corrector"};
    // (stand-in: the figures of a default main window).
    core::ServiceSlot<DropPointMetrics()> ReadDropPointMetrics{
        "LiveDocumentHooks.ReadDropPointMetrics", "mainwin", core::NothingToDo};
};

LiveDocumentHooks& LiveDocHooks();
void ResetLiveDocHooks();

void RemoveAllHighlightMarks();
void RestoreSelectionAndScroll();
// The number of characters the range covers; the range is left as it was.
int32_t GetTextRangeLength(const html::TextRange& range);
bool GetPictureDropPoint(int32_t& x, int32_t& y);
void CheckSectionMarks();
// "hide", "remove", anything else shows.
void ShowHideSections(const std::string& action);
// "show", anything else hides; `inner` shows only the spaces inside the text;
// `globalsOnly` sets the display state without touching the document.
void ShowHideNbsp(const std::string& action, bool inner, bool globalsOnly);
void InsertAllPageBreaks();
// The label that stands in a section mark while labels are shown; kind "start"
// or "end"; the guillemets are the bytes 139 and 155 of the book's code page.
std::string MakeSectionLabel(int16_t level, const std::string& kind);

}  // namespace bookdoc
