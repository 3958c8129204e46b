#pragma once
// The MobiPocket route of the Palm window: the book prepared as an OEB
// package in TmpOut, compiled by the MobiPocket publisher component, named
// and placed at the output path.
#include <string>

#include "palmlit/PalmCompile.h"
#include "palmlit/PalmOptions.h"

namespace palmlit {

// The whole route on the current book file. Nothing happens while another
// export runs. No component, or no made book, reports "cannot create file"
// and leaves the book at the output path alone.
PalmMakeResult MakeMobiFileWithPublishComponents(const PalmMakeOptions& options);

// The publisher component compiles the package; false when no component
// could be created.
bool RunMobiPublisher(const std::string& packagePath);
// The made book gets its name (see PutMobiBookName) and goes to the output
// path; the old book there stays until the new one has arrived whole.
bool NameAndDeliverMobiBook(const std::string& made, const std::string& name,
                            const std::string& outputPath);

// "mobitmp.opf" into TmpOut, then the cover page when the options name a
// cover picture that can be made.
void MobiMakeOpf(const PalmMakeOptions& options);
bool MobiMakeCoverPage(const PalmMakeOptions& options);

}  // namespace palmlit
