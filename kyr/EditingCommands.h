#pragma once
// The editing commands that replace or complete the engine's own editing of
// the painted source view: edit fields, delete, caret moves, blanks and
// no-break spaces, multi-step undo, copy, case and in-line style tags, and
// the widening of a whole-node selection by shift+click.
#include <string>

#include "platform/html/Browser.h"

namespace kyr {

void InsertEditField(html::Document& doc, const std::string& kind);
void DeleteSelection(html::Browser& browser);
void MoveCaretByCharacter(html::Document& doc, const std::string& direction);
// The caret to the start of the next ("right") or the previous word.
void MoveCaretByWord(html::Document& doc, const std::string& direction);
// The marker character when no-break spaces are shown, else U+00A0.
void InsertNonBreakingSpace(html::Document& doc);
void InsertSpaceAtCaret(html::Document& doc, bool nonBreaking);
// A step of typing was just made on the view (a letter the engine typed, a
// blank): it joins the run of typing that its step follows, so that one undo
// takes the whole run back; otherwise it starts a run.
void CountTypedStep(html::Document& doc);
// A click, a caret key or a command: what is typed next is a run of its own.
void EndTypingRun();
// UndoCount engine steps (one when it is 0).
void UndoEdits(html::Browser& browser);
void RedoEdits(html::Browser& browser);
void CopySelectionHtml(html::Browser& browser, bool cut);
void CopySelectionText(html::Document& doc);
// Every piece between single blanks with a capital first letter.
std::string MakeProperCase(const std::string& text);
void ChangeSelectionCase(html::Document& doc, const std::string& kind);
void ApplyInlineStyleTag(html::Document& doc, const std::string& style);
// True when it widened a whole-node selection to the click.
bool ExtendSelectionByShiftClick(html::Document& doc);

// The commands above in the editor's command table, on the given view.
void RegisterEditingCommands(html::Browser& browser);

}  // namespace kyr
