// The choices asked before every print and print preview: what to print (the source text, the
// translation, or the texts side by side), which sentences, the margins in millimetres and the
// print font. This is the print selection dialog's state and rules without the toolkit: its
// radio buttons keep exactly one content choice, the sentence numbers stay inside the
// document, and margins that leave too little of the paper are refused. The margins and the
// font are kept in the registry section "PRINT".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav::app {

// Controls of the dialog.
enum PrintSelectControl : int {
  kPsTopSpin = 1050,
  kPsTopMargin = 1051,
  kPsLeftMargin = 1052,
  kPsLeftSpin = 1053,
  kPsRightMargin = 1056,
  kPsRightSpin = 1057,
  kPsFont = 1058,
  kPsBottomMargin = 1059,
  kPsBottomSpin = 1060,
  kPsPrinterName = 1061,
  kPsPrinterSetup = 1062,
  kPsPaperSize = 1063,
  kPsSourceOnly = 1077,
  kPsTranslationOnly = 1078,
  kPsJapaneseOnly = 1079,  // shown in the three-way mode only
  kPsParallel = 1080,
  kPsDirectionJk = 1081,   // the three directions: three-way mode only
  kPsDirectionKj = 1082,
  kPsDirectionJkj = 1083,
  kPsDirectionEdit = 1084,  // never selectable
  kPsAllSentences = 1085,
  kPsSentenceRange = 1088,
  kPsFirstSentence = 1092,
  kPsLastSentence = 1096,
};

// Messages of the dialog.
constexpr int kMsgMarginsTooWide = 40702;

// The print font as the registry keeps it (a LOGFONT's fields; italic, underline and
// strike-out are not kept). A negative height is the character height, in screen pixels.
struct PrintFont {
  int height = -16, width = 0, escapement = 0, orientation = 0, weight = 400;
  unsigned charSet = 128, outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  std::string faceName;
  bool operator==(const PrintFont&) const = default;
};

// "%d,%d,%d,%d,%d,%u,%u,%u,%u,%u,%s" of the fields and the face name.
std::string FormatPrintFont(const PrintFont& font);
// The font of a registry "JFONT" value and its "JFONTNAME": none unless the value holds all
// eleven fields (a face name after the tenth comma) and the name is not empty; the face name
// comes from the name value.
std::optional<PrintFont> ParsePrintFont(std::string_view value, std::string_view faceName);
// A chosen font higher than 144 is given the height -144.
constexpr int kMaxPrintFontHeight = 144;
PrintFont LimitFontHeight(PrintFont font);

struct PrintMargins {  // millimetres
  unsigned top = 10, bottom = 10, left = 10, right = 10;
  bool operator==(const PrintMargins&) const = default;
};

// The printer as the dialog sees it; without a printer 300 dots per inch and 190 × 290 mm.
struct PrinterMetrics {
  int dpiX = 300, dpiY = 300;
  int widthMm = 190, heightMm = 290;
};

struct MarginRect {  // printer device units
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const MarginRect&) const = default;
};

// The margins' field that refuses them: the left one when left and right take seven tenths of
// the width or more, else the top one when top and bottom take seven tenths of the height or
// more; 0 when they are accepted.
int RefusedMarginField(const PrintMargins& margins, const PrinterMetrics& printer);
// The margins in device units of the printer.
MarginRect MarginsInDeviceUnits(const PrintMargins& margins, const PrinterMetrics& printer);

// The section "PRINT": MARGIN_TOP, MARGIN_BOTTOM, MARGIN_LEFT, MARGIN_RIGHT (default 10), and
// the font as KFONT/KFONTNAME and JFONT/JFONTNAME (the J pair is read).
PrintMargins LoadPrintMargins();
std::optional<PrintFont> LoadPrintFont();
void SavePrintChoices(const PrintMargins& margins, const PrintFont& font);

// What the dialog hands back on OK.
struct PrintChoices {
  int content = 2;  // the print content kind
  int rangeChoice = 0;
  unsigned first = 1, last = 1;
  PrintMargins margins;
  PrintFont font;
  MarginRect marginRect;
};

class PrintSelection {
 public:
  // `mode`: 0 the three-way mode, 1 Korean to Japanese, 2 Japanese to Korean. The radio
  // buttons start as the dialog shows them: the texts side by side (in the three-way mode
  // with all three texts), the numbered range with the caller's numbers, the margins and
  // font of the registry (`defaultFont` when it holds none).
  PrintSelection(int mode, unsigned sentenceCount, unsigned first, unsigned last,
                 const PrintFont& defaultFont);

  int Mode() const { return mode_; }
  unsigned SentenceCount() const { return count_; }
  // Whether a control is shown in this mode, and the text of the translation-only choice.
  bool Shown(int control) const;
  std::string TranslationOnlyText() const;

  // A click on one of the content radios 1077 to 1084.
  void Click(int radio);
  bool Checked(int radio) const;
  // The content kind of the checked radios (0, 1, 12, 2, 15 or 13).
  int ContentKind() const;

  // The range choice: 0 all sentences, 1 the numbered range (chosen as soon as a number is
  // edited).
  int RangeChoice() const { return rangeChoice_; }
  void SetRangeChoice(int choice) { rangeChoice_ = choice; }
  unsigned First() const { return first_; }
  unsigned Last() const { return last_; }
  // A number edited: the range is chosen.
  void NumberEdited() { rangeChoice_ = 1; }
  // A number field left: the number it holds kept within 1 and the sentence count, the first
  // no higher than the last, the last no lower than the first; returns what the field shows.
  unsigned LeaveFirst(unsigned typed);
  unsigned LeaveLast(unsigned typed);
  void SetFirst(unsigned first) { first_ = first; }
  void SetLast(unsigned last) { last_ = last; }

  PrintMargins& Margins() { return margins_; }
  const PrintFont& Font() const { return font_; }
  // The font dialog's choice (its height limited).
  void FontChosen(const PrintFont& font) { font_ = LimitFontHeight(font); }

  // OK: the margins and font are written to the registry; then, unless the margins are
  // refused (the field to focus is returned, and message 40702 is due), the choices are made.
  // Returns 0 when accepted.
  int Accept(const PrinterMetrics& printer, PrintChoices* choices);

 private:
  void Set(int radio, bool on);
  int DirectionChoice() const;

  int mode_;
  unsigned count_;
  bool checked_[8] = {};  // 1077 to 1084
  int rangeChoice_ = 1;
  unsigned first_, last_;
  PrintMargins margins_;
  PrintFont font_;
};

}  // namespace tav::app
