#pragma once
// What Kyr's main window computes without a window: its layout on resize,
// the validation-mode and schema controls, and the handlers of the edited
// document's events with the one-shot timers they start.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "kyr/EditorState.h"
#include "platform/html/Dom.h"
#include "platform/html/TextRange.h"

namespace kyr {

// A place in twips.
struct TwipRect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TwipRect&) const = default;
};

// The window's outer size in twips after the least size is kept, and where
// the status bars and the view go.
struct MainLayout {
    float Width = 0, Height = 0;
    std::array<float, 5> StatusPanels{};
    float MessagePanel = 0;
    TwipRect Status, StatusMsg, View;
};
MainLayout ComputeMainLayout(float width, float height);

// The validation-mode box after the toolbar's last button (separators count)
// and the schema box after it to the window's edge; the schema box keeps its
// place (nothing) when its width would not be positive.
struct SchemaControlsPlace {
    TwipRect Combo;
    std::optional<TwipRect> Box;
};
SchemaControlsPlace PlaceSchemaControls(const TwipRect& lastButton, const TwipRect& combo,
                                        float windowWidth);

// What the schema box shows for the validation mode and the schema path.
struct SchemaBoxLook {
    std::string Text;
    bool Red = false, Bold = false, Visible = false;
    bool operator==(const SchemaBoxLook&) const = default;
};
extern const char* const SchemaMissingWarning;
SchemaBoxLook SchemaBoxOf(const std::string& validationMode, const std::string& schemaPath);
// Takes a file with the extension "xsd" (any case) as the schema and the mode
// "schema"; false (and nothing changed) for any other file.
bool SetSchemaFile(const std::string& path);

// The one-shot timers of the window.
enum class KyrTimer {
    TmpBookmark,
    GetOffset,
    TrOnMouseDown,
    PopUp,
    TripleClick,
    WBDrop,
    DesignMode,
    Validate,
    Scroll
};
int KyrTimerInterval(KyrTimer timer);

// The window's side of the handlers: its clock and its windows.
class KyrWindowSide {
  public:
    virtual ~KyrWindowSide() = default;
    // Starts (again) the timer for its interval; Stop switches it off.
    virtual void StartTimer(KyrTimer timer) = 0;
    virtual void StopTimer(KyrTimer timer) = 0;
    // The view shows the document (editable when its design mode is on).
    virtual void ShowDocument(html::Document& doc) = 0;
    // Whether the left mouse button is held now.
    virtual bool LeftButtonHeld() = 0;
};

// The handlers of the document's events and of the timers.
class KyrMainEvents {
  public:
    explicit KyrMainEvents(KyrWindowSide& side) : side_(side) {}

    void BeforeNavigate(const std::string& url, bool& cancel);
    void DocumentComplete(html::Document& doc);
    void ReadyStateChange(html::Document& doc);
    void MouseDown(html::Document& doc, const html::Event& e);
    void MouseUp(html::Document& doc, const html::Event& e);
    void DblClick(html::Document& doc, html::Event& e);
    void Scroll() { side_.StartTimer(KyrTimer::Scroll); }
    void Tick(KyrTimer timer, html::Document& doc);

    const std::string& DroppedFilePath() const { return droppedFilePath_; }
    bool DoubleClickPending() const { return doubleClickPending_; }
    // The window's resize: the next scroll records no reading position.
    void Resized() { resizeScrollPending_ = true; }

  private:
    bool InsideTextArea(html::Document& doc, const html::Event& e) const;
    void TripleClick(html::Document& doc);
    void ScrollTick(html::Document& doc);

    KyrWindowSide& side_;
    std::string droppedFilePath_;
    bool doubleClickPending_ = false;
    html::TextRange doubleClickRange_;
    bool resizeScrollPending_ = false;
};

// The double-clicked word's range without a blank at either end.
void TrimRangeBlanks(html::TextRange& range);

}  // namespace kyr
