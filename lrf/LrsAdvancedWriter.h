#pragma once
// The advanced style of the LRF export: paragraphs with their inline styles,
// pictures and working links, cut into pages by the advanced body writer and
// compiled by Typemill. The user's older book stays until the new one is made.
#include <string>

#include "core/PassedIn.h"
#include "lrf/LrfState.h"

namespace lrf {

// Shows that the output file is held open by another program: the export's
// own message, while the reader program's is not passed in.
void DefaultShowFileInUse(const std::string& path);

// The reader program's message on an output file that it holds open; the
// reader program's folder, above this one, words it.
class IOutputFileInUse {
  public:
    virtual ~IOutputFileInUse() = default;
    // Tells the user that the output file is held open (by the reader
    // program's library, for one) and cannot be replaced.
    virtual void ShowFileOpenInReaderMessage(const std::string& path) {
        DefaultShowFileInUse(path);
    }
};
core::PassedIn<IOutputFileInUse>& OutputFileInUse();

// True when the output file is missing or can be written over; it is not
// touched either way.
bool OutputFileCanBeReplaced(const std::string& path);

// The whole advanced-style export of the open book.
void MakeAdvancedLrfBook(LrfExportRequest& request);

}  // namespace lrf
