#pragma once
// The page-image book of a run over many books: the book the editor holds
// paginated and captured for the device of the Book Image dialog (or its
// stored one), with the job row's title, author, genre and cover, into the
// run's folder. The pagination window does the capture; without it the book
// fails with a text for the run's log.
#include "mainwin/MakerWindows.h"

namespace bookimage {

mainwin::BatchOutcome MakeBookImageForBatch(const mainwin::BatchBookValues& values);
void RegisterBookImageBatchEntry();

}  // namespace bookimage
