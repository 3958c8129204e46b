#pragma once
// The progress bar's and the temporary anchor's services to lower folders and
// to the reading view's own hooks, bound at the program's start.
namespace readview {

void BindReadingBarServices();

}  // namespace readview
