/*
 * Keeps the export's values for one program run in a single object and moves them between the
 * settings, the window and the open book. The option boxes travel as one OptionBoxes record:
 * OptionsFromSettings fills it and StoreOptions writes it back, both taking "import id" from the
 * run's state and the other boxes from the settings. GatherBookFacts collects what the description
 * page needs from the book.
 */
#include "fb2/Fb2State.h"

#include "bookdoc/BookMakerHost.h"
#include "bookdoc/BookMetadata.h"
#include "core/Clock.h"
#include "core/FileOperations.h"
#include "core/GlobalDefinitions.h"
#include "core/MiscFunctions.h"
#include "core/SettingsStore.h"
#include "fb2/Fb2DescriptionImport.h"
#include "fb2/Fb2Ids.h"
#include "textlib/BookLanguage.h"
#include "textlib/LanguageDetect.h"

namespace fb2 {

// The reference stays valid for the whole run, also across ResetFb2State, which assigns into this
// same object.
Fb2State& Fb2() {
    static Fb2State state;
    return state;
}

void ResetFb2State() {
    Fb2() = Fb2State{};
}

// The cover, SectionCloseTags, LastFile, the description paths and ImportId are left alone here. A
// new field that belongs to one export needs a line too, or the next export starts with the last
// one's value.
void ResetFb2Export() {
    Fb2State& s = Fb2();
    s.BinaryList.clear();
    s.NotesBody.clear();
    s.LinkRedirectFrom.clear();
    s.LinkRedirectTo.clear();
    s.HeadingPictureTaken = false;
    s.HeadingPicturePath.clear();
    s.HeadingAuthor.clear();
    s.HeadingTitle.clear();
    s.HeadingSubtitle.clear();
    s.BodyTitle.clear();
    s.BodyHead.clear();
    s.NoBodyTitle = false;
    s.HasSectionMarks = false;
}

OptionBoxes OptionsFromSettings() {
    const core::SettingsState& s = core::Settings();
    OptionBoxes boxes;
    boxes.BookForLibrary = s.Fb2BookForLibrary;
    boxes.ImportDescription = s.Fb2ImportDescription;
    boxes.ImportId = Fb2().ImportId;
    boxes.LatinFileName = s.Fb2LatinFileName;
    boxes.KeepPictureSizes = s.Fb2KeepPictureSizes;
    boxes.MultiEmptyLines = s.Fb2MultiEmptyLines;
    boxes.RemoveEmptyLines = s.Fb2RemoveEmptyLines;
    boxes.RemoveLineEnds = s.Fb2RemoveLineEnds;
    boxes.ZipFile = s.Fb2ZipFile;
    boxes.Utf8Output = s.Fb2Utf8Output;
    boxes.IdStart = s.Fb2IdStart;
    boxes.DashesLength = s.Fb2DashesLength;
    return boxes;
}

void StoreOptions(const OptionBoxes& boxes) {
    core::SettingsState& s = core::Settings();
    auto flag = [](int state) { return static_cast<core::SettingsFlag>(state); };
    s.Fb2BookForLibrary = flag(boxes.BookForLibrary);
    s.Fb2ImportDescription = flag(boxes.ImportDescription);
    Fb2().ImportId = boxes.ImportId;
    s.Fb2IdStart = boxes.IdStart;
    s.Fb2DashesLength = boxes.DashesLength;
    s.Fb2LatinFileName = flag(boxes.LatinFileName);
    s.Fb2KeepPictureSizes = flag(boxes.KeepPictureSizes);
    s.Fb2MultiEmptyLines = flag(boxes.MultiEmptyLines);
    s.Fb2RemoveEmptyLines = flag(boxes.RemoveEmptyLines);
    s.Fb2RemoveLineEnds = flag(boxes.RemoveLineEnds);
    s.Fb2Utf8Output = flag(boxes.Utf8Output);
    s.Fb2ZipFile = flag(boxes.ZipFile);
}

BookFacts GatherBookFacts() {
    BookFacts book;
    book.Title = bookdoc::GetBookTitleText();
    book.Authors = bookdoc::SplitAuthorList(bookdoc::GetBookAuthorText());
    book.AnnotationParagraphs = bookdoc::GetAnnotationParagraphs();
    bookdoc::GetSeriesFromSubtitle(book.SeriesName, book.SeriesNumber);
    book.DateText = core::ShortDateText();
    // Derived from the text just set, so DateText has to be filled first.
    book.DateValue = MakeFb2DateValue(book.DateText);
    book.LanguageCode = textlib::DetectBookLanguageCode(core::CurrentBookFile());
    // Takes the stored prefix, so one typed in the window counts here only after StoreOptions.
    book.DocumentId = MakeFb2DocumentId(core::Settings().Fb2IdStart);
    return book;
}

}  // namespace fb2
