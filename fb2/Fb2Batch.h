#pragma once
// The VuviderBook file of a run over many books: the description made from
// the job row's author, title, genre and series over what the book gives,
// then the book written into the run's folder with the window's stored
// options, asking nothing.
#include "mainwin/MakerWindows.h"

namespace fb2 {

mainwin::BatchOutcome MakeFb2BookForBatch(const mainwin::BatchBookValues& values);
void RegisterFb2BatchEntry();

}  // namespace fb2
