#pragma once
// The MS Reader and Palm books of a run over many books: made from the book
// the editor holds with the job row's values and the windows' stored
// options, in the run's folder, asking nothing. A missing compiler fails the
// book with a text for the run's log.
#include "mainwin/MakerWindows.h"

namespace palmlit {

mainwin::BatchOutcome MakeLitBookForBatch(const mainwin::BatchBookValues& values);
mainwin::BatchOutcome MakePalmBookForBatch(const mainwin::BatchBookValues& values);
void RegisterPalmLitBatchEntries();

}  // namespace palmlit
