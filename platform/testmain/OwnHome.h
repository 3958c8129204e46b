#pragma once
// A home folder of the program's own in the temporary folder, for the test
// programs and the benchmarks: what the toolkit, the view's engine and the
// programs they start keep under the home (settings, caches, storage) never
// reaches the user's, and the folder is gone when the program has ended.

namespace ownhome {

// Points the home and the desktop's folders below it into a new folder
// named after `prefix` ("fc-test-home-"), then forks: the child returns and
// runs the program; this process takes in every orphan of the child (a
// subreaper), waits for the child and for what it left behind (the view's
// engine keeps processes that end a moment after the program and still
// write under the home), removes the home and ends with the child's exit
// status. A signal that ends this process ends the child too. Returns false,
// having done nothing, when no home could be made or no child started.
bool ContinueUnderOwnHome(const char* prefix);

}  // namespace ownhome
