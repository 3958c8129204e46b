#include "core/GlobalDefinitions.h"

#include <cmath>
#include <cstdlib>

#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/FileOperations.h"
#include "core/Paths.h"
#include "core/SystemInfo.h"
#include "platform/winapi/CodePages.h"

namespace core {

GlobalDefinitions& Globals() {
    static GlobalDefinitions g;
    return g;
}

void ResetGlobals() {
    Globals() = GlobalDefinitions{};
}

DefinitionServices& DefinitionHooks() {
    static DefinitionServices hooks;
    return hooks;
}
namespace {
// Lists the slots of the record at program start.
[[maybe_unused]] const bool DefinitionHooksSlotsListed = ListSlotsAtStart(&DefinitionHooks);
}  // namespace

void BuildCp1251ToUtf8Table(TextList& table) {
    table.assign(256, std::string());
    const char32_t* cp1251 = winapi::SingleByteTable(winapi::AnsiCodePage);
    for (int b = 0; b < 256; ++b) {
        if (b < 128 || !cp1251) {
            table[b] = std::string(1, static_cast<char>(b));
            continue;
        }
        winapi::AppendUtf8(table[b], cp1251[b]);
    }
}

namespace {

TextList Ansi(std::initializer_list<const char*> utf8) {
    TextList out;
    for (const char* s : utf8) out.push_back(AnsiText(s));
    return out;
}

// A folder below the program folder: created when missing (one level).
void EnsureFolder(const std::string& folder) {
    if (!FolderExists(folder)) MakeDir(folder);
}

void SetStateValues(GlobalDefinitions& g) {
    g.FloatBarFollowEnabled = true;
    g.FloatBarMoveWithMain = true;
    g.FloatBarInsideScreen = true;
}

void SetVocabulary(GlobalDefinitions& g) {
    g.Fb2GenreCodes = {"sf_history", "sf_",       "sf",          "det_",    "detective",
                       "prose_",     "love_",     "adv_western", "adv_",    "adventure",
                       "adventure",  "child_",    "children",    "poetry",  "dramaturgy",
                       "antique_",   "antique",   "sci_",        "science", "comp_",
                       "computers",  "ref_",      "reference",   "nonf_",   "nonfiction",
                       "design",     "religion_", "religion",    "humor_",  "humor",
                       "home_",      "home"};
    g.Fb2GenreGroups = {"alternative history",
                        "vuvider",
                        "vuvider",
                        "detective",
                        "detective",
                        "prose",
                        "love",
                        "western",
                        "adventure",
                        "adventure",
                        "adventure",
                        "children",
                        "children",
                        "poetry",
                        "dramaturgy",
                        "antique",
                        "antique",
                        "science",
                        "science",
                        "computers",
                        "computers",
                        "reference",
                        "reference",
                        "nonfiction",
                        "nonfiction",
                        "design",
                        "religion",
                        "religion",
                        "humor",
                        "humor",
                        "home",
                        "home"};
    g.ZoomTestFile = JoinPath(Core().ProgramFolder, "IeZoomFile.htm");
    g.CssFontSizeNames = {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"};
    g.CssFontSizePoints = {"8", "9", "10", "12", "14", "18", "24"};
    g.HtmlFontSizes = {"1", "2", "3", "4", "5", "6", "7"};
    g.FontStyleNames = {"normal", "bold", "italic"};
    g.BookLanguageChoices = {"auto",    "English", "Russian", "French",
                             "Spanish", "German",  "Polish",  "Czech"};
    g.LanguageNames = {"English", "Russian", "French", "Spanish", "German", "Polish", "Czech"};
    g.LanguageNamesRussian = Ansi(
        {"английский", "русский", "французский", "испанский", "немецкий", "польский", "чешский"});
    g.LanguageCodePages = {"1251", "1251", "1252", "1252", "1252", "1250", "1250"};
    g.LanguageLocaleIds = {"1049", "1049", "1036", "1034", "1031", "1045", "1029"};
    g.LanguageCodes = {"en", "ru", "fr", "sp", "de", "pl", "cs"};
    g.TmpImgBaseName = "TmpImg";
    g.UrlPrefixes = {"http:/", "https:/", "ftp:/"};
    g.PageFrameTags = {"BASEFONT", "BODY", "HTML"};
    g.StructureTags = {"DIV", "SPAN", "H2", "IMG", "HR", "TABLE", "P", "BR"};
    g.InlineTags = {"B", "STRONG", "I", "EM", "FONT", "A", "SUB", "SUP"};
    g.LineBreakTags = {"HR", "BR"};
    g.EmptyElementTags = {"IMG", "HR", "BR", "META", "BASEFONT"};
    g.InlineOpenTags = {"<B>", "<I>", "<U>", "<SUB>", "<SUP>"};
    g.InlineCloseTags = {"</B>", "</I>", "</U>", "</SUB>", "</SUP>"};
    g.BookSpanIds = {"epigraph", "verse",     "txtaut",         "cite",     "annotation",
                     "FCSIGN",   "BCONTENTS", "Fb2Description", "NoteBlock"};
    g.ZoomLevelNames = {"Smallest", "Small", "Medium", "Large", "Largest"};
    g.ZoomLevelNumbers = {"0", "1", "2", "3", "4", "5"};
}

void SetParagraphForms(GlobalDefinitions& g) {
    g.ParagraphOpenForms = {"<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;", "<DIV align=center>",
                            "<H2 id=BookAuthor align=center>", "<H2 id=BookTitle align=center>"};
    g.ParagraphCloseForms = {"</DIV>", "</DIV>", "</H2>", "</H2>"};
    g.BoldItalicTags = {"<b>", "<i>"};
    g.BoldItalicEndTags = {"</b>", "</i>"};
    g.BoldItalicOpenMarks = {std::string(1, '\x14'), std::string(1, '\x16')};
    g.BoldItalicCloseMarks = {std::string(1, '\x15'), std::string(1, '\x17')};
    g.CrLf = "\r\n";
}

void SetSectionMarks(GlobalDefinitions& g) {
    g.SectionStartMarkHead = "<SPAN id=FbSection style=\"FONT-WEIGHT: bold; margin-left: ";
    g.SectionEndMarkHead = "<SPAN id=FbSectionEnd style=\"FONT-WEIGHT: bold; margin-left: ";
    g.SectionMarkColourPart = "px; COLOR: ";
    g.SectionMarkBodyPart = "; BACKGROUND-COLOR: #FFFF00\"><DIV align=justify>";
    g.SectionMarkTail = "</DIV></SPAN>";
    g.SectionMarkColours = {"#8A2BE2", "#0000FF", "#1E90FF", "#00BFFF", "#00FFFF"};
    g.SectionMarkColourLast = 4;
}

void SetHtmlPieces(GlobalDefinitions& g) {
    g.FontSizeChoices = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                         "20", "22", "24", "26", "28", "36", "48", "72"};
    g.EmptyParagraph = "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;</DIV>";
    g.SpacedNbsp = "&nbsp; &nbsp; ";
    g.SpacerParagraph = "<DIV>" + g.SpacedNbsp + "</DIV>";
    g.Underscore = "_";
    g.UnderscoreRule = std::string(20, '_');
    g.SentenceEndChars = ".?!;*\x85";
    g.LineStartChars = "-\x96\x97\"\x93\xAB\x85[{(";
    g.NumberingChars = NumberingCharacters;
}

// Reads the screen; a value that cannot be read keeps its previous value.
void ReadTwipsPerPixel(GlobalDefinitions& g) {
    float x = 0, y = 0;
    if (ScreenMetrics().TwipsPerPixel(x, y)) {
        g.TwipsPerPixelX = x;
        g.TwipsPerPixelY = y;
    }
}

void ReadSystemMetrics(GlobalDefinitions& g) {
    auto read = [](int index, float& target) {
        int32_t v = 0;
        if (ScreenMetrics().Metric(index, v)) target = static_cast<float>(v);
    };
    read(SmCyCaption, g.CaptionHeight);
    read(SmCxBorder, g.BorderWidth);
    read(SmCyBorder, g.BorderHeight);
    read(SmCxEdge, g.EdgeWidth);
    read(SmCyEdge, g.EdgeHeight);
    read(SmCxFrame, g.FrameWidth);
    read(SmCyMenu, g.MenuHeight);
    read(SmCyFrame, g.FrameHeight);
    read(SmCyFixedFrame, g.FixedFrameHeight);
    read(SmCxScreen, g.ScreenWidthPixels);
    read(SmCyScreen, g.ScreenHeightPixels);
    int32_t vscroll = 0;
    if (ScreenMetrics().Metric(SmCxVScroll, vscroll))
        g.VScrollWidthTwips = vscroll * g.TwipsPerPixelX;
    g.EdgeBorderHeight = static_cast<int16_t>(std::nearbyint(g.EdgeHeight + g.BorderHeight));
    g.WindowChromeHeightTwips = (2 * g.FrameHeight + g.CaptionHeight) * g.TwipsPerPixelY;
    DefinitionHooks().InitBookSizeTables();
    g.DefaultWindowWidth = 755 * g.TwipsPerPixelX;
    g.DefaultWindowHeight = 550 * g.TwipsPerPixelY;
}

void SetWordLists(GlobalDefinitions& g) {
    g.BookContentMarker = "<InsertBookContentHere>";
    g.WordContentMarker = "<InsertBookContentHere_From_Word>";
    g.WordContentMarkerEscaped = "&lt;InsertBookContentHere_From_Word&gt;";
    g.Fb2ContentMarker = "<InsertFb2ContentHere>";
    g.TxtTitleWords = Ansi({"***", "* * *", "Анонс", "Повесть", "Роман", "http:", "SpellCheck"});
    g.AuthorLineWords =
        Ansi({"***",        "* * *",        "http:",     "SpellCheck", "onLine",
              "БИБЛИОТЕКА", "Издательство", "OCR",       "Глава",      "Анонс",
              "Повесть",    "Роман",        "От автора", "@",          "Литературный ПОРТАЛ",
              "Фензин",     "Copyright",    "Date:",     "(с)",        "(c)"});
    g.HeaderLineWords = Ansi({"Литературный", "ПОРТАЛ", "http:", "SpellCheck", "onLine",
                              "БИБЛИОТЕКА", "Издательство", "OCR", "@", "*", "?", "!", "Фензин"});
    g.TitleLineWords =
        Ansi({"***", "* * *", "Анонс", "Повесть", "Роман", "От автора", "http:", "SpellCheck",
              "onLine", "БИБЛИОТЕКА", "Издательство", "OCR", "@", "Фензин"});
    g.JunkLineWords = Ansi({"http:", "ftp:", "Издательство", "SpellCheck", "onLine", "БИБЛИОТЕКА",
                            "OCR", "Library", "ISBN", " УДК ", "Оцените этот текст", "html",
                            "Last-modified:", "@", "Фензин"});
    g.ChapterWords =
        Ansi({"Глава", "Книга", "Часть", "Пролог", "Эпилог", "Chapter", "Stave", "Prologue",
              "Epilog", "Г л а в а", "К н и г а", "Ч а с т ь", "П р о л о г", "Э п и л о г"});
    g.ActWords =
        Ansi({"Действие", "Явление", "Акт",    "Сцена", "Картина", "Act",     "Scene", "Песнь",
              "Canto",    "Том",     "Volume", "Part",  "Partie",  "Book",    "Livre", "Письмо",
              "Letter",   "Acte",    "Tome",   "Teil",  "Buch",    "Kapitel", "Akt"});
    g.BookmarkAnchorPrefix = "fcb__";
    g.NoteAnchorPrefix = "fcn__";
    g.LinkAnchorPrefix = "fcl__";
    g.TocAnchorPrefix = "FcToc_";
    g.DefaultFontFace = "Times New Roman";
    g.DefaultFontSize = "small";
    g.DefaultTextColour = "#000000";
    g.DefaultBackColour = "#FFFFFF";
    g.DefaultCharset = "windows-1251";
    g.PngSignature = "\x89PNG";
}

void SetDeviceScreens(GlobalDefinitions& g) {
    g.PalmScreenWidth = 160;
    g.PalmScreenHeight = 160;
    g.PalmTallScreenHeight = 240;
    g.PalmSideMargin = 2;
    g.PalmTopMargin = 0;
    g.PalmBottomMargin = 2;
    g.RocketScreenWidth = 320;
    g.RocketScreenHeight = 199;
    g.RocketSideMargin = 4;
    g.RocketTopMargin = 0;
    g.RocketBottomMargin = 2;
    g.RocketOrientation = "portrait";
    g.FranklinScreenWidth = 200;
    g.FranklinScreenHeight = 240;
    g.FranklinLeftMargin = 2;
    g.FranklinRightMargin = 1;
    g.FranklinTopMargin = 1;
    g.FranklinBottomMargin = 10;
    g.FranklinTextWidth = g.FranklinScreenWidth - g.FranklinLeftMargin - g.FranklinRightMargin;
    g.FranklinTextHeight = g.FranklinScreenHeight - g.FranklinTopMargin - g.FranklinBottomMargin;
}

// The folder and file names and their effects on the disk, in their order.
void SetFoldersAndFiles(GlobalDefinitions& g, bool firstRun) {
    const std::string& pf = Core().ProgramFolder;
    auto at = [&pf](const char* rel) { return JoinPath(pf, rel); };
    // The program's folders are made only inside a program folder that is
    // there: an empty or unknown one would put them at the file-system root.
    const bool known = !pf.empty() && FolderExists(pf);
    auto make = [known](const std::string& folder) {
        if (known) EnsureFolder(folder);
    };

    g.ProgramDrive = FileOperation(FaDrivePart, pf);
    g.LastFileFolder = at("LastFile");
    g.NewBookFile = at("NewBook.html0");
    g.SettingsFile = at(std::string(ProgramTitle).append(".ini").c_str());
    g.ReaderSettingsFile = at("KavoReader.ini");
    g.InputExtensions.clear();
    {
        const std::string list =
            "txt;htm;html;shtml;doc;rtf;pdf;lit;prc;pdb;rb;kml;fb2;xml;tcr;html0;cit";
        size_t start = 0;
        while (true) {
            size_t p = list.find(';', start);
            g.InputExtensions.push_back(
                list.substr(start, p == std::string::npos ? std::string::npos : p - start));
            if (p == std::string::npos) break;
            start = p + 1;
        }
    }
    g.SpecialWordsFile = at("SpecialWords.dat");
    g.SpecialWordsDefaultFile = at("SpecialWordsDefault.dat");
    g.CustomDictionaryFile = at("CustomDictionary.dat");
    g.BookFileTmp = at("BookFileTmp.htm");

    if (firstRun) Session().BookSaved = true;

    DeleteLeftoverNumberedFolders();

    g.OrganizerLogFile = at("FcBookOrganizer.log");
    g.MultiBookImageLogFile = at("MakeMultiBookImage.log");
    g.OutFolderKavoReader = at("Kavo Reader");
    g.OutFolderVarnel = at("Kavo Varnel");
    g.OutFolderRocket = at("rb");
    g.OutFolderPalm = at("Palm");
    g.OutFolderLit = at("Lit");
    g.OutFolderHiebook = at("Hiebook");
    g.OutFolderFb2 = at("fb2");
    g.OutFolderBookImage = at("BookImg");
    g.OutFolderImp = at("Imp");
    g.OutFolderEbm = at("EBM");
    g.OutFolderPsion = at("Psion");
    g.OutFolderFc = at("fc");
    g.OutFolderILiad = at("iLiad");
    g.TmpOutFolder = at("TmpOut");
    g.DropbookExe = JoinPath(g.TmpOutFolder, "dropbook.exe");
    g.BookImageIniPage = JoinPath(g.TmpOutFolder, "BookImageIni.htm");
    g.BookImageIniEmptyPage = JoinPath(g.TmpOutFolder, "BookImageIniEmpty.htm");
    g.Fb2DescriptionPage = at("fb2Description.htm");
    g.TreePlusPicture = "plus.gif";
    g.TreeMinusPicture = "minus.gif";
    g.Fb2GenreSchemaFile = at("VuviderBookGenres.xsd");
    // The schema Kyr validates with, which every made VuviderBook file passes.
    g.Fb2SchemaFile = at("Kyr Dozevi\\Schemas\\VuviderBook.xsd");
    g.Fb2UserGenreFile = at("fb2UserGentre.dat");
    g.HiebookToolsFolder = at("HiTools");
    g.LitCoverTmpFolder = at("LitCovTmp");

    g.ToolsFolder = at("Tools");
    make(g.ToolsFolder);
    g.FontsFolder = JoinPath(g.ToolsFolder, "fonts");
    make(g.FontsFolder);
    g.FontsTmpFolder = JoinPath(g.FontsFolder, "tmp");
    make(g.FontsTmpFolder);
    g.ReaderToolsFolder = at("Tools\\Reader");
    make(g.ReaderToolsFolder);
    g.ReaderStyleFolder = at("Tools\\Reader\\Settings");
    make(g.ReaderStyleFolder);
    g.VarnelToolsFolder = at("Tools\\Varnel");
    make(g.VarnelToolsFolder);
    g.LrsValidatorFolder = at("Tools\\Varnel\\LrsValidator");
    make(g.LrsValidatorFolder);
    g.LrsSchemaFolder = at("Tools\\Varnel\\LrsValidator\\Schema");
    make(g.LrsSchemaFolder);
    g.PalmScreenBitmap = JoinPath(g.FontsTmpFolder, "PalmScreenBmp.bmp");
    g.RocketScreenBitmap = JoinPath(g.FontsTmpFolder, "RocketScreenBmp.bmp");
    g.LrsValidatorTmpOut = JoinPath(g.LrsValidatorFolder, "TmpOut");

    g.PreviewBitmapFile = at("00_TmpImgPrev.bmp");
    g.UnpackedArchiveFolder = at("UnpackedArchive");
    g.MultiBookFolder = at("MultiBook");
    g.MultiBookJobsFolder = at("MultiBook\\Jobs");
    g.MultiBookLogFile = JoinPath(g.MultiBookFolder, "MultiBook.log");
    g.UnpackedHtmlsFolder = at("UnpackedHtmls");
    g.ClitExeName = "clit.exe";
    g.BookImageGenresFile = at("BookImageGenres.dat");
    g.BookImageLineHeightFile = at("BookImageLineHeight.dat");
    g.MultiBookImageTmpFolder = at("MultiBookImageTmp");

    g.GenreFilesFolder = at("GenreFiles");
    make(g.GenreFilesFolder);
    g.ReaderGenresFile = JoinPath(g.GenreFilesFolder, "ReaderGenres.gen");
    g.VarnelGenresFile = JoinPath(g.GenreFilesFolder, "LrfGenres.gen");
    g.RocketGenresFile = JoinPath(g.GenreFilesFolder, "RocketGenres.gen");

    g.ClipEmptyPage = at("FcClipEmpty.htm");
    g.FindReplaceHistoryFolder = at("FindReplaceHistory");
    make(g.FindReplaceHistoryFolder);
    g.FindHistoryFile = JoinPath(g.FindReplaceHistoryFolder, "FFC_HisFind_Uni.hf");
    g.ReplaceHistoryFile = JoinPath(g.FindReplaceHistoryFolder, "FFC_HisReplace_Uni.hr");
    g.RegExpFindHistoryFile = JoinPath(g.FindReplaceHistoryFolder, "FFC_HisFind_Uni_RegExp.rghf");
    g.RegExpReplaceHistoryFile =
        JoinPath(g.FindReplaceHistoryFolder, "FFC_HisReplace_Uni_RegExp.rghr");

    g.HelpFolder = at("help");
    make(g.HelpFolder);
    g.HelpTmpFolder = JoinPath(g.HelpFolder, "tmp");
    g.SelfTeachingFolder = JoinPath(g.HelpFolder, "Self Teaching");

    g.CleanerFolder = at("BookCleaner");
    make(g.CleanerFolder);
    g.UserCleanUpFolder = at("UserCleanUp");
    g.CleanerTmpPage = JoinPath(g.CleanerFolder, "$$$TmpCleanUp.htm");
    g.CleanerCommentTmpPage = JoinPath(g.CleanerFolder, "$$$TmpCommentCleanUp.htm");
    g.CleanerCommTmpPage = JoinPath(g.CleanerFolder, "$$$TmpComm.htm");

    g.ILiadHtmlTmpFile = JoinPath(g.TmpOutFolder, "iLiadHtmlTmp.htm");
    make(g.ToolsFolder);
    g.CssToolsFolder = at("Tools\\Css");
    make(g.CssToolsFolder);
    g.ReaderExternalFontsFile = at("ReaderExternalFonts.dat");
}

std::string NumberedFolderPath(int n) {
    return JoinPath(Core().ProgramFolder, std::to_string(n));
}

}  // namespace

void InitGlobalDefinitions() {
    GlobalDefinitions& g = Globals();
    const bool firstRun = !g.StateValuesSet;
    g.StateValuesSet = true;

    // 1. The image component is registered before any folder changes.
    const std::string imageComponent = JoinPath(Core().ProgramFolder, "GflAx.dll");
    if (FileExists(imageComponent))
        RegisterComServer(DefinitionHooks().MainWindowHandle, imageComponent, true);
    // 2.
    if (firstRun) SetStateValues(g);
    // 3.
    SetVocabulary(g);
    // 4.
    SetParagraphForms(g);
    if (firstRun) g.BookScrollBarWidth = 0;
    // 5.
    ReadTwipsPerPixel(g);
    SetSectionMarks(g);
    // 6.
    BuildCp1251ToUtf8Table(g.Cp1251ToUtf8Table);
    // 7.
    float screenWidthTwips = 0;
    if (ScreenMetrics().ScreenWidthTwips(screenWidthTwips))
        g.OffscreenLeft = -2 * screenWidthTwips * g.TwipsPerPixelX;
    SetHtmlPieces(g);
    // 8.
    ReadSystemMetrics(g);
    // 9.
    SetWordLists(g);
    SetDeviceScreens(g);
    if (firstRun) g.PreviewPage = 1;
    g.NbspMarkChar = "\x7F";
    g.NbspEntity = "&nbsp;";
    g.NbspIndent = "&nbsp;&nbsp;&nbsp;&nbsp;";
    SetFoldersAndFiles(g, firstRun);
}

std::string Fb2GenreGroup(const std::string& genre) {
    const GlobalDefinitions& g = Globals();
    std::string key = genre;
    size_t b = key.find_first_not_of(" \t");
    size_t e = key.find_last_not_of(" \t");
    key = b == std::string::npos ? "" : LowerAnsi(key.substr(b, e - b + 1));
    if (key.empty()) return "";
    for (size_t i = 0; i < g.Fb2GenreCodes.size() && i < g.Fb2GenreGroups.size(); ++i)
        if (key.compare(0, g.Fb2GenreCodes[i].size(), g.Fb2GenreCodes[i]) == 0)
            return g.Fb2GenreGroups[i];
    return "";
}

bool IsInputFileExtension(const std::string& path) {
    std::string name = FileOperation(FaFileName, path);
    size_t p = name.rfind('.');
    if (p == std::string::npos) return false;
    std::string ext = LowerAnsi(name.substr(p + 1));
    for (const auto& e : Globals().InputExtensions)
        if (ext == e) return true;
    return false;
}

std::string UserRootFolder(const GlobalDefinitions& g) {
    if (!g.ProgramDrive.empty()) return g.ProgramDrive;
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return FromFsPath(home);
    return Core().ProgramFolder;
}

std::string MakeNumberedFolder(int n) {
    if (n < 1 || n > NumberedFolderLast || Core().ProgramFolder.empty()) return "";
    const std::string folder = NumberedFolderPath(n);
    const std::string mark = JoinPath(folder, NumberedFolderMark);
    if (FolderExists(folder)) {
        // A folder of that name that the program did not make is not ours.
        return FileExists(mark) ? folder : "";
    }
    if (!MakeDir(folder)) return "";
    if (!WriteWholeFile(mark, "")) {
        FileOperation(FaDeleteFolderTree, folder);
        return "";
    }
    return folder;
}

void DeleteLeftoverNumberedFolders() {
    if (Core().ProgramFolder.empty()) return;
    for (int n = 1; n <= NumberedFolderLast; ++n) {
        const std::string folder = NumberedFolderPath(n);
        if (FolderExists(folder) && FileExists(JoinPath(folder, NumberedFolderMark)))
            FileOperation(FaDeleteFolderTree, folder);
    }
}

}  // namespace core
