/*
 * Holds the single writer state; a reset assigns over it, so references stay valid.
 */
#include "reader2/WriterState.h"

namespace reader2 {

ReaderWriterState& ReaderWriter() {
    static ReaderWriterState state;
    return state;
}

void ResetReaderWriter() {
    ReaderWriter() = ReaderWriterState();
}

}  // namespace reader2
