#pragma once
// Whole-book changes of structure type: every subtitle to a title, every
// title to a subtitle, or both to paragraphs. Each run is taken back by one
// undo.
namespace html {
class Document;
}

namespace corrector {

void ConvertSubtitlesToTitles(html::Document& doc);
void ConvertTitlesToSubtitles(html::Document& doc);
void ConvertTitlesAndSubtitlesToParagraphs(html::Document& doc);

}  // namespace corrector
