#pragma once
// Binds the services that lower folders wait for (their hooks) to the routines
// of the text library and the book document, once at start-up.
namespace mainwin {

void BindSuiteServices();
// The corrector's keys, typed characters and double click on the book view.
void BindCorrectorKeys();
// The floating corrector window's entries, its follow rule and its buttons' commands.
void BindToolFloat();

}  // namespace mainwin
