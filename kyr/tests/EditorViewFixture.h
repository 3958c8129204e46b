#pragma once
// A small book's painted view loaded into a document on the headless surface,
// with the window's status bars and pop-up menu recorded.
#include <string>
#include <vector>

#include "kyr/EditorState.h"
#include "kyr/SourceView.h"
#include "kyr/tests/KyrFixture.h"
#include "platform/html/TextRange.h"
#include "platform/winapi/Clipboard.h"

namespace kyrtest {

struct RecordedWindow : kyr::EditorWindow {
    std::string Panel[4];
    std::string Message = "(untouched)";
    std::vector<kyr::PopupItems> Menus;
    void SetStatusPanel(int panel, const std::string& text) override { Panel[panel] = text; }
    void SetMessage(const std::string& text) override { Message = text; }
    std::string Caption;
    void SetCaption(const std::string& text) override { Caption = text; }
    void PopUpEditorMenu(const kyr::PopupItems& items) override { Menus.push_back(items); }
};

inline const char* const SmallBook =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<VuviderBook xmlns=\"http://www.vuviderbook.org/xml/2.0\" "
    "xmlns:l=\"http://www.w3.org/1999/xlink\">\n"
    "<description><title-info><genre>prose</genre><book-title>Tale</book-title>"
    "</title-info></description>\n"
    "<body><section id=\"s1\"><p>first <a l:href=\"#note1\">line</a> here</p>"
    "<p>abc</p><image l:href=\"#cover.jpg\"/><!-- a note --></section>"
    "<section id=\"note1\"><p>the note</p></section></body>\n"
    "<binary content-type=\"image/jpeg\" id=\"cover.jpg\">AAAA</binary>\n"
    "</VuviderBook>\n";

class EditorView : public KyrFixture {
  protected:
    void SetUp() override {
        KyrFixture::SetUp();
        Define();
        kyr::Kyr().Settings.NodeShift = 5;
        kyr::Kyr().Settings.TagHighlighting = 1;
        LoadBook(SmallBook);
    }
    void LoadBook(std::string fb2) {
        ASSERT_TRUE(kyr::ConvertFb2XmlToHtml(fb2, false));
        page = fb2;
        doc.Load(page);
    }
    html::TextRange Found(const std::string& text) {
        html::TextRange r = html::CreateTextRange(&doc);
        EXPECT_TRUE(r.FindText(text)) << text;
        return r;
    }
    // The caret `offset` characters after the start of the first `text`.
    html::TextRange CaretAt(const std::string& text, int offset) {
        html::TextRange r = Found(text);
        r.Collapse(true);
        r.Move("character", offset);
        r.Select();
        return r;
    }
    void SelectFromTo(const std::string& from, const std::string& to) {
        html::TextRange a = Found(from), b = Found(to);
        a.SetEndPoint("EndToEnd", b);
        a.Select();
    }
    std::string Selected() { return html::GetSelection(&doc).CreateRange().Text(); }
    // The index of the DIV whose text holds `text`.
    int NodeOf(const std::string& text) {
        for (int i = 0; i < doc.AllLength(); ++i)
            if (doc.All(i)->NodeName() == "DIV" &&
                doc.All(i)->InnerText().find(text) != std::string::npos)
                return i;
        return -1;
    }

    std::string page;
    html::Document doc;
    RecordedWindow window;
};

// The same with a clipboard of its own.
class EditorViewWithClipboard : public EditorView {
  protected:
    void SetUp() override {
        EditorView::SetUp();
        winapi::SetClipboard(&clipboard);
    }
    void TearDown() override {
        winapi::SetClipboard(nullptr);
        EditorView::TearDown();
    }
    winapi::MemoryClipboard clipboard;
};

}  // namespace kyrtest
