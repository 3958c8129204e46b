#pragma once
// The Hiebook, IMP, Franklin eBookMan and Psion books of a run over many
// books: made from the book the editor holds with the job row's values and
// the windows' stored options, in the run's folder, with no preview and no
// question. A missing builder, publisher or compressor fails the book with a
// text for the run's log.
#include "mainwin/MakerWindows.h"

namespace devwriters {

mainwin::BatchOutcome MakeHiebookForBatch(const mainwin::BatchBookValues& values);
mainwin::BatchOutcome MakeImpForBatch(const mainwin::BatchBookValues& values);
mainwin::BatchOutcome MakeFranklinForBatch(const mainwin::BatchBookValues& values);
mainwin::BatchOutcome MakePsionForBatch(const mainwin::BatchBookValues& values);
void RegisterDeviceBatchEntries();

}  // namespace devwriters
