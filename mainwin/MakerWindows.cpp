/*
 * Carries a make-book command from its checks to the export window of its kind, and brings the
 * open windows up to date when the book changes. Several tables are indexed by the MakerKind
 * value: launcher rows, window slots, refresh steps and batch entries, so the enum order binds
 * them together. Registering a kind stores a factory and a launcher command; the window is made at
 * the first launch that gets past the checks and is then kept in its slot, even when closed. The
 * refresh pass therefore asks for an open window, not just an existing one. Batch entries are held
 * apart from the windows and are registered and cleared separately.
 */
#include "mainwin/MakerWindows.h"

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "bookdoc/BookMetadata.h"
#include "core/BookSession.h"
#include "core/CoreState.h"
#include "core/MiscFunctions.h"
#include "core/SettingsStore.h"
#include "mainwin/Commands.h"
#include "mainwin/MenuFunctions.h"
#include "mainwin/WindowEvents.h"
#include "textlib/Transliteration.h"

namespace mainwin {
namespace {

// CheckAndOffer sends the launch through CheckBookBeforeMaking first. Rocket is the one row with
// None, so its window opens without the text test and without the offer to save.
enum class Checks { None, CheckAndOffer };

// A row's place must equal its MakerKind value. The launcher name is also the command name that
// menus and the toolbar run, so a change here has to be made there too.
struct LauncherRow {
    const char* Launcher;
    Checks Check;
    bool Owned;
};

// Indexed by MakerKind.
constexpr std::array<LauncherRow, MakerKindCount> LauncherRows = {{
    {"ShowMakeReaderForm", Checks::CheckAndOffer, true},
    {"ShowMakeILiadForm", Checks::CheckAndOffer, true},
    {"ShowMakeLrfForm", Checks::CheckAndOffer, true},
    {"ShowMakeRocketForm", Checks::None, true},
    {"ShowMakeLitForm", Checks::CheckAndOffer, false},
    {"ShowMakePalmForm", Checks::CheckAndOffer, true},
    {"ShowMakeHiebookForm", Checks::CheckAndOffer, true},
    {"ShowMakeFb2Form", Checks::CheckAndOffer, true},
    {"ShowMakeBookImageForm", Checks::CheckAndOffer, true},
    {"ShowMakeFranklinForm", Checks::CheckAndOffer, true},
    {"ShowMakePsionForm", Checks::CheckAndOffer, true},
    {"ShowMakeFcFileForm", Checks::CheckAndOffer, true},
    {"ShowMakeImpForm", Checks::CheckAndOffer, false},
    {"ShowMultiBookImageForm", Checks::CheckAndOffer, false},
}};
// One less than MakerKindCount: the kinds 0 to 12 are refreshed and MultiBookImage, 13, is left
// out. A new kind that needs refreshing must stand before it in the enum and raise this number.
constexpr int RefreshedKinds = 13;

// The steps of the refresh pass, in their order per window.
enum class Step {
    OwnRefresh,       // the window's own refresh method
    Title,            // BookTitleB = the book title
    Author,           // BookAuthorB = the book author
    LatinTitle,       // BookTitleB = the book title in Latin letters
    LatinAuthor,      // BookAuthorB = the book author in Latin letters
    TitleAsBookName,  // BookNameB = the book title
    HideLoadButtons,
    OutputName,  // with the value of "latin filename"
    SaveAsLabel,
    RemovePicture,
};
using Steps = std::vector<Step>;

// Indexed by MakerKind, the refreshed kinds only.
const std::array<Steps, RefreshedKinds>& RefreshSteps() {
    using S = Step;
    // Row numbers are MakerKind values: row 4 is Lit, 5 Palm, 6 Hiebook, 9 Franklin and 10 Psion,
    // and the steps of a row run from left to right. A row with OwnRefresh alone leaves the work
    // to the window. A row left out at the end would compile as an empty list, and that window
    // would be skipped silently except for the focus.
    static const std::array<Steps, RefreshedKinds> steps = {{
        {S::OwnRefresh},
        {S::OwnRefresh},
        {S::OwnRefresh},
        {S::OwnRefresh},
        {S::Title, S::Author, S::HideLoadButtons, S::OutputName, S::SaveAsLabel, S::RemovePicture},
        {S::OutputName, S::HideLoadButtons, S::SaveAsLabel, S::RemovePicture},
        {S::LatinTitle, S::LatinAuthor, S::OutputName, S::HideLoadButtons, S::SaveAsLabel,
         S::RemovePicture},
        {S::OwnRefresh},
        {S::OwnRefresh},
        {S::TitleAsBookName, S::OutputName, S::SaveAsLabel, S::RemovePicture},
        {S::Title, S::OutputName, S::SaveAsLabel},
        {S::OwnRefresh},
        {S::OwnRefresh},
    }};
    return steps;
}

// No factory means the kind is not registered; a factory without a window means it has not been
// launched yet. The slot owns the window.
struct Slot {
    MakerWindowFactory Factory;
    std::unique_ptr<IMakerWindow> Window;
};

std::array<Slot, MakerKindCount>& Slots() {
    static std::array<Slot, MakerKindCount> slots;
    return slots;
}

Slot& SlotOf(MakerKind kind) {
    return Slots()[static_cast<size_t>(kind)];
}

// Makes the window on first use and hands out the same one later. Null comes back when the kind
// has no factory or the factory gave nothing; in the second case the next launch tries again.
IMakerWindow* EnsureWindow(MakerKind kind) {
    Slot& s = SlotOf(kind);
    if (!s.Window && s.Factory) s.Window = s.Factory();
    return s.Window.get();
}

bool ShowKind(MakerKind kind, bool owned) {
    IMakerWindow* w = EnsureWindow(kind);
    if (!w) return false;
    w->Show(owned);
    return true;
}

// The format's own step between the checks and the window; true when the
// launch ends there.
bool FormatStepEnds(MakerKind kind, IMakerWindow& window, const core::BookSession& book,
                    bool& shown) {
    // The word-processor road needs the window object but does not show it. The launch still
    // counts as shown, because a book was asked for.
    if (kind == MakerKind::Lit && core::Settings().UseWordForLit == 1) {
        window.MakeLitFileWithWord();
        shown = true;
        return true;
    }
    // The user's choice to stop ends the launch with shown still false, so LaunchMakerWindow
    // reports that nothing was made.
    if (kind == MakerKind::Fb2 && window.CheckForUnformattedNotes()) return true;
    // A "yes" sends the user from IMP to the page-image window, without that window's own checks,
    // as the book has just passed them for IMP. The owned flag comes from the IMP row, false,
    // while a direct launch of the page-image window passes true. If that kind is not registered
    // nothing is shown, and the IMP window stays away as well.
    if (kind == MakerKind::Imp && core::AskToEnableMultiLang(book) == "yes") {
        shown = ShowKind(MakerKind::BookImage, LauncherRows[static_cast<size_t>(kind)].Owned);
        return true;
    }
    return false;
}

bool Launch(MakerKind kind, core::BookSession& book) {
    const LauncherRow& row = LauncherRows[static_cast<size_t>(kind)];
    // Runs before EnsureWindow, so a refused book does not cause a window to be made.
    if (row.Check == Checks::CheckAndOffer && !CheckBookBeforeMaking(book)) return false;
    IMakerWindow* w = EnsureWindow(kind);
    if (!w) return false;
    bool shown = false;
    if (FormatStepEnds(kind, *w, book, shown)) return shown;
    w->Show(row.Owned);
    return true;
}

// The book's title and author as the windows get them, read once per pass
// (a read looks the heading up among all the book's elements); reading them
// also brings the session's BookTitle and BookAuthor up to the book.
class BookValues {
  public:
    explicit BookValues(core::BookSession& book) : book_(book) {}
    const std::string& Title() {
        // The optional tells "not read yet" from "read and empty", so a book without a title is
        // not searched again for the next window.
        if (!title_) title_ = bookdoc::GetBookTitle(book_.BookTitle);
        return *title_;
    }
    const std::string& Author() {
        if (!author_) author_ = bookdoc::GetBookAuthor(book_.BookAuthor);
        return *author_;
    }

  private:
    // Held by reference while the values are cached, so an object of this class must not be kept
    // beyond one pass: it would go on giving the old book's title.
    core::BookSession& book_;
    std::optional<std::string> title_, author_;
};

void SetBox(IMakerWindow& w, const char* name, const std::string& text) {
    // A window without a box of that name is passed over silently.
    if (ITextBox* box = w.Box(name)) box->SetText(text);
}

void RunStep(IMakerWindow& w, Step step, BookValues& book) {
    switch (step) {
        case Step::OwnRefresh:
            return w.RefreshFromBook();
        case Step::Title:
            return SetBox(w, "BookTitleB", book.Title());
        case Step::Author:
            return SetBox(w, "BookAuthorB", book.Author());
        case Step::LatinTitle:
            // The Latin form is made from the cached title without changing it. In one pass
            // Hiebook gets Latin letters, and Franklin, refreshed later, still gets the title as
            // it stands in the book.
            return SetBox(w, "BookTitleB", textlib::TransliterateCyrillic(book.Title()));
        case Step::LatinAuthor:
            return SetBox(w, "BookAuthorB", textlib::TransliterateCyrillic(book.Author()));
        case Step::TitleAsBookName:
            return SetBox(w, "BookNameB", book.Title());
        case Step::HideLoadButtons:
            return w.HideLoadButtons();
        case Step::OutputName:
            return w.MakeOutputName(w.LatinFileName());
        case Step::SaveAsLabel:
            return w.ShowSaveAsLabel();
        case Step::RemovePicture:
            return w.RemovePicture();
    }
}

// A failing step is skipped; the pass goes on with the next one.
void RefreshOne(IMakerWindow& w, const Steps& steps, BookValues& book, bool keepFocus) {
    for (Step step : steps) {
        // The try stands inside the loop so that one failure costs one step and not the rest of
        // the window. Exceptions not derived from std::exception are not caught here and would end
        // the whole pass.
        try {
            RunStep(w, step, book);
        } catch (const std::exception& e) {
            core::WriteErrorLog(std::string("export window refresh failed: ") + e.what());
        }
    }
    if (!keepFocus) w.TakeFocus();
}

}  // namespace

const char* MakerLauncherName(MakerKind kind) {
    return LauncherRows[static_cast<size_t>(kind)].Launcher;
}

void RegisterMakerWindow(MakerKind kind, MakerWindowFactory factory) {
    // Registering a kind again replaces its slot, which destroys a window made by the earlier
    // factory.
    SlotOf(kind) = Slot{std::move(factory), nullptr};
    // The command keeps just the kind and asks for the session when it runs, so it works on the
    // book that is current then.
    RegisterCommand(MakerLauncherName(kind),
                    [kind](const CommandArgs&) { Launch(kind, core::Session()); });
}

void ClearMakerWindows() {
    for (int k = 0; k < MakerKindCount; ++k) {
        const auto kind = static_cast<MakerKind>(k);
        // Must come before the slot is emptied, since the factory is what tells that a command was
        // registered.
        if (SlotOf(kind).Factory) UnregisterCommand(MakerLauncherName(kind));
        SlotOf(kind) = Slot{};
    }
}

namespace {
std::array<MakerBatchEntry, MakerKindCount>& BatchEntries() {
    static std::array<MakerBatchEntry, MakerKindCount> entries;
    return entries;
}
}  // namespace

void RegisterMakerBatchEntry(MakerKind kind, MakerBatchEntry entry) {
    BatchEntries()[static_cast<size_t>(kind)] = std::move(entry);
}

const MakerBatchEntry* MakerBatchEntryFor(MakerKind kind) {
    const MakerBatchEntry& e = BatchEntries()[static_cast<size_t>(kind)];
    // An empty std::function counts as no entry. The pointer leads into the static array, so a
    // later registration for the kind changes what it points to.
    return e ? &e : nullptr;
}

void ClearMakerBatchEntries() {
    BatchEntries().fill(nullptr);
}

IMakerWindow* MakerWindow(MakerKind kind) {
    return SlotOf(kind).Window.get();
}

void CloseMakerWindow(MakerKind kind) {
    IMakerWindow* w = MakerWindow(kind);
    // The window is closed but stays in its slot, and the next launch shows the same object again.
    if (w && w->IsOpen()) w->Close();
}

bool MakerWindowRegistered(MakerKind kind) {
    return static_cast<bool>(SlotOf(kind).Factory);
}

bool LaunchMakerWindow(MakerKind kind, core::BookSession& book) {
    return Launch(kind, book);
}

// Once the main window has text the result is true, however the save question was answered; a
// false result means there was no text, and then no question is asked.
bool CheckBookBeforeMaking(core::BookSession& book) {
    if (MenuHooks().NoTextInMainWindow(false)) return false;
    core::AskToSaveChanges(book);
    return true;
}

void RefreshBookMakerWindows(core::BookSession& book, bool keepFocus) {
    // Shared by all windows of the pass, so title and author are looked up at most once each, and
    // not at all if no step asks for them.
    BookValues values(book);
    for (int k = 0; k < RefreshedKinds; ++k) {
        IMakerWindow* w = MakerWindow(static_cast<MakerKind>(k));
        // Skips kinds whose window has not been made as well as those made and closed. The element
        // browser below is refreshed even when no export window is open.
        if (w && w->IsOpen()) RefreshOne(*w, RefreshSteps()[k], values, keepFocus);
    }
    WindowEventWork()->RefreshElementBrowser();
}

}  // namespace mainwin
