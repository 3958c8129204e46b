#pragma once
// Binds the services that lower folders wait for (their hooks) to the routines
// of the text library and the book document, once at start-up.
namespace mainwin {

void BindSuiteServices();

}  // namespace mainwin
