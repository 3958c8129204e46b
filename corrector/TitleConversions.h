#pragma once
// Whole-book changes of structure type: every subtitle to a title, every
// title to a subtitle. Each run is taken back by one undo.
namespace html {
class Document;
}

namespace corrector {

void ConvertSubtitlesToTitles(html::Document& doc);
void ConvertTitlesToSubtitles(html::Document& doc);

}  // namespace corrector
