#pragma once
// The console texts of Sourcepress, kept as (English, Russian) pairs. The
// console program prints the English text: its callers (and the main program's
// converter ticker) read that form.
#include <string>

namespace sourcepress {

enum class Msg {
    StartupFailed,
    Banner,
    Usage,
    Step1,
    CalculatingObjects,
    TocObjectId,
    PageTreeObjectId,
    Step2,
    Step3,
    Step4,
    Step5,
    Step6,
    Step7,
    FinalStep,
    Completed,
    ParsingPage,
    TotalTime,
    TocObjectIdWrite,
    TocObjectOffset,
    StructHeaderSize,
    StructThumbSize,
    SourceUnreadable,
    NoStyleSection,
    NoInfoSection,
    NoObjectsSection,
    NoTocSection,
    NoMainSection,
    NoObjects,
    NoStyleLabels,
    UnknownReference,
    Utf8ToUnicodeFailed,
    ZlibFailed,
    CantOpenStream,
    NoSetDefault,
    NoStyles,
    UnknownStyleTag,
    StyleParseError,
    StructureError,
    LinkToMissingObject,
    MissingTextStyle,
    MissingBlockStyle,
    NoPages,
    SendMessageButton,
    UnknownStyle,
    NoThumbnail,
    EmptyThumbnail,
    NoDocumentSettings,
    CantWriteOutput,
    SourceTooLarge,
    DuplicateObjectId,
    DanglingReference,
    InfoTwoRoots,
    UnclosedBlock,  // the element name, its objid and its line
    BareLessThan,   // the line
    SourceNotUtf16,
    CantOpenStreamAt,  // the file name and the line of its element
    Count
};

// The English text of a message; "%d" and "%s" stand where values go.
const std::string& Text(Msg id);
// The Russian text of the same message.
const std::string& RussianText(Msg id);
// The text with each "%d" or "%s" replaced, in order, by the given values.
std::string Format(Msg id, std::initializer_list<std::string> values = {});

}  // namespace sourcepress
