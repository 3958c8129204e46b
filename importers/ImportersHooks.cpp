/*
 * Gives the importers' three interfaces their fallback bodies and the one holder through which
 * each implementer is passed in and reached. A fallback reports its own method and the folder
 * expected to supply it, and leaves the caller's arguments untouched. RebuildLitTitles has no body
 * here because the header gives it an empty one.
 */
#include "importers/ImportersHooks.h"

#include "core/ServiceSlot.h"

namespace importers {

void IImportTextEditing::ReplaceFarHtmlCodesByAscii(std::string&, bool) {
    core::NotPassedIn("IImportTextEditing.ReplaceFarHtmlCodesByAscii", "editops");
}

void IImportTextEditing::ReplaceFarUtf8Codes(std::string&, bool, bool, bool) {
    core::NotPassedIn("IImportTextEditing.ReplaceFarUtf8Codes", "editops");
}

// The counter, like the html, keeps the value the caller gave it.
std::string IImportTextEditing::InsertTocIntoHtml(std::string&, int32_t, int32_t&,
                                                  const std::string&, bool, bool, bool) {
    return core::NotPassedIn<std::string>("IImportTextEditing.InsertTocIntoHtml", "editops");
}

std::string IImportTextEditing::ExtractFb2NotesBlock(std::string&) {
    return core::NotPassedIn<std::string>("IImportTextEditing.ExtractFb2NotesBlock", "editops");
}

std::string IImportTextEditing::Fb2GenreToGenreName(const std::string&) {
    return core::NotPassedIn<std::string>("IImportTextEditing.Fb2GenreToGenreName", "editops");
}

void IImportTextEditing::ConvertLinkedIdsToAnchors(std::string&, const std::string&, bool, bool) {
    core::NotPassedIn("IImportTextEditing.ConvertLinkedIdsToAnchors", "editops");
}

// Built at the first call, so code that runs during the start-up of other source files can already
// use it; every caller shares this one object.
core::PassedIn<IImportTextEditing>& ImportTextEditing() {
    static core::PassedIn<IImportTextEditing> holder{"IImportTextEditing", "editops"};
    return holder;
}

void ILitPageConversion::JoinLitHtmlFiles(core::BookSession&, const std::vector<std::string>&,
                                          const std::string&) {
    core::NotPassedIn("ILitPageConversion.JoinLitHtmlFiles", "apps");
}

// Leaves the output path as it was, so a caller has to go by the result.
bool ILitPageConversion::ConvertWithWordToHtml0(core::BookSession&, const std::string&,
                                                std::string&) {
    return core::NotPassedIn<bool>("ILitPageConversion.ConvertWithWordToHtml0", "apps");
}

std::string ILitPageConversion::FormatLitHtmlAsHtml0(core::BookSession&, std::string&) {
    return core::NotPassedIn<std::string>("ILitPageConversion.FormatLitHtmlAsHtml0", "apps");
}

core::PassedIn<ILitPageConversion>& LitPageConversion() {
    static core::PassedIn<ILitPageConversion> holder{"ILitPageConversion", "apps"};
    return holder;
}

void IBookReload::ReloadBookFile(const std::string&) {
    core::NotPassedIn("IBookReload.ReloadBookFile", "mainwin");
}

core::PassedIn<IBookReload>& BookReload() {
    static core::PassedIn<IBookReload> holder{"IBookReload", "mainwin"};
    return holder;
}

namespace {
// Lists the interfaces of the importers at program start.
[[maybe_unused]] const bool ReloadListed = core::ListSlotsAtStart(&BookReload);
// The value itself is not read: initialising it is what makes the call before main begins. It
// passes the accessor function, not a holder.
[[maybe_unused]] const bool TextEditingListed = core::ListSlotsAtStart(&ImportTextEditing);
[[maybe_unused]] const bool LitConversionListed = core::ListSlotsAtStart(&LitPageConversion);
}  // namespace

}  // namespace importers
