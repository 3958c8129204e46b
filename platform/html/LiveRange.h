#pragma once
// Text ranges that move with the text. A plain TextRange is a fixed pair of
// model positions; a LiveRange is kept up to date by its document's text
// edits: a point after an edited stretch shifts by the edit's length change,
// a point inside it goes to the stretch's start, and a point at the start of
// an insertion stays before the inserted text.
#include "platform/html/TextRange.h"

namespace html {

class LiveRange : public TextRange {
  public:
    LiveRange();
    LiveRange(const TextRange& r);  // NOLINT: a live copy of a fixed range
    LiveRange(const LiveRange& r);
    LiveRange& operator=(const TextRange& r);
    LiveRange& operator=(const LiveRange& r);
    ~LiveRange();

    // Called by the layer after the model stretch [start, oldEnd) of `doc`
    // became [start, newEnd); newEnd - oldEnd is the book's length change,
    // blanks that collapsed at the edit included.
    static void NoteEdit(const Document* doc, int start, int oldEnd, int newEnd);
    // How many live ranges `doc` keeps up to date.
    static int CountOn(const Document* doc);

  private:
    void Register();
    void Unregister();
    const Document* registeredDoc_ = nullptr;
};

// The new place of a point after the edit [start, oldEnd) -> [start, newEnd);
// never before the edit's start.
int ShiftedPoint(int point, int start, int oldEnd, int newEnd);

}  // namespace html
