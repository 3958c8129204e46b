/*
 * Defines the settings record through two macro tables, one for the scalar fields and one for the
 * recent-books lists, and declares the functions and the byte writer and reader that store it. The
 * struct, the defaults, the encoder and both decoders are expansions of these tables, so the place
 * of a line in a table fixes its place in the bytes. On loading, DecodeSettingsRecord comes first,
 * and DecodeSettingsRecordPartly is for the bytes it refuses. The bytes carry no field names and
 * no version, so moving, inserting or retyping a line makes records written earlier decode wrongly
 * from that line on.
 */
#pragma once
// The settings record of the main program and its stored form: the fields
// follow each other without gaps, header or checksum, numbers little-endian,
// Bool as 16-bit -1/0, Flag as 16-bit 1/0, a text as a 16-bit byte count and
// the bytes, a list as a 16-bit dimension count (1), a 32-bit element count, a
// 32-bit lower bound (1) and the elements.
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// A forward declaration is enough here: SetRecordDefaults takes the type by reference, and the
// struct below drops the default column of the table. The defaults that read members of `g`, such
// as g.ProgramDrive, are compiled only where the table is expanded with them, and that place must
// include the full definition.
struct GlobalDefinitions;

// Kinds of the fields and their types in memory.
using SettingsBool = bool;
using SettingsFlag = int16_t;
using SettingsInt = int16_t;
using SettingsLong = int32_t;
using SettingsSingle = float;
using SettingsDouble = double;
using SettingsString = std::string;

// The widest paragraph indent (in blanks) an export takes from `ParIndent`.
inline constexpr SettingsInt MaxParagraphIndent = 6;

// X(number, kind, name, default) for every scalar field in stored order. A
// default may use `g` (the global definitions) and `s` (the record, whose
// earlier fields are already set); KeepValue means the field has no default.
#define FC_SETTINGS_FIELDS(X)                                                              \
    X(1, Bool, KeepBookFormat, true)                                                       \
    X(2, Flag, WordDetectTitlesByKewords, 1)                                               \
    X(3, Flag, AlwaysUseKeywords, 1)                                                       \
    X(4, Flag, WordHtmlDetectTitlesByBold, 0)                                              \
    X(5, Int, MaxWordTitleLength, 40)                                                      \
    X(6, Flag, WordHtmlKeepAllBreaks, 0)                                                   \
    X(7, Bool, ReformatHTML, false)                                                        \
    X(8, String, LastFormatType, "auto")                                                   \
    X(9, Flag, FindEpigraphs, 0)                                                           \
    X(10, Int, MaxEpigraphLen, 50)                                                         \
    X(11, Flag, FindVerses, 0)                                                             \
    X(12, Int, MaxVerseLen, 35)                                                            \
    X(13, Flag, TxtKeepPictures, 1)                                                        \
    X(14, Flag, TxtKeepBookmarksLinks, 1)                                                  \
    X(15, Flag, TxtKeepStyles, 0)                                                          \
    X(16, Bool, Bookmarks, false)                                                          \
    X(17, Bool, Contents, false)                                                           \
    X(18, Flag, InsertPageBreaks, 0)                                                       \
    X(19, Flag, RemoveTables, 1)                                                           \
    X(20, Flag, ConvertTablesToText, 0)                                                    \
    X(21, Flag, ConvertTablesToHtml, 0)                                                    \
    X(22, Flag, RemoveBookmarksIn, 0)                                                      \
    X(23, Flag, RemoveWebLinksIn, 1)                                                       \
    X(24, Flag, RemovePicturesIn, 0)                                                       \
    X(25, Flag, CleanBookGarbageIn, 1)                                                     \
    X(26, String, BookLanguage, "auto")                                                    \
    X(27, Flag, RemoveTablesOut, 0)                                                        \
    X(28, Flag, ConvertTablesToTextOut, 0)                                                 \
    X(29, Flag, RemoveBookmarksOut, 0)                                                     \
    X(30, Flag, RemovePicturesOut, 0)                                                      \
    X(31, Flag, UseWordForLit, 0)                                                          \
    X(32, Flag, DocRtfAdvanced, 1)                                                         \
    X(33, Flag, Fb2SectionsImport, 0)                                                      \
    X(34, Flag, KeepEmptyLinesOnPaste, 0)                                                  \
    X(35, Bool, LoadLastFile, true)                                                        \
    X(36, Flag, NoFinishedBook, 0)                                                         \
    X(37, Flag, PopUpNotes, 1)                                                             \
    X(38, Flag, WinPlaySounds, 1)                                                          \
    X(39, Bool, RusHelp, false)                                                            \
    X(40, Bool, NotSaved, true)                                                            \
    X(41, Flag, FCspell, 1)                                                                \
    X(42, Flag, MultiLangSup, 0)                                                           \
    X(43, Int, SpareInt1, KeepValue)                                                       \
    X(44, Int, SpareInt2, KeepValue)                                                       \
    X(45, Int, SpareInt3, KeepValue)                                                       \
    X(46, String, BookAuthorColor, "#ff0000")                                              \
    X(47, String, BookTitleColor, "#B90000")                                               \
    X(48, String, TitleColor, "#001950")                                                   \
    X(49, String, SubtitleColor, "#007373")                                                \
    X(50, String, VerseColor, "#3D00B9")                                                   \
    X(51, String, EpigraphColor, "#0000CD")                                                \
    X(52, String, TextAuthorColor, "#A52A2A")                                              \
    X(53, Single, MainLeft, 10.0f)                                                         \
    X(54, Single, MainTop, 10.0f)                                                          \
    X(55, Single, MainWidth, g.DefaultWindowWidth)                                         \
    X(56, Single, MainHeight, g.DefaultWindowHeight)                                       \
    X(57, String, OpenFolder, g.ProgramDrive)                                              \
    X(58, String, SaveFolder, g.ProgramDrive)                                              \
    X(59, String, RbSaveFolder, g.ProgramDrive)                                            \
    X(60, String, PictureFolder, g.ProgramDrive)                                           \
    X(61, String, CitesSaveFolder, Core().ProgramFolder + "\\Citations\\")                 \
    X(62, String, CitesOpenFolder, Core().ProgramFolder + "\\Citations\\")                 \
    X(63, String, BookCharset, "Win1251")                                                  \
    X(64, Long, SpareLongA, 0)                                                             \
    X(65, Long, SpareLongB, 0)                                                             \
    X(66, String, BookFormatType, "")                                                      \
    X(67, String, ScrollType, "MS")                                                        \
    X(68, String, BookSearchPath, "")                                                      \
    X(69, Bool, EditorMode, true)                                                          \
    X(70, String, LrfBookStyle, "advanced")                                                \
    X(71, String, LrfDevice, "Kavo Reader")                                                \
    X(72, Int, LrfMarginLR, 20)                                                            \
    X(73, Int, LrfMarginTB, 0)                                                             \
    X(74, Int, LrfPageWidth, 560)                                                          \
    X(75, Int, LrfVerySimplePageWidth, 530)                                                \
    X(76, String, LrfLinesPerPage, "auto")                                                 \
    X(77, String, LrfCoverPicture, "full screen")                                          \
    X(78, Flag, LrfValidateFailed, 0)                                                      \
    X(79, Flag, LrfAutoLoadBook, 1)                                                        \
    X(80, String, LrfFontName, "Courier 10 Pitch Win95BT")                                 \
    X(81, Single, LrfTextSize, 17.0f)                                                      \
    X(82, Single, LrfHeaderSize, 24.0f)                                                    \
    X(83, Single, LrfTitleSize, 20.0f)                                                     \
    X(84, Single, LrfSubTitleSize, 20.0f)                                                  \
    X(85, Flag, LrfBold, 0)                                                                \
    X(86, Int, LrfLineSkip, 100)                                                           \
    X(87, String, LrfDashes, "middle")                                                     \
    X(88, Flag, LrfHyphenate, 1)                                                           \
    X(89, Flag, LrfToc, 1)                                                                 \
    X(90, String, LrfTocOpt, "short")                                                      \
    X(91, Flag, LrfPageNumbers, 1)                                                         \
    X(92, Flag, LrfPageFooters, 1)                                                         \
    X(93, Flag, LrfPageBreaks, 1)                                                          \
    X(94, String, LrfImageColor, "gray")                                                   \
    X(95, Flag, LrfPictures, 1)                                                            \
    X(96, Flag, LrfLinks, 1)                                                               \
    X(97, Flag, LrfStyles, 1)                                                              \
    X(98, String, LrsOpenFolder, g.ProgramDrive)                                           \
    X(99, String, LrsSaveFolder, g.ProgramDrive)                                           \
    X(100, String, LrsEditorFontName, "Verdana")                                           \
    X(101, Single, LrsEditorFontSize, 10.0f)                                               \
    X(102, Bool, LrsEditorFontBold, true)                                                  \
    X(103, String, RocketLibrarianPath,                                                    \
      "C:\\Program Files\\NuvoMedia\\RocketLibrarian\\RocketLibrarian.exe")                \
    X(104, String, EbookLibrarianPath,                                                     \
      "C:\\Program Files\\eBook\\eBook Librarian(tm)\\eBookLibrarian.exe")                 \
    X(105, Bool, RbRunLibrarian, false)                                                    \
    X(106, Bool, RbRunEbookLibrarian, false)                                               \
    X(107, Flag, RbRusSupport, 0)                                                          \
    X(108, Flag, RbSaveFile, 0)                                                            \
    X(109, Bool, RbPreview, true)                                                          \
    X(110, String, PalmFileType, "MobiPocket Reader")                                      \
    X(111, String, PalmDeviceType, "Kavo Trov")                                            \
    X(112, Flag, PalmHyphenate, 0)                                                         \
    X(113, Int, SpareInt4, 0)                                                              \
    X(114, String, PalmFont, "")                                                           \
    X(115, String, PalmFontFolder, g.ProgramDrive)                                         \
    X(116, Flag, LitHyphenate, 1)                                                          \
    X(117, Single, LitLeftMargin, 0.0f)                                                    \
    X(118, Single, LitRightMargin, 0.0f)                                                   \
    X(119, Single, LitLineHeight, 100.0f)                                                  \
    X(120, Flag, LitPocketFile, 1)                                                         \
    X(121, Flag, RbHypHard, 0)                                                             \
    X(122, Flag, RbHypSoft, 0)                                                             \
    X(123, String, RbFont, "")                                                             \
    X(124, Flag, RbRemoveParSep, 1)                                                        \
    X(125, Flag, RbKeepPictureSize, 0)                                                     \
    X(126, Int, ParIndent, 2)                                                              \
    X(127, Flag, RemoveEmptyLines, 0)                                                      \
    X(128, Int, SpareInt5, 0)                                                              \
    X(129, Int, HiebookParSpace, 0)                                                        \
    X(130, Int, HiebookLineSpace, 0)                                                       \
    X(131, Int, HiebookLeftMargin, 0)                                                      \
    X(132, Int, HiebookRightMargin, 0)                                                     \
    X(133, Flag, HiebookUnicode, 1)                                                        \
    X(134, Flag, HiebookRemovePictures, 0)                                                 \
    X(135, String, HiDownloaderPath, "C:\\Program Files\\HiDownloader\\HiDownloader.exe")  \
    X(136, Flag, Fb2BookForLibrary, 0)                                                     \
    X(137, Flag, Fb2ImportDescription, 1)                                                  \
    X(138, String, Fb2IdStart, "FC-")                                                      \
    X(139, String, Fb2DashesLength, "short")                                               \
    X(140, Flag, Fb2LatinFileName, 0)                                                      \
    X(141, Flag, Fb2KeepPictureSizes, 0)                                                   \
    X(142, Flag, Fb2MultiEmptyLines, 0)                                                    \
    X(143, Flag, Fb2RemoveEmptyLines, 0)                                                   \
    X(144, Flag, Fb2RemoveLineEnds, 0)                                                     \
    X(145, Flag, Fb2ZipFile, 0)                                                            \
    X(146, Flag, Fb2Utf8Output, 0)                                                         \
    X(147, String, ImpDeviceType, "GEB1150")                                               \
    X(148, String, ImpBookLanguage, "English")                                             \
    X(149, Flag, ImpHyphenate, 1)                                                          \
    X(150, String, SpareText1, "1")                                                        \
    X(151, Flag, ImpPreview, 1)                                                            \
    X(152, String, BookImgDeviceType, "GEB1150")                                           \
    X(153, Int, BookImgPageWidth, 318)                                                     \
    X(154, Int, BookImgPageHeight, 448)                                                    \
    X(155, Int, BookImgLeftMargin, 5)                                                      \
    X(156, Int, BookImgRightMargin, 5)                                                     \
    X(157, Int, BookImgTopMargin, 2)                                                       \
    X(158, Int, BookImgBottomMargin, 0)                                                    \
    X(159, Double, BookImgRotateAngle, 0.0)                                                \
    X(160, Int, BookImgRotateFlag, 1)                                                      \
    X(161, String, BookImgFontName, "Microsoft Sans Serif")                                \
    X(162, String, BookImgFontSize, "small")                                               \
    X(163, String, BookImgScreen, "black")                                                 \
    X(164, String, BookImgHeaderSize, "24")                                                \
    X(165, String, BookImgTitleSize, "14")                                                 \
    X(166, String, BookImgSubTitleSize, "12")                                              \
    X(167, String, BookImgTextSize, "10")                                                  \
    X(168, String, BookImgDashes, "middle")                                                \
    X(169, String, BookImgLineHeight, "normal")                                            \
    X(170, Flag, BookImgBold, 1)                                                           \
    X(171, Flag, BookImgGrayScale, 0)                                                      \
    X(172, Flag, BookImgColoredPictures, 1)                                                \
    X(173, Flag, BookImgEqualize, 0)                                                       \
    X(174, Flag, BookImgInvert, 0)                                                         \
    X(175, Flag, BookImgClickableLinks, 1)                                                 \
    X(176, Flag, BookImgPageBreaks, 1)                                                     \
    X(177, Flag, BookImgHyphenate, 1)                                                      \
    X(178, Flag, BookImgImpPreview, 1)                                                     \
    X(179, Flag, BookImgHideWindow, 1)                                                     \
    X(180, String, BookImgBackgroundOpt, "fast")                                           \
    X(181, Flag, BookImgMakeTest, 0)                                                       \
    X(182, Flag, PalmAuthorInBook, 1)                                                      \
    X(183, Flag, PalmKeepPictureSize, 1)                                                   \
    X(184, Flag, PalmCSpotRun, 0)                                                          \
    X(185, Flag, PalmMargins, 0)                                                           \
    X(186, Int, PalmHypWidth, 320)                                                         \
    X(187, Flag, PalmUseLongDashes, 0)                                                     \
    X(188, Flag, RbLatFile, 1)                                                             \
    X(189, Flag, LitLatFile, 1)                                                            \
    X(190, Flag, PalmLatFile, 1)                                                           \
    X(191, Flag, HiebookLatFile, 1)                                                        \
    X(192, Flag, FranklinLatFile, 1)                                                       \
    X(193, Flag, PsionLatFile, 1)                                                          \
    X(194, Flag, FcFileLatFile, 0)                                                         \
    X(195, String, LrfOutputFolder, g.OutFolderVarnel)                                     \
    X(196, String, RbOutputFolder, g.OutFolderRocket)                                      \
    X(197, String, LitOutputFolder, g.OutFolderLit)                                        \
    X(198, String, PalmOutputFolder, g.OutFolderPalm)                                      \
    X(199, String, HiebookOutputFolder, g.OutFolderHiebook)                                \
    X(200, String, Fb2OutputFolder, g.OutFolderFb2)                                        \
    X(201, String, ImpOutputFolder, g.OutFolderImp)                                        \
    X(202, String, BookImgOutputFolder, g.OutFolderBookImage)                              \
    X(203, String, EbmOutputFolder, g.OutFolderEbm)                                        \
    X(204, String, PsionOutputFolder, g.OutFolderPsion)                                    \
    X(205, String, FcFileOutputFolder, g.OutFolderFc)                                      \
    X(206, String, FranklinFileType, "MobiPocket Reader")                                  \
    X(207, Flag, FranklinKeepPictureSize, 0)                                               \
    X(208, Flag, FranklinMargins, 0)                                                       \
    X(209, Flag, FranklinUseLongDashes, 0)                                                 \
    X(210, Flag, FranklinRusSupport, 0)                                                    \
    X(211, Flag, FranklinHyphenate, 0)                                                     \
    X(212, String, FranklinFont, "")                                                       \
    X(213, Int, FcFileParIndent, 4)                                                        \
    X(214, Flag, FcFileHyphenate, 0)                                                       \
    X(215, Flag, FcFileKeepPictureSize, 1)                                                 \
    X(216, Flag, FcFileCompress, 1)                                                        \
    X(217, String, FcFileGenre, "")                                                        \
    X(218, Bool, FloatToolbarVisible, false)                                               \
    X(219, Single, FloatToolbarLeft, s.MainLeft + 8 * g.TwipsPerPixelX)                    \
    X(220, Single, FloatToolbarTop, s.MainTop + (g.CaptionHeight + 36) * g.TwipsPerPixelY) \
    X(221, String, FloatToolbarOrientation, "vertical")                                    \
    X(222, Bool, CorrectorToolbarOpen, true)                                               \
    X(223, Bool, CorrectorToolbarShrunk, false)                                            \
    X(224, Single, CorrectorToolbarLeft, s.MainLeft + s.MainWidth)                         \
    X(225, Single, CorrectorToolbarTop, s.MainTop)                                         \
    X(226, String, OrganizerSearchPath, g.ProgramDrive)                                    \
    X(227, String, OrganizerLibraryPath, UserRootFolder(g) + "\\Foliocrafter Library")     \
    X(228, Flag, OrganizerMoveBooks, 1)                                                    \
    X(229, Bool, ShowProgress, false)                                                      \
    X(230, String, ProgressForeColor, "&H00FF0000")                                        \
    X(231, String, ProgressBackColor, "&H00FFFFFF")                                        \
    X(232, String, CleanerRuleFile, "")                                                    \
    X(233, String, CleanerInBeforeFile, "none")                                            \
    X(234, String, CleanerInAfterFile, "none")                                             \
    X(235, String, CleanerOutputFile, "none")                                              \
    X(236, String, CleanerFontName, "MS Sans Serif")                                       \
    X(237, Single, CleanerFontSize, 9.0f)                                                  \
    X(238, Bool, CleanerFontBold, true)                                                    \
    X(239, String, DhtmlEditorFontName, "Times New Roman")                                 \
    X(240, Single, DhtmlEditorFontSize, 10.0f)                                             \
    X(241, Bool, DhtmlEditorFontBold, false)                                               \
    X(242, String, SpareFontName, "Times New Roman")                                       \
    X(243, Single, SpareFontSize, 10.0f)                                                   \
    X(244, Bool, SpareFontBold, false)                                                     \
    X(245, String, HtmlEditFontName, "Times New Roman")                                    \
    X(246, Single, HtmlEditFontSize, 12.0f)                                                \
    X(247, Bool, HtmlEditFontBold, true)                                                   \
    X(248, Bool, ShowUpperMenu, true)                                                      \
    X(249, String, GoodParEnds, ".?!;:chr(133)")                                           \
    X(250, Int, PictureDefaultWidth, 200)                                                  \
    X(251, String, BookmarksShowOnLoad, "all notes")                                       \
    X(252, Bool, MouseSelectionMode, false)                                                \
    X(253, String, AutoScrollType, "lines")                                                \
    X(254, Single, AutoScrollSpeedPixels, 10.0f)                                           \
    X(255, Single, AutoScrollSpeedLines, 0.3f)                                             \
    X(256, Single, AutoScrollSpeedSymbols, 20.0f)                                          \
    X(257, String, IliadFileType, "pdf")                                                   \
    X(258, String, IliadPdfPrinter, "PDFCreator")                                          \
    X(259, Int, IliadParIndent, 4)                                                         \
    X(260, Flag, IliadJustify, 1)                                                          \
    X(261, Flag, IliadHyphenate, 1)                                                        \
    X(262, Flag, IliadSeparatePars, 0)                                                     \
    X(263, String, IliadFontName, "MS Sans Serif")                                         \
    X(264, Flag, IliadBold, 1)                                                             \
    X(265, Flag, IliadFileAuthorFirst, 0)                                                  \
    X(266, Flag, IliadFileAuthorLast, 1)                                                   \
    X(267, Flag, IliadFileBookSerie, 1)                                                    \
    X(268, String, IliadHeaderSize, "20")                                                  \
    X(269, String, IliadTitleSize, "16")                                                   \
    X(270, String, IliadSubTitleSize, "14")                                                \
    X(271, String, IliadTextSize, "11")                                                    \
    X(272, String, IliadFootNoteSize, "10")                                                \
    X(273, Flag, IliadFootNoteItalic, 1)                                                   \
    X(274, Single, IliadMarLeft, 1.0f)                                                     \
    X(275, Single, IliadMarRight, 1.0f)                                                    \
    X(276, Single, IliadMarTop, 3.0f)                                                      \
    X(277, Single, IliadMarBot, 0.0f)                                                      \
    X(278, Single, IliadPgWidth, 124.0f)                                                   \
    X(279, Single, IliadPgHeight, 152.0f)                                                  \
    X(280, Flag, IliadPageBreaks, 1)                                                       \
    X(281, Flag, IliadMakeFootnotes, 1)                                                    \
    X(282, Flag, IliadGrayScale, 0)                                                        \
    X(283, String, IliadLineHeight, "95%")                                                 \
    X(284, String, IliadDashes, "as it is")                                                \
    X(285, String, IliadCoverPicture, "full screen")                                       \
    X(286, Flag, IliadShowPreview, 1)

// One book of the recent-books list: its paths, menu caption, title and
// author, reading position and the look of the editing and reading views.
struct RecentBook {
    // BookName decides how many rows a stored list has; the other columns are measured against it
    // when they are joined. The fresh row puts "Empty" into both paths and the name, and leaves
    // Title and Author empty. The member names must match those in FC_SETTINGS_LISTS, because the
    // codec pastes them into its code. A member added here but not there would compile, yet it
    // would not be stored and would come back with its initial value.
    std::string InputPath, LoadedPath, BookName, Title, Author;
    // The only Double among the lists, eight bytes for each row. The codec copies its bit pattern
    // and checks no range, so whoever uses a decoded value must be ready for one that is out of
    // range or not a number. A fresh row has 0.
    double PositionShare = 0;
    // Kept for each book, apart from the scalar field 67 of the same name in SettingsRecord. Both
    // start as "MS", but nothing in the codec keeps them equal: they are stored in different
    // places and read back independently.
    std::string ScrollType;
    // The zero is only the value before anything is set; DefaultRecentBook gives 1. The type must
    // stay that of the kind Long in the list table. The writer picks the width from this member,
    // the reader from the kind: with int16_t here it would write two bytes per row while the
    // reader took four, and every later list would be read out of place.
    int32_t EditorZoom = 0;
    // These texts are stored byte for byte, with no check that a colour, size or weight makes
    // sense. The spelling of colours is not uniform in a fresh row: the editor's are "000000" and
    // "FFFFFF" without a leading #, while ReaderBackColor is "#F0F8FF". Code that compares or
    // joins them must take the two forms into account.
    std::string EditorTextColor, EditorBackColor, EditorFontFace, EditorFontSize, EditorFontWeight;
    // Independent of EditorZoom: a fresh row has 2 here and 1 there. It is a Long in the list
    // table too, so the same rule about its type holds.
    int32_t ReaderZoom = 0;
    // A second set of look settings with the same five parts as the editor's. The fresh face and
    // size are equal in both sets, but the reader's weight is "bold" where the editor's is
    // "normal", so one set cannot stand in for the other.
    std::string ReaderTextColor, ReaderBackColor, ReaderFontFace, ReaderFontSize, ReaderFontWeight;
    // Four Ints of two bytes each in the stored form, so a value must fit -32768 to 32767. A fresh
    // row has 10, 12, 5 and 120. The decoders accept negative and zero values as they come, and
    // limits have to be applied where the values are used.
    int16_t ReaderLeftMargin = 0, ReaderRightMargin = 0, ReaderTopMargin = 0, ReaderLineHeight = 0;
    // Compares every member exactly, the reading position and the look included. Two rows for the
    // same book that differ only in PositionShare are therefore unequal, and texts that differ
    // only in letter case are unequal as well. A row whose PositionShare is not a number is
    // unequal even to itself. To find a book in the list, compare its paths or name instead.
    bool operator==(const RecentBook&) const = default;
};

// The recent-books list is stored after the scalars as one list per field of
// RecentBook, each with RecentCount elements: A(number, kind, field) in stored
// order. Only the settings codec sees this layout.
#define FC_SETTINGS_LISTS(A)         \
    A(287, String, InputPath)        \
    A(288, String, LoadedPath)       \
    A(289, String, BookName)         \
    A(290, String, Title)            \
    A(291, String, Author)           \
    A(292, Double, PositionShare)    \
    A(293, String, ScrollType)       \
    A(294, Long, EditorZoom)         \
    A(295, String, EditorTextColor)  \
    A(296, String, EditorBackColor)  \
    A(297, String, EditorFontFace)   \
    A(298, String, EditorFontSize)   \
    A(299, String, EditorFontWeight) \
    A(300, Long, ReaderZoom)         \
    A(301, String, ReaderTextColor)  \
    A(302, String, ReaderBackColor)  \
    A(303, String, ReaderFontFace)   \
    A(304, String, ReaderFontSize)   \
    A(305, String, ReaderFontWeight) \
    A(306, Int, ReaderLeftMargin)    \
    A(307, Int, ReaderRightMargin)   \
    A(308, Int, ReaderTopMargin)     \
    A(309, Int, ReaderLineHeight)

// A newly made record is not a record of defaults: the numbers are 0, the Bools false, the texts
// empty and Recent has no rows. SetRecordDefaults must run to get the values of the table's last
// column. The empty Recent matters most, since a record encoded in that state writes lists of zero
// rows, which both decoders refuse. Either SetRecordDefaults or SetDefaultRecentRow gives it the
// one row it needs.
struct SettingsRecord {
#define FC_DECLARE_FIELD(no, kind, name, def) Settings##kind name{};
    FC_SETTINGS_FIELDS(FC_DECLARE_FIELD)
#undef FC_DECLARE_FIELD
    // The recent-books list, newest first; Recent[0] is entry 1.
    std::vector<RecentBook> Recent;
};

// Must equal the last number in FC_SETTINGS_FIELDS, and the numbers must run from 1 without gaps,
// because the partial decoder counts by them. If this were 287 with 286 fields, a complete read
// would look unfinished and the list would not be tried. If it were 285, a record broken at field
// 286 would pass as complete and the list would be read from the wrong place.
inline constexpr int SettingsFieldCount = 286;
// The list numbers go on from the scalars, 287 to 309, which is 286 plus 23. Each list opens with
// ten bytes: two for the dimension count, four for the element count and four for the lower bound.
// One row then takes at least 56 bytes: 16 texts of two count bytes, one Double of eight, two
// Longs of four and four Ints of two. The list part is thus never shorter than 230 + 56 = 286
// bytes in a record that decodes.
inline constexpr int SettingsListCount = 23;

// Gives every scalar field its default (fields without one keep their value)
// and sets the list to its one default row.
void SetRecordDefaults(SettingsRecord& s, const GlobalDefinitions& g);
// The one entry of a fresh recent-books list: the empty marker with the
// default view settings.
RecentBook DefaultRecentBook();
// Makes the list the fresh one.
void SetDefaultRecentRow(SettingsRecord& s);

// The stored form. Texts longer than 65535 bytes are cut to that length.
std::string EncodeSettingsRecord(const SettingsRecord& s);
// Decodes a whole record; false (and `out` untouched) when the bytes end
// inside it or a list is malformed: not one dimension, lower bound other than
// 1, no rows or more than 32767, an element count beyond the bytes left, or a
// list shorter than the book names' (longer ones are cut to its length). Bytes
// after the record are ignored.
bool DecodeSettingsRecord(const std::string& bytes, SettingsRecord& out);

// What could be read of a damaged record.
struct SettingsReadResult {
    // It is both a count and the number of the last field taken. With 25, the fields from
    // KeepBookFormat to CleanBookGarbageIn come from the bytes, while BookLanguage, number 26, and
    // all later ones are still what the caller put into `out`. Filling `out` with
    // SetRecordDefaults before the call therefore gives the fields after the damage their
    // defaults.
    int FieldsRead = 0;     // the first fields in stored order, 0 to SettingsFieldCount
    // True only if FieldsRead is SettingsFieldCount, since the start of the lists is found only by
    // reading through every scalar before them. The list is taken whole or not at all: one bad
    // column among the 23 leaves Recent as it was. False together with a full FieldsRead means
    // that the scalars are good and only the list is lost.
    bool ListRead = false;  // the recent-books list too
};
// Takes from a record that DecodeSettingsRecord refuses every field that can
// be trusted, in stored order, into `out`; the fields after the damage (and
// the list, unless every field before it was read) keep what `out` holds.
// A field the bytes do not hold ends the reading; so does a Bool other than
// -1 or 0 or a Flag other than 0 or 1, which shows the fields after the last
// text read out of place: that text and what follows it are not taken.
SettingsReadResult DecodeSettingsRecordPartly(const std::string& bytes, SettingsRecord& out);

// Little-endian writer and bounds-checked reader of the record encoding,
// shared with the device records that are stored beside the settings.
class RecordWriter {
  public:
    // Adds two bytes, the low one first: 560, which is 0x0230, becomes 30 02. Flags and Ints are
    // written through it directly, and Bool and the byte count of Text are built on it, so a
    // change of byte order here would reach all of them.
    void Int16(int16_t v);
    // Adds four bytes, the low one first: 1 becomes 01 00 00 00 and -2 becomes FE FF FF FF.
    // Besides the Long fields it writes the element count and lower bound at the head of every
    // list.
    void Int32(int32_t v);
    // Writes the IEEE bit pattern, not a rounded or printed number, so the value comes back
    // exactly. 17.0f has the pattern 0x41880000 and becomes 00 00 88 41.
    void Single(float v);
    // Works like Single with eight bytes: 0.5 becomes six zero bytes, then E0 3F. The exact bits
    // survive, so a value that is not a number is stored as readily as any other.
    void Double(double v);
    // The -1, stored as FF FF, is part of the format. DecodeSettingsRecord would accept 1 as well,
    // but the partial decoder treats a Bool of 1 as a sign that the fields are out of place, and
    // it would then drop good settings.
    void Bool(bool v) { Int16(v ? -1 : 0); }
    // The count is of bytes, not of characters, and comes before them: "auto" becomes 04 00 61 75
    // 74 6F, and an empty text is just 00 00. The caller is not told when a text is cut, so one
    // that must stay whole has to be measured beforehand.
    void Text(const std::string& v);
    // Adds the bytes bare, with no count before them. The reading side must therefore know the
    // length by other means and pass it to RecordReader::Bytes; reading them back with Text would
    // take the first two bytes for a count.
    void Bytes(const std::string& v) { out_ += v; }
    // Refers to the writer's own buffer, so it is valid only while the writer lives, and it
    // changes with each further write. EncodeSettingsRecord returns a std::string by value, which
    // makes the copy before its local writer is destroyed.
    const std::string& Data() const { return out_; }

  private:
    // Starts empty and only grows. Nothing can be patched afterwards, so counts must be known
    // before the elements they announce are written, and the order of the calls is the layout of
    // the record.
    std::string out_;
};

// A cursor over stored bytes. Each read first checks that enough bytes are left, and a refused one
// changes neither the caller's variable nor the position. That holds for a single read only: a
// sequence that fails halfway, such as a list whose head was good, stays where it stopped and is
// not rewound. The decoders give up at that point and do not read on.
class RecordReader {
  public:
    // Keeps a reference and copies nothing, so the string must outlive the reader and stay
    // unchanged while it is in use. A temporary would compile here but be gone after the
    // statement. To read from the start again, make a new reader; there is no way to move back.
    explicit RecordReader(const std::string& bytes) : data_(bytes) {}
    // Each returns false without moving when the bytes end too soon.
    bool Int16(int16_t& v);
    // Reverses RecordWriter::Int32, so FE FF FF FF gives -2. A negative result is not an error
    // here. A caller that uses the number as a size must check it first, as the list decoding does
    // before it allocates anything.
    bool Int32(int32_t& v);
    // Any four bytes make a Single, even a pattern that is not a number. A field read from the
    // wrong place therefore goes unnoticed here and is found only by a later Bool or Flag with an
    // impossible value, or when the bytes run out.
    bool Single(float& v);
    // Needs all eight bytes: with seven left it returns false and stays put. It accepts every
    // pattern, as Single does.
    bool Double(double& v);
    // Reads a 16-bit number and takes anything but 0 as true, so a stored 5 is read as true and
    // would be written again as -1. This is the lenient reading of DecodeSettingsRecord; the
    // partial decoder reads the raw number itself in order to see such values.
    bool Bool(bool& v);
    // The count is taken as unsigned, 0 to 65535. With ten bytes left and a count of 9, only eight
    // bytes follow the count, so the result is false and even the count stays unread. On success
    // the old content of `v` is replaced, and zero bytes inside the text are kept. A wrong count
    // that still fits is not noticed here, yet it puts every later field out of place.
    bool Text(std::string& v);
    // The counterpart of RecordWriter::Bytes: the length comes from the caller, not from the data.
    // A length of 0 succeeds even at the end of the bytes and leaves `v` empty.
    bool Bytes(std::string& v, size_t n);
    // The difference of two unsigned numbers, which cannot wrap as long as pos_ stays within the
    // string; the reads keep to that by checking this value before they move. After a complete
    // decoding it may be above 0, because bytes behind the record are allowed.
    size_t Left() const { return data_.size() - pos_; }
    // The offset of the next unread byte, counted from 0. Since a failed read does not move, the
    // value after a failure is the offset of the item that did not fit.
    size_t Position() const { return pos_; }

  private:
    // Because this is a reference, a later change to the string shows through. Shortening it below
    // pos_ would make Left() wrap to a huge number and let the next read run past the end. The
    // reference also means that a reader can be copied but not assigned.
    const std::string& data_;
    // Moved only by reads that succeeded, and by exactly the size of the item read: 2 for a Bool,
    // 8 for a Double, 2 plus the byte count for a Text.
    size_t pos_ = 0;
};

}  // namespace core
