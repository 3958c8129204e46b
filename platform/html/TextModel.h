#pragma once
// The one character model of the layer: what text ranges count, move over,
// return as `text` and search with findText, and what innerText agrees with.
//
// - Text: blanks (space, tab, CR, LF) collapse as they are laid out: a run of
//   them is one blank, none at the start of a line or before a line end.
//   A no-break space is a character of its own.
// - A block boundary with text on both sides, and every BR, is a line end:
//   the two characters CR LF, each counted by character moves, so that moving
//   over a range counts exactly the length of its text.
// - A picture (and any other replaced element) is one character, a blank in
//   `text`.
// - A word is a run of letters and digits, or a run of other marks, together
//   with the blanks after it; a line end is a word of its own. A sentence
//   ends after ".", "!" or "?" and the blanks after them, and at a line end.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/html/ChildStates.h"
#include "platform/html/Dom.h"
#include "platform/html/GapBuffer.h"

namespace html {

// A run as read from the model: a stretch of characters from one source.
struct TextRun {
    enum Kind : uint8_t { Text, Break, Object };
    Node* node;     // text node; BR or block element; replaced element
    int start;      // first model index
    int count;      // model characters
    int byteStart;  // Text: the first byte of the node the run covers
    Kind kind;
    // Text laid out as written (PRE and its kin): its blanks do not collapse.
    bool pre;
};

// A run as kept: a big book's model has one for every stretch of text, so it
// holds only what cannot be read elsewhere. Its count follows from the next
// run's start, and the bytes it covers from its count.
struct StoredRun {
    Node* node;
    int start;
    // 2^29 bytes: no text node of a book comes near it.
    uint32_t byteStart : 29;
    uint32_t kind : 2;
    uint32_t pre : 1;
};
static_assert(sizeof(StoredRun) == 16);

class TextModel;

// The model's characters, read from the text of the tree through the runs
// rather than kept as a copy: the runs say which bytes of which text node
// give each character. The runs read last are kept decoded, so that reading
// on from a character, forward or back, costs one character.
class ModelChars {
  public:
    explicit ModelChars(const TextModel& model) : model_(model) {}
    size_t size() const;
    bool empty() const { return size() == 0; }
    char32_t operator[](size_t i) const;
    operator std::u32string() const;
    friend bool operator==(const ModelChars& a, const std::u32string& b);
    // Forgets the decoded runs (the model changed).
    void Forget();
    // The `gone` characters from index `at`, all of one run, gave way to
    // `came`: the run holding them is mended, those after it move.
    void Replaced(int at, int gone, const std::u32string& came);

  private:
    struct Decoded {
        int start = 0;
        std::u32string chars;
    };
    const Decoded& Holding(int i) const;
    const TextModel& model_;
    mutable Decoded recent_[2];
    mutable int next_ = 0;
};

// A point of the tree: before child `offset` of an element, or at byte
// `offset` of a text node.
struct DomPoint {
    Node* node = nullptr;
    size_t offset = 0;
};

// The builder's state between two children of the body: what a partial
// rebuild starts from and where it may stop. One is kept for every child of
// the body, so it holds what cannot be found again: a pending line end and a
// pending blank never wait together, and a blank's bytes end where its
// stretch of blanks does.
struct BoundaryState {
    // The pending line end (`breakPending`) or blank (its text node, the blank
    // at byte `spaceByte`); null when nothing waits.
    Node* pending = nullptr;
    int spaceByte = 0;
    int len = 0;
    // How far the child's figures (and these) have moved since they were
    // written (added when read, see TextModel::First). While `lag` is set,
    // the model's pending move is added too: a move of everything after an
    // edit is recorded once and handed to each child only when an edit
    // passes it.
    int shift = 0, runShift = 0;
    // Runs of 16 bytes: 2^27 of them would be gigabytes.
    int runs : 28 = 0;
    bool breakPending : 1 = false;
    bool lag : 1 = false;
    bool lineStart : 1 = true;
    bool bodyWaiting : 1 = true;
    Node* PendingBreak() const { return breakPending ? pending : nullptr; }
    Node* PendingSpace() const { return breakPending ? nullptr : pending; }
    bool Same(const BoundaryState& o) const {
        return lineStart == o.lineStart && pending == o.pending && breakPending == o.breakPending &&
               spaceByte == o.spaceByte && bodyWaiting == o.bodyWaiting;
    }
};
static_assert(sizeof(BoundaryState) == 32);

// Where the characters of the text runs read last begin: the byte of every
// 64th character, written as far as a question has walked, so that the byte
// of a character and the character of a byte cost a walk of at most 64
// characters once the run is known that far (and the first question a walk
// from the farthest point known).
class RunMarks {
  public:
    int ByteOf(const TextRun& r, int k);
    // The character whose bytes hold `byte` (the run's count past its bytes).
    int CharAt(const TextRun& r, int byte);
    // Forgets every run (the model changed).
    void Forget();
    // Bytes from `at` of run r's text changed, and the text was `oldSize`
    // bytes long: r's marks before the change hold (the others of the text
    // are forgotten).
    void Edited(const TextRun& r, int at, size_t oldSize);

  private:
    static constexpr int Step = 64;
    struct Marks {
        const Node* node = nullptr;
        const char* data = nullptr;
        size_t size = 0;
        int byteStart = -1;
        bool pre = false;
        std::vector<int> bytes;  // bytes[j]: the byte of character j * Step
        bool whole = false;      // the marks reach the end of the text
    };
    Marks& For(const TextRun& r);
    // Writes marks on until character k is covered or the text ends.
    static void MarkTo(Marks& m, std::string_view s, int k);
    // Writes marks on until one lies past `byte` or the text ends.
    static void MarkPast(Marks& m, std::string_view s, int byte);
    Marks held_[4];
    int next_ = 0;
};

class TextModel {
  public:
    explicit TextModel(const Document& doc);
    ~TextModel();
    // Brings the model up to date after changes inside or around the given
    // children of the body (only the changed stretch is rebuilt); false when
    // a whole rebuild is needed.
    bool Update(const std::vector<Node*>& dirty);
    // Brings the model up to date after `gone` bytes from byte `at` of a
    // text node gave way to the `came` bytes there now, at a cost of what
    // changed: when both are whole letters without a blank, the characters
    // around them read as before, and only the run holding them, the indexes
    // after them and the characters read last change. False when the change
    // is not such a one (Update then takes it).
    bool UpdateText(Node* text, size_t at, std::string_view gone, size_t came);
    int Length() const { return length_; }
    const ModelChars& Chars() const { return chars_; }
    int RunCount() const { return static_cast<int>(runs_.size()); }
    // Run k with its start as it is now.
    TextRun Run(int k) const;
    // Start of run k as it is now.
    int StartOf(int k) const;
    // Run holding model index i (i < Length()), or -1.
    int RunAt(int i) const;
    // Byte offset in the run's text node of its k-th character (past the
    // run's bytes when k is its count).
    int ByteOfChar(const TextRun& r, int k) const;
    // The characters of a run, appended.
    static void AppendRunChars(const TextRun& r, std::u32string& out);
    // Model index of a byte offset of a text node (forward: the first
    // character at or after it).
    int IndexOfTextPoint(const Node* text, size_t byteOffset) const;
    // Tree point of a model index. `forward`: the point before the next
    // character (a range start); otherwise after the previous one (a range end).
    DomPoint PointAt(int index, bool forward) const;
    // Model index of a tree point.
    int IndexOfPoint(const DomPoint& p, bool forward) const;
    // A node's first and end model index.
    int First(const Node* n) const { return n->modelFirst + ShiftOf(TopOf(n)); }
    int End(const Node* n) const { return n->modelEnd + ShiftOf(TopOf(n)); }
    // Encoded text between two indexes.
    std::string TextBetween(int a, int b, bool keepLetters = false) const;

  private:
    // The child of the body that holds n (null outside the body).
    const Node* TopOf(const Node* n) const;
    int ShiftOf(const Node* top) const;
    int RunShiftOf(const Node* top) const;
    // A child's recorded state with the moves since it was written.
    BoundaryState StateOf(const Node* top, const BoundaryState& recorded) const;
    // Children before `a` take the pending move; those from `j` on that have
    // not yet had it start to lag (the rebuilt ones between are fresh).
    void SettleLag(const Element::ChildList& kids, int a, int j);
    // Whether a change inside a text of `top` leaves the builder's states as
    // they are: `top` has one, and no blank of the text waits at the start
    // of the next child.
    bool StatesHoldOver(const Node* top, const Node* text) const;
    // The text run of `text` holding its byte `at` (of a letter): the text's
    // last one that starts at or before it; -1 if none.
    int TextRunAt(const Node* text, int at) const;
    // Run k (of a text of `top`) now holds `delta` characters and `bytes`
    // bytes more: the runs, the states and the indexes after it move.
    void MoveAfterRun(Node* top, int k, int delta, int bytes);
    // Run k and the text node's runs after it, the latter moved by `delta`
    // characters and `bytes` bytes, as they are kept.
    std::vector<StoredRun> RunsOfTextFrom(int k, int delta, int bytes) const;
    // Every index in `top` after the text `edited` (and the ends of the
    // nodes holding it) moves by `delta`.
    static void MoveIndexesAfter(Node* top, const Node* edited, int delta);
    const Document& doc_;
    const Element* body_;
    uint64_t writer_ = 0;  // this model's mark in Document::ModelWriter
    int length_ = 0;
    ModelChars chars_{*this};
    mutable RunMarks marks_;
    // After the hole of runs_ (and for the children that lag) every figure
    // is short by the pending move.
    GapBuffer<StoredRun> runs_;
    int pendingLen_ = 0, pendingRuns_ = 0;
    // The builder's state before each child of the body, as written.
    ChildStates<BoundaryState, &Node::modelSlot> states_;
};

bool IsWordChar(char32_t c);
char32_t FoldCase(char32_t c);

}  // namespace html
