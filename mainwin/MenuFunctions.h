#pragma once
// The menu module of the main window: the top captions, the lists filled at
// run time (the make-e-book list, the self-teaching lessons), the commands
// behind a clicked list item, the language switch of a teaching book, the
// states of the View and Insert items, the upper menu bar's visibility and
// the item states of the floating toolbar's small menu. It works on the menus
// through IMenuSurface, which the main window gives; without one (headless
// runs) the state procedures change only the settings they keep.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ServiceSlot.h"
#include "mainwin/Commands.h"

namespace html {
struct Event;
}

namespace mainwin {

class BookWindowServices;

// A menu list that grows at run time: its first item comes with the window.
class IMenuList {
  public:
    virtual ~IMenuList() = default;
    virtual int Count() const = 0;
    // Creates one item after the last.
    virtual void Append() = 0;
    // Item at a 0-based place; a separator ignores the caption.
    virtual void SetItem(int place, const std::string& caption, bool separator, bool enabled) = 0;
};

class IMenuSurface {
  public:
    virtual ~IMenuSurface() = default;
    // Items by name; captions are UTF-8.
    virtual void SetItemEnabled(const std::string& name, bool enabled) = 0;
    virtual void SetItemCaption(const std::string& name, const std::string& caption) = 0;
    // The top menus by place 0..10.
    virtual void SetTopMenuCaption(int index, const std::string& caption) = 0;
    virtual void SetTopMenuVisible(int index, bool visible) = 0;
    // "MnMakeLrfFile", "MnMyFirstBook"; null when the window has no such list.
    virtual IMenuList* List(const std::string& name) = 0;
};

void SetMenuSurface(IMenuSurface* surface);
IMenuSurface* MenuSurface();

// The document viewer's request: a file shown in the viewer window.
struct ViewerRequest {
    std::string Path, Title;
    int32_t Width = 0, Height = 0, Left = 0, Top = 0;  // pixels; 0 keeps the window's
    bool NewWindow = false, Quiet = false;
};

// Routines of other subsystems that the menu states and lists read.
struct MenuServices {
    // The book-text test of the export launchers: True (with its message
    // unless quiet) when the main window holds no book text.
    core::ServiceSlot<bool(bool quiet)> NoTextInMainWindow{"MenuServices.NoTextInMainWindow",
                                                           "mainwin"};
    // Whether the book holds its table of contents.
    core::ServiceSlot<bool()> TocExists{"MenuServices.TocExists", "corrector"};
    // Shows the file's language variant in the document viewer; True when shown.
    core::ServiceSlot<bool(const ViewerRequest&)> ShowFileInWb0{"MenuServices.ShowFileInWb0",
                                                                "navhelp"};
};
MenuServices& MenuHooks();

// Commands behind the book-text test: available when the test is there too;
// an empty book gets the test's message and nothing runs. False when the
// commands were not available.
bool GuardedCommandsAvailable(const std::vector<Command>& commands, bool needsText);
bool RunGuardedCommands(const std::vector<Command>& commands, bool needsText);

// The make-e-book list: 15 captions, item k (1-based) shows caption k-1.
const std::vector<std::string>& MakeEbookCaptions();
// The launcher command of list item `index`; empty name for 14, 15 and
// anything else.
Command MakeEbookCommand(int16_t index);
void FillMakeEbookMenu(IMenuList& list);
void FillMainMakeEbookMenu();
void MakeEbookByIndex(int16_t index);

struct SelfTeachingLesson {
    std::string Caption, FileName;
};
const std::vector<SelfTeachingLesson>& SelfTeachingLessons();
void FillSelfTeachingMenu();
void OpenSelfTeachingItem(int16_t index, BookWindowServices& window);
bool OpenSelfTeachingBook(const std::string& fileName, BookWindowServices& window);
// The mouse-down of the book view on the language picture of a teaching book:
// opens its other language and turns the interface with it. True when the
// click was taken (the event is then cancelled).
bool SwitchTeachingBookLanguage(html::Event& event, BookWindowServices& window);

void SetTopMenuCaptions();
void EnableNbspMenus();
void EnableSectionMenus();
void RefreshTocMenu();
void RefreshViewMenu();
// "hide" (exactly) hides the eleven top menus; any other text shows them.
void HideShowUpperMenu(const std::string& mode);
// Enables an item when asked and its command can run; the item stays greyed
// otherwise.
void EnableMenuItem(const std::string& name, bool enabled);

// The floating toolbar's small menu: its settings in, the items' states out.
struct FloatMenuSettings {
    bool OnTop = false, FollowAvailable = false, MoveWithMain = false, InsideScreen = false;
};
struct FloatMenuState {
    bool OnTopChecked = false;
    bool SeparatorVisible = false, MoveWithMainVisible = false, MoveWithMainChecked = false;
    bool InsideScreenVisible = false, InsideScreenChecked = false;
    bool operator==(const FloatMenuState&) const = default;
};
FloatMenuState ShowFloatToolbarMenu(const FloatMenuSettings& settings);

}  // namespace mainwin
