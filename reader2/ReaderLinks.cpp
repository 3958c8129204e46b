/*
 * Turns internal links into buttons in two stages that share the anchors' tags. While pages are
 * written, AddAnchorReferences stamps each anchor with the page and block ids open at that moment.
 * Once the pages are complete, ConvertLinksToButtons gathers the stamps by anchor name and
 * rewrites the links, adding one jump object per button to the writer state's LrsObjectsText. An
 * anchor that was not stamped before the conversion cannot be a target, and links to it become
 * plain text.
 */
#include "reader2/ReaderLinks.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/MainWindowHost.h"
#include "core/StringHelpers.h"
#include "lrf/ObjectFragments.h"
#include "reader2/Reader2Messages.h"
#include "reader2/WriterState.h"

namespace reader2 {
namespace {

constexpr std::string_view LinkStart = "<Ahref=\"#";
constexpr std::string_view AnchorStart = "<Aname=";
constexpr std::string_view LinkEnd = "</A>";
constexpr std::string_view NoUnderline = "<NoU>";
constexpr std::string_view Underline = "<EmpLine emplineposition=\"after\" emplinetype=\"solid\">";

// Every placed anchor's name with its jump attributes (" refpage=... refobj=...").
std::unordered_map<std::string, std::string> AnchorJumps(const std::string& pages) {
    std::unordered_map<std::string, std::string> jumps;
    for (size_t at = pages.find(AnchorStart); at != std::string::npos;
         at = pages.find(AnchorStart, at + 1)) {
        const size_t close = pages.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag =
            pages.substr(at + AnchorStart.size(), close - at - AnchorStart.size());
        // The first anchor of a name is the one a link finds; one in loose
        // text has no page and serves no link.
        const size_t refs = tag.find(" refpage=");
        // Without a blank in the tag the search gives npos, and the minimum turns that into the
        // whole tag as the name.
        const size_t nameEnd = std::min(tag.find(' '), tag.size());
        jumps.try_emplace(tag.substr(0, nameEnd),
                          refs == std::string::npos ? "" : core::TrimBlanks(tag.substr(refs)));
    }
    return jumps;
}

// The target between '<Ahref="#' and '">' of a link tag.
std::string LinkTarget(std::string_view tag) {
    std::string target(tag.substr(LinkStart.size()));
    // For a target ch1 the rest of the tag is ch1"> with five characters; cutting two leaves the
    // bare name, as the anchor map holds it.
    if (target.size() >= 2 && target.ends_with("\">")) target.resize(target.size() - 2);
    return target;
}

// The value of a quoted attribute of the jump text.
std::string QuotedValue(const std::string& jump, const std::string& name) {
    const size_t at = jump.find(name + "\"");
    if (at == std::string::npos) return {};
    const size_t value = at + name.size() + 1;
    // If the closing quote is missing, the length is still huge and substr takes the rest of the
    // text.
    return jump.substr(value, jump.find('"', value) - value);
}

// Builds the new text in out_ and leaves pages_ alone until the scan is over, so positions and the
// string_view in Convert stay valid. The anchors are gathered in the constructor, because a link
// may point forward to a later page. An object serves for one Run.
class LinkConversion {
  public:
    LinkConversion(std::string& pages, bool quiet)
        : pages_(pages), quiet_(quiet), jumps_(AnchorJumps(pages)) {}

    void Run() {
        size_t cursor = 0;
        for (;;) {
            const size_t start = pages_.find("<Ahref=", cursor);
            if (start == std::string::npos) break;
            const size_t close = pages_.find('>', start);
            // A link tag that is never closed ends the scan; the text from there on is copied
            // unchanged.
            if (close == std::string::npos) break;
            out_.append(pages_, cursor, start - cursor);
            cursor = Convert(start, close + 1);
        }
        out_.append(pages_, cursor);
        pages_ = std::move(out_);
    }

  private:
    // Writes the link from its start tag through its end tag; returns where
    // the scan goes on.
    size_t Convert(size_t start, size_t tagEnd) {
        const std::string_view tag = std::string_view(pages_).substr(start, tagEnd - start);
        // A link that does not begin with "#" gets an empty target here and so loses its tags like
        // one to an unknown anchor.
        const std::string target = tag.starts_with(LinkStart) ? LinkTarget(tag) : "";
        // A blank target is kept from the search, since an anchor with an empty name would be
        // stored under "" and match it.
        const auto jump = core::TrimBlanks(target).empty() ? jumps_.end() : jumps_.find(target);
        const bool contents = pages_.compare(tagEnd, NoUnderline.size(), NoUnderline) == 0;
        const size_t end = pages_.find(LinkEnd, tagEnd);
        // An unstamped anchor has an empty jump text and fails the length test; the shortest
        // stamped one, with both ids empty, has 20 characters.
        const bool button = jump != jumps_.end() && jump->second.size() >= 16;
        if (button) WriteButtonStart(jump->second, contents);
        if (end == std::string::npos) return tagEnd;
        out_.append(pages_, tagEnd, end - tagEnd);
        // The end of a link that did not become a button goes with its start.
        if (button) out_ += contents ? "</CharButton>" : "</EmpLine></CharButton>";
        return end + LinkEnd.size();
    }

    void WriteButtonStart(const std::string& jump, bool contents) {
        // The same id goes into the button in the text and into its jump object, which ties the
        // two together; the first link converted gets but_1.
        const std::string id = "but_" + std::to_string(++count_);
        if (!quiet_) core::ShowStatusBusy(Msg(MsgId::MakingLinks) + std::to_string(count_));
        out_ += "<CharButton refobj=\"" + id + "\">";
        if (!contents) out_ += Underline;
        ReaderWriter().LrsObjectsText +=
            lrf::LrsButtonObject(id, QuotedValue(jump, "refpage="), QuotedValue(jump, "refobj=")) +
            "\r\n";
    }

    std::string& pages_;
    const bool quiet_;
    const std::unordered_map<std::string, std::string> jumps_;
    std::string out_;
    int count_ = 0;
};

}  // namespace

void AddAnchorReferences(std::string& piece) {
    if (piece.find(AnchorStart) == std::string::npos) return;
    const ReaderWriterState& s = ReaderWriter();
    // The ids are read at the time of the call, so the page and block that will hold the piece
    // must be open already. Call it once per piece: a second call would add the attributes again.
    const std::string refs =
        " refpage=\"" + s.CurrentPageId + "\" refobj=\"" + s.CurrentBlockId + "\"";
    std::string out;
    size_t cursor = 0;
    for (size_t at = piece.find(AnchorStart); at != std::string::npos;
         at = piece.find(AnchorStart, cursor)) {
        const size_t close = piece.find('>', at);
        if (close == std::string::npos) break;
        out.append(piece, cursor, close - cursor);
        out += refs + ">";
        cursor = close + 1;
    }
    out.append(piece, cursor);
    piece = std::move(out);
}

void ConvertLinksToButtons(std::string& pages, bool quiet) {
    if (pages.find("<Ahref=") != std::string::npos) LinkConversion(pages, quiet).Run();
    // The NoU marks go last because the conversion reads them to leave the underline off a link.
    pages = core::ReplaceText(core::ReplaceText(pages, "<NoU>", ""), "</NoU>", "");
}

}  // namespace reader2
