#pragma once
// The outside tools of the book routes that this system leaves out for good:
// the LIT compiler and unpacker, the IMP publisher component and the Hiebook
// builder, whose file layouts have no public description complete enough to
// write them here, and the device librarians, which hand a book to hardware
// that is not here. A route that needs one says so plainly, before it
// changes anything.
#include <string>

namespace core {

enum class AbsentTool {
    LitCompiler,      // makelit, and the word processor's MS Reader add-in
    LitUnpacker,      // clit
    ImpPublisher,     // the IMP publisher component
    HiebookBuilder,   // HiBuilderBatch
    RocketLibrarian,  // RocketLibrarian
    EbookLibrarian,   // eBookLibrarian
    HiDownloader,     // HiDownloader
};

// The message of a route whose tool is absent, in the interface language:
// which tool, that it is not part of this system, and what it means for
// the book.
std::string AbsentToolMessage(AbsentTool tool);

}  // namespace core
