#pragma once
// Kyr's own messages that the person reads beside the program's fixed
// texts: (English, Russian) UTF-8 pairs chosen by the interface language.
// "%1", "%2" stand for the values a message names.
#include <string>

namespace kyr {

enum class KyrMsg {
    NotWellFormedTreeSkipped,  // %1 the parser's reason, %2 its line
    NamespaceDiffers,          // %1 the book's namespace, %2 the schema's
    NoNamespace,               // a book's root in no namespace
    RootDiffers,               // %1 the book's root element, %2 the schema's
    SaveChangesQuestion,
    Yes,
    No,
    Cancel,
    SaveBeforeCloseFailed,  // %1 the file
    UnknownEncoding,        // %1 the declared name
    DeclaredButUtf8,        // %1 the declared single-byte encoding
    UndeclaredButUtf8,
    MissingBinary,         // %1 the picture's reference
    ErrorLine,             // %1 the line of the book's file
    SavedInOtherEncoding,  // %1 the encoding written, %2 the one read
};

std::string Msg(KyrMsg id, const std::string& first = "", const std::string& second = "");

// The status texts and messages of Kyr's commands, in the interface language.
enum class KyrText {
    ConvertingXmlWait,
    LoadingFileWait,
    TreeOnSaveSkipped,
    FileSavedAs,
    EmptyBookNothingToSave,
    SavingBookWait,
    CannotSaveFile,
    CannotLoadBadBinary,
    CannotOpenBadBinary,
    CannotOpenBadBinaryCaption,
    ReplacementsFailed,
    ReplacementsDone,
    NotAllowedExtension,
    GettingBookTextWait,
    EmptyBookNothingToRead,
    CannotFindImage,
    ExtractingImages,
    ImagesExtracted,
    NoImagesExtracted,
    ExtractedImagesDeleted,
    CannotAddImageNoHref,
    CannotAddImage,
    ImageExtensionDiffers,
    SettingsUnreadable,
    FileNotFound,
    ValidatingWait,
    ValidationFailed,
    LoadingToKyrWait,
    ErrorAgainstSchema,     // %1 the reason
    ErrorAgainstNamespace,  // %1 the reason
    NotWellFormed,          // %1 the parser's reason
    NoErrorsSchema,
    NoErrorsNamespace,
    ParseErrorNotLoaded,
    Ready,
    DocumentComplete,
    IdFound,
    IdNotFound,
    IdExists,
    IdOk,
    XmlTreeView,
    XmlLookingForNodes,
    XmlReplacingTags,
    XmlShiftingNodes,
    XmlPaintingTags,
    XmlPaintingAttributes,
    XmlNbsp,
    XmlCheckingNamespace,
    XmlPaintingValues,
    EmptyBookNothingToValidate,
    BadFileSignature,
    RuleFileExists,
    FileExistsCaption,
    LastFileNotFound,
    BookFileExists,
    PreviewFileNotFound,
    UserCleanUpRegExp,
    UserCleanUpReplacing,
    UserCleanUpRow,
    FileNotFoundLoading,
};

std::string Say(KyrText id, const std::string& first = "", const std::string& second = "");

}  // namespace kyr
