#pragma once
// The Rocket book of a run over many books: made from the book the editor
// holds with the job row's values and the window's stored options, saved in
// the run's folder, with no preview, no librarian and no question.
#include "mainwin/MakerWindows.h"

namespace rocket {

mainwin::BatchOutcome MakeRbBookForBatch(const mainwin::BatchBookValues& values);
void RegisterRocketBatchEntry();

}  // namespace rocket
