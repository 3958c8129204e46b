#pragma once
// The program-wide vocabulary of the main program: the tables of the html0
// dialect, tag and word lists, the folder and file names under the program
// folder, the screen measures and device screens, and the first values of a
// few state switches. InitGlobalDefinitions fills them at start-up; tests
// reset them through ResetGlobals().
//
// Lists are indexed from 0. Texts are byte strings in the ANSI code page;
// paths are program paths ("\" separators).
#include <cstdint>
#include <string>
#include <vector>

#include "core/ScreenMeasures.h"
#include "core/ServiceSlot.h"

namespace core {

using TextList = std::vector<std::string>;

// The program's title: names the settings file.
inline constexpr const char* ProgramTitle = "Foliocrafter";
// The maker's contact address: the one of every signature and credit block
// (html0, every export) and of the About windows.
inline constexpr const char* ContactAddress = "foliocrafter@example.org";

struct GlobalDefinitions {
    // --- book vocabulary ---
    TextList Fb2GenreCodes, Fb2GenreGroups;
    TextList CssFontSizeNames, CssFontSizePoints, HtmlFontSizes, FontStyleNames, FontSizeChoices;
    TextList BookLanguageChoices;
    TextList LanguageNames, LanguageNamesRussian, LanguageCodePages, LanguageLocaleIds,
        LanguageCodes;
    TextList PageFrameTags, StructureTags, InlineTags, LineBreakTags, EmptyElementTags;
    TextList InlineOpenTags, InlineCloseTags;
    TextList BookSpanIds, UrlPrefixes;
    TextList ParagraphOpenForms, ParagraphCloseForms;
    TextList BoldItalicTags, BoldItalicEndTags, BoldItalicOpenMarks, BoldItalicCloseMarks;
    std::string SectionStartMarkHead, SectionEndMarkHead, SectionMarkColourPart,
        SectionMarkBodyPart, SectionMarkTail;
    TextList SectionMarkColours;
    int16_t SectionMarkColourLast = 0;
    std::string EmptyParagraph, SpacedNbsp, SpacerParagraph, NbspEntity, NbspIndent, NbspMarkChar,
        CrLf, Underscore, UnderscoreRule, SentenceEndChars, LineStartChars, NumberingChars;
    std::string BookContentMarker, WordContentMarker, WordContentMarkerEscaped, Fb2ContentMarker;
    std::string BookmarkAnchorPrefix, NoteAnchorPrefix, LinkAnchorPrefix, TocAnchorPrefix;
    std::string DefaultFontFace, DefaultFontSize, DefaultTextColour, DefaultBackColour,
        DefaultCharset;
    std::string PngSignature;
    TextList Cp1251ToUtf8Table;  // 256 entries: the UTF-8 bytes of each code
    TextList TxtTitleWords, AuthorLineWords, HeaderLineWords, TitleLineWords, JunkLineWords,
        ChapterWords;
    // The words that, with a number, head a play's act or scene, or a part,
    // a volume, a canto or a letter of a book.
    TextList ActWords;

    // --- folders and files ---
    std::string ProgramDrive, SettingsFile, ReaderSettingsFile, SpecialWordsFile,
        SpecialWordsDefaultFile, CustomDictionaryFile, LastFileFolder, NewBookFile, BookFileTmp,
        ZoomTestFile, PreviewBitmapFile, TmpImgBaseName, ClipEmptyPage, Fb2DescriptionPage,
        TreePlusPicture, TreeMinusPicture, Fb2GenreSchemaFile, Fb2SchemaFile, Fb2UserGenreFile,
        OrganizerLogFile, MultiBookImageLogFile, MultiBookLogFile, MultiBookFolder,
        MultiBookJobsFolder, MultiBookImageTmpFolder, UnpackedArchiveFolder, UnpackedHtmlsFolder,
        ClitExeName, LitCoverTmpFolder, BookImageGenresFile, BookImageLineHeightFile,
        HiebookToolsFolder, ReaderExternalFontsFile, TmpOutFolder, DropbookExe, BookImageIniPage,
        BookImageIniEmptyPage, ILiadHtmlTmpFile, ToolsFolder, FontsFolder, FontsTmpFolder,
        PalmScreenBitmap, RocketScreenBitmap, ReaderToolsFolder, ReaderStyleFolder,
        VarnelToolsFolder, LrsValidatorFolder, LrsSchemaFolder, LrsValidatorTmpOut, CssToolsFolder,
        GenreFilesFolder, ReaderGenresFile, VarnelGenresFile, RocketGenresFile,
        FindReplaceHistoryFolder, FindHistoryFile, ReplaceHistoryFile, RegExpFindHistoryFile,
        RegExpReplaceHistoryFile, HelpFolder, HelpTmpFolder, SelfTeachingFolder, CleanerFolder,
        UserCleanUpFolder, CleanerTmpPage, CleanerCommentTmpPage, CleanerCommTmpPage;
    std::string OutFolderKavoReader, OutFolderVarnel, OutFolderRocket, OutFolderPalm, OutFolderLit,
        OutFolderHiebook, OutFolderFb2, OutFolderBookImage, OutFolderImp, OutFolderEbm,
        OutFolderPsion, OutFolderFc, OutFolderILiad;
    TextList InputExtensions;

    // --- screen measures (twips and pixels) ---
    float TwipsPerPixelX = 0, TwipsPerPixelY = 0, OffscreenLeft = 0;
    float CaptionHeight = 0, BorderWidth = 0, BorderHeight = 0, EdgeWidth = 0, EdgeHeight = 0,
          FrameWidth = 0, MenuHeight = 0, FrameHeight = 0, FixedFrameHeight = 0,
          ScreenWidthPixels = 0, ScreenHeightPixels = 0;
    float VScrollWidthTwips = 0;
    int16_t EdgeBorderHeight = 0;
    float WindowChromeHeightTwips = 0, DefaultWindowWidth = 0, DefaultWindowHeight = 0;

    // --- device screens (device pixels) ---
    int16_t PalmScreenWidth = 0, PalmScreenHeight = 0, PalmTallScreenHeight = 0, PalmSideMargin = 0,
            PalmTopMargin = 0, PalmBottomMargin = 0;
    int16_t RocketScreenWidth = 0, RocketScreenHeight = 0, RocketSideMargin = 0,
            RocketTopMargin = 0, RocketBottomMargin = 0;
    std::string RocketOrientation;
    int16_t FranklinScreenWidth = 0, FranklinScreenHeight = 0, FranklinLeftMargin = 0,
            FranklinRightMargin = 0, FranklinTopMargin = 0, FranklinBottomMargin = 0,
            FranklinTextWidth = 0, FranklinTextHeight = 0;
    TextList ZoomLevelNames, ZoomLevelNumbers;

    // --- state switches: set by the first run only ---
    bool StateValuesSet = false;
    int32_t BookScrollBarWidth = 0;
    int32_t PreviewPage = 0;
    bool FloatBarFollowEnabled = false, FloatBarMoveWithMain = false, FloatBarInsideScreen = false;
};

GlobalDefinitions& Globals();
// The characters that open a chapter's or a stanza's number: every digit,
// and the letters of the roman numerals ("LI", "XC").
inline constexpr const char* NumberingCharacters = "0123456789IXVLC";

void ResetGlobals();

// Routines of higher folders that the start-up calls; until its folder binds
// one, a call logs a line and does nothing more.
struct DefinitionServices {
    // The reading view's book-size presets, built from the screen measures.
    ServiceSlot<void()> InitBookSizeTables{"DefinitionServices.InitBookSizeTables", "readview"};
    // The main window's handle, passed to the image component's registration.
    int32_t MainWindowHandle = 0;
};
DefinitionServices& DefinitionHooks();

// Redimensions the table to 0..255: entry b is the UTF-8 form of the
// Windows-1251 character of byte b (152, undefined there, gives C2 98).
void BuildCp1251ToUtf8Table(TextList& table);

// Fills every definition, registers the image component when it lies in the
// program folder, deletes leftover numbered folders that the program made and
// creates the folders that must exist. Core().ProgramFolder must be set.
void InitGlobalDefinitions();

// The coarse group of a genre code ("" when no code of the table fits).
std::string Fb2GenreGroup(const std::string& genre);

// True when the lower-cased extension of the path is an input extension.
bool IsInputFileExtension(const std::string& path);

// Numbered work folders (program folder + "\" + n, n = 1 to 20) are made only
// through MakeNumberedFolder, which marks them; the start-up deletes only
// marked ones, so that a folder of the user's with such a name survives.
inline constexpr const char* NumberedFolderMark = "FcNumberedFolder.mark";
inline constexpr int NumberedFolderLast = 20;
// Where the program puts what the user keeps when no folder is chosen (the
// organizer's library): the root of the program's drive where it has one,
// else the user's own folder, never the file-system root.
std::string UserRootFolder(const GlobalDefinitions& g);

// Makes (when missing) and marks the folder; returns its path, or "" when n is
// out of range or the folder cannot be made.
std::string MakeNumberedFolder(int n);
void DeleteLeftoverNumberedFolders();

}  // namespace core
