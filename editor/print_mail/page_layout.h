// The page layout of a printed document: one text running across the page, or the texts of
// each sentence side by side in two or three columns with the sentence numbers in front.
// Double-byte text breaks at any character boundary, runs of single-byte characters wrap at
// word boundaries. Every page carries the title, the page number, the date and time and a
// ruled frame. The layout works behind two small interfaces, one measuring text in the print
// fonts and one giving the document's texts, and produces the drawing of each page as a list
// of items that the toolkit layer draws.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tav::print {

// What is printed (the choices of the print selection dialog).
enum ContentKind : int {
  kPrintSource = 0,          // text kind 0 alone
  kPrintKorean = 1,          // text kind 1 alone
  kPrintTranslation = 12,    // text kind 12 alone
  kPrintSourceKorean = 2,    // kinds 0 and 1 side by side
  kPrintKoreanJapanese = 15, // kinds 1 and 12 side by side
  kPrintAll = 13,            // kinds 0, 1 and 12 side by side
};

// Messages of the layout's failures.
constexpr int kMsgPrinterSetup = 40700;   // no room for text between margins and frame
constexpr int kMsgPrintMemory = 40701;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The print fonts as the printer draws them.
class PrintMeasurer {
 public:
  virtual ~PrintMeasurer() = default;
  // Width of code-page bytes in the print font of a text kind: the Korean print font
  // (code page 949) for kind 1, the Japanese print font (code page 932) otherwise.
  virtual int TextWidth(std::string_view bytes, int kind) = 0;
  // Width of a text in the header font.
  virtual int HeaderTextWidth(std::string_view text) = 0;
  // Metrics of the Japanese print font: character height, external leading, average width.
  virtual int CharHeight() = 0;
  virtual int ExternalLeading() = 0;
  virtual int AverageWidth() = 0;
  // Height of the header font.
  virtual int HeaderHeight() = 0;
};

// The document's texts as printed: the displayed bytes of one text kind of one sentence
// (1-based sentence numbers).
class PrintTextSource {
 public:
  virtual ~PrintTextSource() = default;
  virtual std::string SentenceText(int sentence, int kind) = 0;
  // The paragraph of a text kind that starts at *sentence: the sentences' texts up to the one
  // that ends with a line feed, or up to `last`; *sentence is left on its last sentence.
  virtual std::string ParagraphText(int* sentence, int last, int kind);
};

struct PrintSettings {
  int content = kPrintSourceKorean;
  int first = 1, last = 1;  // sentence range, 1-based, inclusive
  Rect margins;             // left, top, right, bottom widths in printer units
  bool preview = false;
};

// One printed line: the sentence that starts on it (for the one-text kinds the first sentence
// of its paragraph), -1 for a continuation line, 0 for a line that holds nothing; then the
// bytes it shows of the kind-0, kind-1 and kind-12 texts, trailing line-break bytes included.
struct PrintLine {
  int sentence = 0;
  std::array<int, 3> bytes{};
};

// A page: its lines, and where the following page starts: at `nextSentence` when every offset
// is 0, else inside that sentence's texts at the byte offsets.
struct PrintPage {
  int nextSentence = 0;
  std::array<int, 3> offsets{};
  std::vector<PrintLine> lines;
};

// One thing to draw on a page.
struct DrawItem {
  enum Type { kText, kRule } type = kText;
  enum Font { kHeaderFont, kJapaneseFont, kKoreanFont } font = kHeaderFont;
  int x = 0, y = 0;    // text: top left; rule: start
  int x2 = 0, y2 = 0;  // rule: end
  std::string text;    // code-page bytes for the text fonts
  bool operator==(const DrawItem&) const = default;
};

// The slot (0, 1, 2) of a text kind (0, 1, 12) in the per-line byte counts.
int SlotOfKind(int kind);
bool IsParallel(int content);

class PageLayout {
 public:
  PageLayout(PrintMeasurer& measurer, PrintTextSource& source);

  // Lays the range out on a drawing rectangle of the printer (the printable page). Returns 0,
  // or kMsgPrinterSetup when the margins, the frame and the number column leave no room.
  int Prepare(const Rect& drawing, const PrintSettings& settings, std::string title);

  // How many bytes of `text` form the next printed line of a text kind at `width`.
  int FitLine(int kind, std::string_view text, int width) const;

  // The drawing of one page (1-based); `dateTime` is the date and time text of the header.
  std::vector<DrawItem> RenderPage(int page, std::string_view dateTime);

  int PageCount() const { return pageCount_; }
  int LinesPerPage() const { return linesPerPage_; }
  int NumberWidth() const { return numberWidth_; }
  int LineHeight() const { return lineHeight_; }
  const Rect& TextArea() const { return textArea_; }
  const std::vector<PrintPage>& Pages() const { return pages_; }

 private:
  // The end of a line cut at the column's edge (n bytes by the characters' widths) so that the
  // line drawn at once fits, no closing mark begins the next line and no opening bracket ends
  // this one, and the blanks at the break stay on this line.
  std::size_t KeepLineRules(int kind, std::string_view text, std::size_t n, int width) const;
  // The texts of an entry (one sentence, or for the one-text kinds one paragraph) starting at
  // `sentence`; moves `sentence` to the entry's last sentence.
  std::array<std::string, 3> EntryTexts(int* sentence);
  std::array<bool, 3> SlotsPrinted() const;
  void LayoutEntry(const std::array<std::string, 3>& texts, int sentence, int last);
  void StartPage(int sentence, const std::array<int, 3>& offsets, int last);
  std::array<int, 3> ColumnStarts() const;

  PrintMeasurer& measurer_;
  PrintTextSource& source_;
  PrintSettings settings_;
  std::string title_;
  Rect drawing_;
  Rect frame_;  // the drawing rectangle inside the margins
  Rect textArea_;
  int lineHeight_ = 0, averageWidth_ = 0, headerHeight_ = 0;
  int numberWidth_ = 0;
  int linesPerPage_ = 0;
  int pageCount_ = 0;
  int currentPage_ = 0, currentLine_ = 0;
  std::vector<PrintPage> pages_;
};

// The parallel kinds cut a sentence's text to this many bytes (at a character boundary).
constexpr std::size_t kEntryTextCapacity = 1023;

}  // namespace tav::print
