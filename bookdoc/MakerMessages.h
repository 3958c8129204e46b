#pragma once
// Messages and captions of the own-book-file maker, the cover frame and the
// book organizer as (English, Russian) UTF-8 pairs, chosen by the interface
// language.
#include <string>

namespace bookdoc {

enum class MakerMsg {
    MakerCaption,
    CannotCreateFcFile,
    CleanFcPathQuestion,  // followed by CR LF and the folder
    OrganizerCaption,
    ChooseSearchPath,
    ChooseLibraryPath,
    PathNotChosen,
    CannotCreateLibraryPath,  // followed by CR LF and the path
    SearchPathMissing,        // followed by CR LF and the path
};

std::string MakerText(MakerMsg id);

}  // namespace bookdoc
