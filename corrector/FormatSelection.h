#pragma once
// The "format as" command and the corrector's undo, which takes back every
// engine step of a multi-step command at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bookdoc/LiveDocument.h"

namespace html {
class Document;
}

namespace corrector {

// An element type key ("title", "epigraph + txtaut" ...) and its flags.
struct FormatAsRequest {
    std::string ElementType;
    bool BreakBefore = false, BreakAfter = false, BreakAround = false, KeepStyles = false;
    // The last mouse-button release in the book view (client pixels): with
    // nothing selected, the element there is formatted.
    int ReleaseX = 0, ReleaseY = 0;
};

// True when the selection was formatted (the book changed).
bool FormatSelectionAs(html::Document& doc, const FormatAsRequest& request);

// "undo" undoes, any other text redoes, as many engine steps as the last
// counted command made; a beep when the engine has nothing to take back.
// True when something was undone or redone.
bool UndoRedo(html::Document& doc, const std::string& command);

// The engine steps of each counted command, oldest first: an undo at the
// end of one takes back all of its steps, a redo at its start brings all of
// them back, and an edit that counted nothing (typing) is one step of its
// own. A span holds while its last step is still the one it was (a step
// taken back and replaced by a new edit ends it).
struct UndoMark {
    struct Span {
        size_t From = 0, To = 0;  // undo depths before and after the command
        uint64_t LastStep = 0;    // the document's number of its last step
    };
    std::vector<Span> Spans;
    // The run of typing under way: the depth before its first step; open
    // while no caret move and no other command came after its last step.
    size_t TypingFrom = 0;
    bool TypingOpen = false;
};
UndoMark& CountedUndoMark();

// The book document's step count: written to the book session and marked as
// the depth of the command's steps.
class UndoCounting final : public bookdoc::IUndoSteps {
  public:
    void SetUndoStepCount(int32_t count) override;
    void CountTypedStep() override;
    void EndTypingRun() override;
};

// Passes the undo counting in for the book document's step count.
void RegisterUndoCounting();

// Records the engine steps of a counted command on the document, so that one
// undo takes every one of them back.
void SetUndoStepCount(const html::Document& doc, int32_t count);

// A step of typing just made on the document: with the run of typing still
// open and its last step the one before, the run takes it in (one undo takes
// the whole run back); otherwise it starts a run.
void CountTypedStep(html::Document& doc);

}  // namespace corrector
