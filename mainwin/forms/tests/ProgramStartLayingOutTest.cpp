#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cleaner/forms/FindReplaceWbF.h"
#include "mainwin/MainwinMessages.h"
#include "mainwin/forms/tests/ProgramStartFixture.h"
#include "mainwin/tests/CorpusNovel.h"
#include "platform/wintest/OutsideTypist.h"

namespace {

using namespace programstart;
using wintest::OutsideTypist;

class LayingOutStart : public ProgramStart {};

// A book of many paragraphs, with no text between them.
std::string LongBook(int paragraphs) {
    std::string html = "<HTML><BODY><H2 id=BookTitle align=center>Title</H2>";
    for (int i = 0; i < paragraphs; ++i)
        html += "<DIV align=justify>&nbsp;&nbsp;&nbsp;&nbsp;Paragraph " + std::to_string(i) +
                " of the long book, a line of it and a little more.</DIV>";
    return html + "</BODY></HTML>";
}

// Keeps the page's engine busy for ms milliseconds from its next turn, as
// the layout after a jump over a book of many megabytes does.
bool KeepEngineBusy(mainwin::Form1* form, int ms) {
    return form->BookView().Script("setTimeout(function(){var t=Date.now(); while (Date.now()-t<" +
                                   std::to_string(ms) + "){}}, 0), 'ok'");
}

// Ctrl+End, with the engine still laying out the book: the window shows the
// wait pointer and says why, and what is typed meanwhile lands nowhere in the
// book, not at the caret after the jump once the engine is done, nor does a
// shortcut typed then (F2, the find window) run late. When the view
// is free again the window is as before and takes keys into the book.
TEST_F(LayingOutStart, KeysTypedWhileTheViewLaysOutAfterAJumpDoNotLandInTheBook) {
    Start({Book("long.html0", LongBook(1500))});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    ASSERT_TRUE(Pump([&] { return !view.Partial(); }, 60000));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(ViewSettled());
    const std::string statusBefore = form->StatusPanelText("msg");

    ASSERT_TRUE(KeepEngineBusy(form, 6000));
    sim.Char(WXK_END, wxMOD_CONTROL);
    EXPECT_TRUE(Pump([&] { return wxIsBusy(); }, 3000)) << "no wait pointer";
    EXPECT_EQ(form->StatusPanelText("msg"), mainwin::Msg(mainwin::MsgId::LayingOutBook));
    sim.Char(WXK_F2);
    sim.Text("qzx");
    sim.Char(WXK_BACK);
    SyncWithServer();
    EXPECT_TRUE(Pump([&] { return !view.LayingOut(); }, 20000));
    ASSERT_TRUE(ViewSettled());
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(form->StatusPanelText("msg"), statusBefore);
    const std::string book = form->FileDoc()->ToUtf8(form->FileDoc()->Body()->InnerText());
    EXPECT_EQ(book.find("qz"), std::string::npos);
    EXPECT_NE(book.find("Paragraph 1499 of the long book, a line of it and a little more."),
              std::string::npos);
    EXPECT_EQ(ViewText().find("qz"), std::string::npos);
    EXPECT_EQ(cleaner::FindReplaceWbF::Instance(), nullptr) << "F2 ran late";

    // The jump was done: the caret stands at the book's end, where keys go again.
    sim.Text("Kw");
    const size_t last = webview::WebViewSurface::TopBlocks(*form->FileDoc()).size() - 1;
    EXPECT_TRUE(Pump(
        [&] {
            return ModelBlockText(form, static_cast<int>(last)).find("more.Kw") !=
                   std::string::npos;
        },
        8000))
        << ModelBlockText(form, static_cast<int>(last));

    // A jump that costs the engine nothing (the caret is at the end already)
    // leaves the window taking keys at once, and with no busy sign.
    sim.Char(WXK_END, wxMOD_CONTROL);
    SyncWithServer();
    EXPECT_TRUE(Pump([&] { return !view.LayingOut(); }, 3000));
    ASSERT_TRUE(ViewSettled());
    EXPECT_FALSE(wxIsBusy());
    sim.Text("Jv");
    EXPECT_TRUE(Pump(
        [&] {
            return ModelBlockText(form, static_cast<int>(last)).find("more.KwJv") !=
                   std::string::npos;
        },
        8000))
        << ModelBlockText(form, static_cast<int>(last));
}

// In a book of many megabytes the engine lays the page out again before it
// puts a typed letter in, on a loaded machine for more than a second. The
// letter is the person's however long the engine takes with it: it lands
// where it was typed, and so do the letters after it, in the view as in the
// book. (A page script that holds the turn in which the engine puts the
// letter in stands for the layout.)
TEST_F(LayingOutStart, LettersWhoseEditCostsTheEngineOverASecondLandWhereTyped) {
    Start({Book("long.html0", LongBook(20))});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    sim.Char(WXK_END, wxMOD_CONTROL);
    SyncWithServer();
    ASSERT_TRUE(Pump([&] { return !view.LayingOut(); }, 10000));
    ASSERT_TRUE(ViewSettled());
    ASSERT_TRUE(
        view.Script("document.addEventListener('beforeinput', function(){"
                    "var t=Date.now(); while (Date.now()-t<1500){}}), 'ok'"));
    sim.Text("Qj");
    const int last =
        static_cast<int>(webview::WebViewSurface::TopBlocks(*form->FileDoc()).size()) - 1;
    const std::string typed = "Paragraph 19 of the long book, a line of it and a little more.Qj";
    EXPECT_TRUE(
        Pump([&] { return ModelBlockText(form, last).find(typed) != std::string::npos; }, 15000))
        << ModelBlockText(form, last);
    ASSERT_TRUE(ViewSettled());
    EXPECT_EQ(static_cast<int>(webview::WebViewSurface::TopBlocks(*form->FileDoc()).size()) - 1,
              last);
    EXPECT_NE(ViewText().find(typed), std::string::npos) << ViewText();
}

// The moments at which the status bar was painted, from a start, and whether
// it said then that keys are not taken.
class BusyTextPaints {
  public:
    BusyTextPaints(mainwin::Form1* form, OutsideTypist::Clock::time_point start)
        : form_(form), start_(start) {
        form_->GetStatusBar()->Bind(wxEVT_PAINT, &BusyTextPaints::OnPaint, this);
    }
    ~BusyTextPaints() {
        form_->GetStatusBar()->Unbind(wxEVT_PAINT, &BusyTextPaints::OnPaint, this);
    }
    BusyTextPaints(const BusyTextPaints&) = delete;
    BusyTextPaints& operator=(const BusyTextPaints&) = delete;
    // Whether the text stood on the screen at a moment; nullopt within a few
    // milliseconds of a paint that changed it, which a key may have met either way.
    std::optional<bool> ShownAt(std::chrono::milliseconds at) const {
        bool shown = false;
        for (const auto& [when, busy] : paints_) {
            if (busy != shown && std::chrono::abs(when - at) <= std::chrono::milliseconds(25))
                return std::nullopt;
            if (when > at) break;
            shown = busy;
        }
        return shown;
    }
    bool EverShown() const {
        return std::any_of(paints_.begin(), paints_.end(), [](const auto& p) { return p.second; });
    }

  private:
    void OnPaint(wxPaintEvent& e) {
        paints_.push_back(
            {std::chrono::duration_cast<std::chrono::milliseconds>(OutsideTypist::Clock::now() -
                                                                   start_),
             form_->StatusPanelText("msg") == mainwin::Msg(mainwin::MsgId::LayingOutBook)});
        e.Skip();
    }
    mainwin::Form1* form_;
    OutsideTypist::Clock::time_point start_;
    std::vector<std::pair<std::chrono::milliseconds, bool>> paints_;
};

// Whether `got` is the letters that must land, in order, with any of those
// that may.
bool LandedAsTyped(const std::vector<std::pair<char, int>>& letters, const std::string& got) {
    std::function<bool(size_t, size_t)> match = [&](size_t i, size_t p) {
        if (i == letters.size()) return p == got.size();
        const auto [c, rule] = letters[i];
        const bool takes = p < got.size() && got[p] == c;
        if (rule == 1) return takes && match(i + 1, p + 1);
        if (rule == 0) return match(i + 1, p);
        return (takes && match(i + 1, p + 1)) || match(i + 1, p);
    };
    return match(0, 0);
}

// A text without its blanks.
std::string Letters(std::string text) {
    text = core::ReplaceText(text, "\xC2\xA0", "");
    std::erase(text, ' ');
    return text;
}

std::string Described(const std::vector<std::pair<char, int>>& letters) {
    std::string d = "typed ";
    for (const auto& [c, rule] : letters)
        d += std::string(1, c) + (rule == 1 ? "+" : rule == 0 ? "-" : "?");
    return d + " (+ must land, - was typed while the busy text showed, ? either)";
}

// A person at a book of 20 MB: Ctrl+End from its top, and a word typed at
// 40 ms a letter 0.3, 1, 3 and 10 s after the key, by a typist outside the
// program. Every letter typed while the window said that keys are not taken
// is refused, every other letter lands, in its order, at the book's end.
// (About a minute on a machine of many cores: the book takes 15 s to open,
// and each round two jumps and its wait.)
TEST_F(LayingOutStart, WordsTypedAfterALongJumpLandOrAreRefusedAsTheWindowSays) {
    if (!OutsideTypist::Works()) GTEST_SKIP() << "no XTest";
    const std::string novel =
        mainwin::testing::RepeatedBook(std::string(FC_CORPUS_DIR) + "/marianela.txt", 20u << 20);
    ASSERT_FALSE(novel.empty()) << "no corpus";
    Start({Book("novela.txt", novel)});
    ASSERT_TRUE(Ready());
    webview::WebViewSurface& view = form->BookView();
    ASSERT_TRUE(Pump([&] { return !view.Partial(); }, 180000));
    wxUIActionSimulator sim;
    PointAtView(form, sim);
    ASSERT_TRUE(ViewSettled());
    const int last =
        static_cast<int>(webview::WebViewSurface::TopBlocks(*form->FileDoc()).size()) - 1;
    const std::string word = "zqadxcgdia";
    using ms = std::chrono::milliseconds;
    for (const int after : {300, 1000, 3000, 10000}) {
        SCOPED_TRACE("typed " + std::to_string(after) + " ms after Ctrl+End");
        sim.Char(WXK_HOME, wxMOD_CONTROL);
        Drain();
        ASSERT_TRUE(Pump([&] { return !view.LayingOut(); }, 60000));
        ASSERT_TRUE(ViewSettled());
        const std::string before = ModelBlockText(form, last);
        ASSERT_LT(before.size(), 200u) << "the book ends in a long paragraph";

        std::vector<OutsideTypist::Key> keys{{0xff57, true, ms(0)}};
        for (const auto& k : OutsideTypist::Letters(word, ms(after), ms(40))) keys.push_back(k);
        OutsideTypist typist(keys);
        BusyTextPaints paints(form, typist.Start());
        Pump([&] { return OutsideTypist::Clock::now() - typist.Start() > ms(after + 1000); },
             after + 60000);
        const std::vector<OutsideTypist::Key>& sent = typist.Finish();
        ASSERT_TRUE(Pump([&] { return !view.LayingOut(); }, 60000));
        ASSERT_TRUE(ViewSettled());

        // Each letter: whether it must land (1), must not (0) or may (-1).
        std::vector<std::pair<char, int>> letters;
        for (size_t i = 1; i < sent.size(); ++i) {
            const std::optional<bool> shown = paints.ShownAt(sent[i].Sent);
            letters.push_back({static_cast<char>(sent[i].Name), shown ? (*shown ? 0 : 1) : -1});
        }
        // The engine may turn the blanks before the caret into others.
        const std::string kept = Letters(before);
        auto landed = [&] {
            const std::string book = Letters(ModelBlockText(form, last));
            return book.starts_with(kept) ? book.substr(kept.size()) : "";
        };
        // Each letter costs the engine a layout of the book, on a loaded
        // machine more than a second: the wait ends once the letters are in
        // as typed, and runs out only when one is lost.
        Pump([&] { return LandedAsTyped(letters, landed()); }, 60000);
        ASSERT_TRUE(ViewSettled());
        ASSERT_EQ(static_cast<int>(webview::WebViewSurface::TopBlocks(*form->FileDoc()).size()) - 1,
                  last)
            << "letters landed outside the last paragraph: " << Described(letters);
        const std::string book = Letters(ModelBlockText(form, last));
        ASSERT_EQ(book.substr(0, kept.size()), kept);
        const std::string got = book.substr(kept.size());
        EXPECT_TRUE(LandedAsTyped(letters, got))
            << "landed \"" << got << "\"; " << Described(letters);
        if (after <= 300) {
            EXPECT_TRUE(paints.EverShown()) << "no busy text after the jump";
        }
    }
}

}  // namespace
