#pragma once
// Commands that change or measure the live book document of the editor:
// highlight removal, selection restore, text-range length, the drop point of
// a picture, section labels, visible non-breaking spaces and page breaks
// before titles. They work on the document model of platform/html.
#include <cstdint>
#include <string>

#include "core/PassedIn.h"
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

// What these commands need of the windows above them. While nothing is
// passed in the windows count as closed, the page-break removal and the
// section menus have plain ways of their own here, and the other calls log a
// line and fail their step.
class ILiveDocumentWindows {
  public:
    virtual ~ILiveDocumentWindows() = default;
    virtual bool FindWindowOpen() { return false; }
    virtual bool SectionNavigatorOpen() { return false; }
    virtual void MakeSectionsTree();
    // Enables the section commands; calls CheckSectionMarks itself.
    virtual void EnableSectionMenus();
    virtual void SetTempBookmark(bool& flag);
    virtual void StartTempBookmarkTimer();
    // Removes every HR of the book with its own progress text.
    virtual void RemoveAllPageBreaks();
    // The book-saved flag of the program.
    virtual void SetBookSavedFlag(bool saved);
};

core::PassedIn<ILiveDocumentWindows>& LiveDocumentWindows();

// The corrector's count of the undo steps of the last command.
class IUndoSteps {
  public:
    virtual ~IUndoSteps() = default;
    virtual void SetUndoStepCount(int32_t count);
    // A step of typing was made (a letter the view typed, a blank the
    // program typed): it joins the run of typing before it, one undo step.
    virtual void CountTypedStep();
    // The caret moved or another command came: the run of typing ends.
    virtual void EndTypingRun();
};

core::PassedIn<IUndoSteps>& UndoSteps();

// The book document and the main window's screen figures, each one call of
// the main window.
struct LiveDocumentHooks {
    // FileDoc: the book document, read afresh on every use; null when none.
    core::ServiceSlot<html::Document*()> FileDoc{"LiveDocumentHooks.FileDoc", "mainwin"};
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
