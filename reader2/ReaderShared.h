#pragma once
// What the files of the Kavo Reader export share: the live option and style
// records as they read them (what settles or fills a record changes it
// through core::ReaderRecords() itself), and the line end of the book text.
#include "bookdoc/Html0Dialect.h"
#include "core/ReaderRecords.h"

namespace reader2 {

using bookdoc::CrLf;

inline const core::ReaderOptionRecord& Options() {
    return core::ReaderRecords().ReaderOptions;
}
inline const core::ReaderStyleRecord& Styles() {
    return core::ReaderRecords().ReaderStyles;
}

}  // namespace reader2
