// The print choices (texts, sentences, margins, font) and where they are kept.
#include "editor/app/print_selection.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editor/app/app_settings.h"

namespace tav::app {
namespace {

// Turns the state of the print dialog into one PrintChoices and keeps margins and font in the
// profile settings between uses. The constructor loads the stored values and sets the starting
// radios; clicks and left number fields then change the members, and Accept stores, checks and
// converts them. The radios live in one array of flags indexed by control id, and the content kind
// is worked out from those flags on demand. The free functions hold no state and do the parsing,
// limits and unit conversion.
constexpr const char* kPrintSection = "PRINT";
constexpr int kFirstRadio = kPsSourceOnly;  // 1077
constexpr int kLastRadio = kPsDirectionEdit;  // 1084

// Guards each index into checked_, whose eight places stand for 1077 to 1084.
bool IsRadio(int id) { return id >= kFirstRadio && id <= kLastRadio; }

// a × b / c rounded to the nearest, as the printer conversions want it.
int MulDiv(long long a, long long b, long long c) {
  // Kept in 64 bits so that the product is not cut to int before the division.
  const long long product = a * b;
  // Division truncates toward zero, so half the divisor is added with the product's sign first: 5
  // / 2 gives 3 and -5 / 2 gives -3. The divisor must be positive.
  return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

}  // namespace

std::string FormatPrintFont(const PrintFont& f) {
  char numbers[160];
  // The numbers end with a comma and the name is appended afterwards, so a long face name cannot
  // be cut by the buffer.
  std::snprintf(numbers, sizeof numbers, "%d,%d,%d,%d,%d,%u,%u,%u,%u,%u,", f.height, f.width,
                f.escapement, f.orientation, f.weight, f.charSet, f.outPrecision, f.clipPrecision,
                f.quality, f.pitchAndFamily);
  return numbers + f.faceName;
}

std::optional<PrintFont> ParsePrintFont(std::string_view value, std::string_view faceName) {
  if (value.empty() || faceName.empty()) return std::nullopt;
  std::vector<long long> numbers;
  std::size_t at = 0;
  // Each of the ten numbers must be followed by a comma; a value that runs out earlier gives no
  // font.
  while (numbers.size() < 10) {
    const std::size_t comma = value.find(',', at);
    if (comma == std::string_view::npos) return std::nullopt;
    // strtoll needs a terminated string, which a view into the value does not provide.
    const std::string field(value.substr(at, comma - at));
    char* end = nullptr;
    const long long n = std::strtoll(field.c_str(), &end, 10);
    // An empty field needs its own test, because strtoll stops at once on the terminator and would
    // look successful. A field such as "12a" stops at the "a" and is refused.
    if (field.empty() || *end != '\0') return std::nullopt;
    numbers.push_back(n);
    at = comma + 1;
  }
  // The eleventh field, the face name, must be there.
  if (at >= value.size()) return std::nullopt;
  PrintFont f;
  f.height = static_cast<int>(numbers[0]);
  f.width = static_cast<int>(numbers[1]);
  f.escapement = static_cast<int>(numbers[2]);
  f.orientation = static_cast<int>(numbers[3]);
  f.weight = static_cast<int>(numbers[4]);
  f.charSet = static_cast<unsigned>(numbers[5]);
  f.outPrecision = static_cast<unsigned>(numbers[6]);
  f.clipPrecision = static_cast<unsigned>(numbers[7]);
  f.quality = static_cast<unsigned>(numbers[8]);
  f.pitchAndFamily = static_cast<unsigned>(numbers[9]);
  // A LOGFONT's face name holds 31 bytes.
  f.faceName = std::string(faceName.substr(0, 31));
  return f;
}

PrintFont LimitFontHeight(PrintFont font) {
  // The size is compared without its sign, but the replacement is negative: 200 and -200 both
  // become -144, while 144 stays as it is.
  if (std::abs(font.height) > kMaxPrintFontHeight) font.height = -kMaxPrintFontHeight;
  return font;
}

int RefusedMarginField(const PrintMargins& m, const PrinterMetrics& p) {
  // For a width of 190 mm the limit is 190 * 7 / 10 = 133, so a sum of 132 passes and 133 is
  // refused. This pair is tested first and decides the field when both pairs are too wide.
  if (m.left + m.right >= static_cast<unsigned>(p.widthMm * 7 / 10)) return kPsLeftMargin;
  if (m.top + m.bottom >= static_cast<unsigned>(p.heightMm * 7 / 10)) return kPsTopMargin;
  return 0;
}

MarginRect MarginsInDeviceUnits(const PrintMargins& m, const PrinterMetrics& p) {
  // An inch is 254 tenths of a millimetre, hence the factor 10: 10 mm at 300 dots per inch is
  // 30000 / 254, rounded to 118.
  return {MulDiv(m.left, p.dpiX * 10, 254), MulDiv(m.top, p.dpiY * 10, 254),
          MulDiv(m.right, p.dpiX * 10, 254), MulDiv(m.bottom, p.dpiY * 10, 254)};
}

PrintMargins LoadPrintMargins() {
  PrintMargins m;
  m.top = static_cast<unsigned>(AppSettings::GetProfileInt(kPrintSection, "MARGIN_TOP", 10));
  m.bottom = static_cast<unsigned>(AppSettings::GetProfileInt(kPrintSection, "MARGIN_BOTTOM", 10));
  m.left = static_cast<unsigned>(AppSettings::GetProfileInt(kPrintSection, "MARGIN_LEFT", 10));
  m.right = static_cast<unsigned>(AppSettings::GetProfileInt(kPrintSection, "MARGIN_RIGHT", 10));
  return m;
}

std::optional<PrintFont> LoadPrintFont() {
  const std::string value = AppSettings::GetProfileString(kPrintSection, "JFONT", "");
  if (value.empty()) return std::nullopt;
  return ParsePrintFont(value, AppSettings::GetProfileString(kPrintSection, "JFONTNAME", ""));
}

void SavePrintChoices(const PrintMargins& m, const PrintFont& font) {
  AppSettings::WriteUserInt(kPrintSection, "MARGIN_TOP", static_cast<int>(m.top));
  AppSettings::WriteUserInt(kPrintSection, "MARGIN_BOTTOM", static_cast<int>(m.bottom));
  AppSettings::WriteUserInt(kPrintSection, "MARGIN_LEFT", static_cast<int>(m.left));
  AppSettings::WriteUserInt(kPrintSection, "MARGIN_RIGHT", static_cast<int>(m.right));
  const std::string value = FormatPrintFont(font);
  // Both keys get the same value, though LoadPrintFont reads only the J pair.
  for (const char* key : {"KFONT", "JFONT"}) AppSettings::WriteUserString(kPrintSection, key, value);
  for (const char* key : {"KFONTNAME", "JFONTNAME"})
    AppSettings::WriteUserString(kPrintSection, key, font.faceName);
}

PrintSelection::PrintSelection(int mode, unsigned sentenceCount, unsigned first, unsigned last,
                               const PrintFont& defaultFont)
    : mode_(mode), count_(sentenceCount), first_(first), last_(last) {
  margins_ = LoadPrintMargins();
  // The default serves both when nothing is stored and when the stored value does not parse.
  font_ = LoadPrintFont().value_or(defaultFont);
  Set(kPsParallel, true);
  // The three-way mode needs a direction beside the parallel choice. The starting content kind is
  // thus 13 in mode 0, 15 in mode 1 and 2 in mode 2.
  if (mode_ == 0) Set(kPsDirectionJkj, true);
}

bool PrintSelection::Shown(int control) const {
  switch (control) {
    case kPsJapaneseOnly:
    case kPsDirectionJk:
    case kPsDirectionKj:
    case kPsDirectionJkj:
      return mode_ == 0;
    case kPsDirectionEdit:
      return false;
    default:
      return true;
  }
}

std::string PrintSelection::TranslationOnlyText() const {
  return mode_ == 0 ? "韓訳文のみ(&D)" : "訳文のみ(&D)";
}

void PrintSelection::Set(int radio, bool on) {
  if (IsRadio(radio)) checked_[radio - kFirstRadio] = on;
}

bool PrintSelection::Checked(int radio) const { return IsRadio(radio) && checked_[radio - kFirstRadio]; }

void PrintSelection::Click(int radio) {
  if (!IsRadio(radio) || radio == kPsDirectionEdit) return;
  const bool threeWay = mode_ == 0;
  // A radio checks itself and clears the others of its group: 1077-1079, 1080 alone, 1081-1084.
  const auto checkInGroup = [this](int id, int from, int to) {
    for (int r = from; r <= to; ++r) Set(r, r == id);
  };
  switch (radio) {
    case kPsDirectionJk:
    case kPsDirectionKj:
    case kPsDirectionJkj:
      if (!threeWay) return;  // hidden in the other modes
      // A direction only has meaning for parallel texts, so choosing one also checks parallel and
      // clears the single-text radios.
      checkInGroup(radio, kPsDirectionJk, kPsDirectionEdit);
      Set(kPsParallel, true);
      for (int r = kPsSourceOnly; r <= kPsJapaneseOnly; ++r) Set(r, false);
      break;
    case kPsParallel:
      Set(kPsParallel, true);
      Set(kPsSourceOnly, false);
      Set(kPsTranslationOnly, false);
      if (threeWay) {
        Set(kPsJapaneseOnly, false);
        // Clicking parallel puts the direction back to all three texts, even if another one was
        // checked.
        checkInGroup(kPsDirectionJkj, kPsDirectionJk, kPsDirectionEdit);
      }
      break;
    case kPsJapaneseOnly:
      if (!threeWay) return;
      [[fallthrough]];
    case kPsSourceOnly:
    case kPsTranslationOnly:
      checkInGroup(radio, kPsSourceOnly, kPsJapaneseOnly);
      // A single text excludes parallel printing and, in the three-way mode, the directions that
      // belong to it.
      Set(kPsParallel, false);
      if (threeWay)
        for (int r = kPsDirectionJk; r <= kPsDirectionJkj; ++r) Set(r, false);
      break;
  }
}

int PrintSelection::DirectionChoice() const {
  for (int r = kPsDirectionJk; r <= kPsDirectionEdit; ++r)
    if (Checked(r)) return r - kPsDirectionJk;
  return -1;
}

int PrintSelection::ContentKind() const {
  // The kind names the text, not its role: Korean is 1 as the source in mode 1 and as the
  // translation in the other modes.
  if (Checked(kPsSourceOnly)) return mode_ == 1 ? 1 : 0;
  if (Checked(kPsParallel)) {
    if (mode_ == 0) {
      const int direction = DirectionChoice();
      // Direction 0 gives 2 and direction 1 gives 15; anything else, including -1 for none, gives
      // 13.
      return direction == 0 ? 2 : direction == 1 ? 15 : 13;
    }
    return mode_ == 2 ? 2 : 15;
  }
  if (Checked(kPsTranslationOnly)) return mode_ == 1 ? 12 : 1;
  if (Checked(kPsJapaneseOnly)) return 12;
  return 2;
}

unsigned PrintSelection::LeaveFirst(unsigned typed) {
  unsigned n = typed > count_ ? count_ : typed == 0 ? 1 : typed;
  // Applied after the document's limits. With 10 sentences and a last of 7, typing 12 gives 10 and
  // then 7; typing 0 gives 1.
  if (n > last_) n = last_;
  first_ = n;
  return n;
}

unsigned PrintSelection::LeaveLast(unsigned typed) {
  unsigned n = typed > count_ ? count_ : typed == 0 ? 1 : typed;
  // The field being left yields, not the other one: with a first of 4, typing 2 gives 4.
  if (n < first_) n = first_;
  last_ = n;
  return n;
}

int PrintSelection::Accept(const PrinterMetrics& printer, PrintChoices* choices) {
  // Comes before the margin check, so refused margins are stored as well and are loaded by the
  // next dialog.
  SavePrintChoices(margins_, font_);
  // On refusal the caller's choices stay untouched and the result is the id of the field to focus.
  if (const int refused = RefusedMarginField(margins_, printer); refused != 0) return refused;
  choices->content = ContentKind();
  choices->rangeChoice = rangeChoice_;
  choices->first = first_;
  choices->last = last_;
  choices->margins = margins_;
  choices->font = font_;
  choices->marginRect = MarginsInDeviceUnits(margins_, printer);
  return 0;
}

}  // namespace tav::app
