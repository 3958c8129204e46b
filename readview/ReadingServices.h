#pragma once
// The reading view's services to lower folders, bound at the program's start.
namespace readview {

void BindReadingViewServices();
// A page key (33 Page Up, 34 Page Down, 35 End, 36 Home, 38 Up, 40 Down) of
// the page-by-page scroll: the move, then the covers and the page numbers.
void ScrollPageKey(int keyCode);
// What follows every move: the covers and the page numbers of the new place.
void AfterMove();
// The other scroll type (F8, the menu, the toolbars), then what follows a move.
void SwitchScrollType();

}  // namespace readview
