#pragma once
// The MobiPocket route of the Palm window: the book prepared as an OEB
// package in TmpOut, compiled by the MobiPocket publisher component, named
// and placed at the output path.
#include "palmlit/PalmCompile.h"
#include "palmlit/PalmOptions.h"

namespace palmlit {

// The whole route on the current book file. Nothing happens while another
// export runs. No component, or no made book, reports "cannot create file"
// and leaves the book at the output path alone.
PalmMakeResult MakeMobiFileWithPublishComponents(const PalmMakeOptions& options);

// "mobitmp.opf" into TmpOut, then the cover page when the options name a
// cover picture that can be made.
void MobiMakeOpf();
bool MobiMakeCoverPage(const PalmMakeOptions& options);

}  // namespace palmlit
