#pragma once
// Text crossing the document model: byte strings in the document's code page
// outside, UTF-8 inside. The encoder writes markup text the way the engine
// does: the four references it always uses, and a numeric reference for a
// character that the code page cannot hold (never "?").
#include <string>
#include <string_view>

namespace html {

// Control characters that the books use as markers (1 to 8, 11, 14 to 31 and
// 127, the no-break-space marker) are held in the tree as private-use
// characters, so that the parser keeps them, and written back as themselves.
inline constexpr char32_t KeptControlBase = 0xF700;
inline bool IsKeptControl(unsigned char b) {
    return (b >= 1 && b <= 8) || b == 11 || (b >= 14 && b <= 31) || b == 127;
}

class Codec {
  public:
    explicit Codec(int codePage = 1251);
    int CodePage() const { return codePage_; }
    bool IsUtf8() const { return table_ == nullptr; }

    // Bytes of the code page -> UTF-8 (appended).
    void Decode(std::string_view bytes, std::string& out) const;
    std::string Decode(std::string_view bytes) const {
        std::string s;
        Decode(bytes, s);
        return s;
    }
    // The same, each numeric reference of a letter or sign that the program
    // keeps as a reference read as its character.
    std::string DecodeKept(std::string_view bytes) const;
    // UTF-8 -> bytes of the code page; a character that the code page lacks
    // becomes a numeric reference when `references`, else '?'.
    void Encode(std::string_view utf8, std::string& out, bool references) const;
    std::string Encode(std::string_view utf8, bool references = false) const {
        std::string s;
        Encode(utf8, s, references);
        return s;
    }

    enum class Escape { Text, AttributeQuoted, AttributeBare, Raw };
    // UTF-8 -> markup bytes: &amp; &lt; &gt; &nbsp; (and &quot; in a quoted
    // attribute), LF as CR LF in text, numeric references for what the code
    // page lacks.
    void EncodeMarkup(std::string_view utf8, std::string& out, Escape mode) const;

  private:
    int codePage_;
    const char32_t* table_;         // byte -> code point; null for UTF-8
    const unsigned char* reverse_;  // code point (BMP) -> byte, 0 = none
};

// The code page that a charset name stands for (windows-1251, utf-8, koi8-r,
// ...), or 0 when unknown.
int CodePageFromCharset(std::string_view charset);
// The charset that a meta tag of the page names (either form, within its
// first 64 KB), lower-case; "" when none does. A byte scan: the page is
// ASCII-compatible in every code page the books use.
std::string DeclaredCharset(std::string_view bytes);
// The charset name the engine reports for a code page.
std::string CharsetFromCodePage(int codePage);

}  // namespace html
