// Laying out a printed document's pages in one, two or three columns.
#include "editor/print_mail/page_layout.h"

#include <algorithm>
#include <cstdio>

#include "editor/document/line_break_rules.h"
#include "platform/codepage.h"

namespace tav::print {
namespace {

constexpr std::array<int, 3> kSlotKinds = {0, 1, 12};
// The Korean text is laid out this much narrower than its column.
constexpr int kKoreanIndent = 12;

bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsSjisTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

int LineBreakLength(std::string_view text, std::size_t i) {
  if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return text[i] == '\n' ? 1 : 0;
}

// True when the byte at `i` starts a double-byte character of a text of `kind`.
bool StartsDoubleByte(std::string_view text, std::size_t i, int kind) {
  if (i + 1 >= text.size()) return false;
  const auto b = static_cast<unsigned char>(text[i]);
  if (IsSjisLead(b) && IsSjisTrail(static_cast<unsigned char>(text[i + 1]))) return true;
  return kind == 1 && plat::IsLeadByte(plat::kCpKorean, b);
}

bool IsLead(unsigned char b, int kind) {
  return IsSjisLead(b) || (kind == 1 && plat::IsLeadByte(plat::kCpKorean, b));
}

// Cuts a text to `capacity` bytes without splitting a double-byte character.
void CutText(std::string* text, std::size_t capacity, int kind) {
  if (text->size() <= capacity) return;
  std::size_t i = 0;
  while (i < capacity) {
    const std::size_t step = StartsDoubleByte(*text, i, kind) ? 2 : 1;
    if (i + step > capacity) break;
    i += step;
  }
  text->resize(i);
}

std::string_view WithoutLineBreak(std::string_view s) {
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  return s;
}

int DecimalDigits(int n) {
  int digits = 1;
  while (n >= 10) n /= 10, ++digits;
  return digits;
}

}  // namespace

std::string PrintTextSource::ParagraphText(int* sentence, int last, int kind) {
  std::string paragraph;
  int s = *sentence;
  for (; s <= last; ++s) {
    const std::string text = SentenceText(s, kind);
    paragraph += text;
    if (!text.empty() && text.back() == '\n') break;
  }
  *sentence = std::min(s, last);
  return paragraph;
}

int SlotOfKind(int kind) { return kind == 0 ? 0 : kind == 1 ? 1 : 2; }

bool IsParallel(int content) {
  return content == kPrintSourceKorean || content == kPrintKoreanJapanese || content == kPrintAll;
}

PageLayout::PageLayout(PrintMeasurer& measurer, PrintTextSource& source)
    : measurer_(measurer), source_(source) {}

std::array<bool, 3> PageLayout::SlotsPrinted() const {
  switch (settings_.content) {
    case kPrintSource: return {true, false, false};
    case kPrintKorean: return {false, true, false};
    case kPrintTranslation: return {false, false, true};
    case kPrintSourceKorean: return {true, true, false};
    case kPrintKoreanJapanese: return {false, true, true};
    default: return {true, true, true};
  }
}

std::array<int, 3> PageLayout::ColumnStarts() const {
  const int w = textArea_.Width(), left = textArea_.left, right = textArea_.right;
  std::array<int, 3> x = {left, left, left};
  switch (settings_.content) {
    case kPrintSourceKorean: x[1] = right - w / 2 + 20; break;
    case kPrintKoreanJapanese: x[2] = right - w / 2 + 20; break;
    case kPrintAll:
      x[1] = right - (w / 3) * 2 + 20;
      x[2] = right - w / 3 + 20;
      break;
    default: break;
  }
  return x;
}

int PageLayout::Prepare(const Rect& drawing, const PrintSettings& settings, std::string title) {
  settings_ = settings;
  title_ = std::move(title);
  drawing_ = drawing;
  pages_.clear();
  pageCount_ = currentPage_ = currentLine_ = 0;
  frame_ = {drawing.left + settings.margins.left, drawing.top + settings.margins.top,
            drawing.right - settings.margins.right, drawing.bottom - settings.margins.bottom};
  lineHeight_ = measurer_.CharHeight() + measurer_.ExternalLeading();
  averageWidth_ = measurer_.AverageWidth();
  headerHeight_ = measurer_.HeaderHeight();

  numberWidth_ = 0;
  if (IsParallel(settings_.content)) {
    int digits = DecimalDigits(std::max(settings_.last, 0)) + 1;
    if (digits < 4) digits = 5;
    numberWidth_ = measurer_.TextWidth(std::string(static_cast<std::size_t>(digits), '9'), 0) +
                   static_cast<int>(static_cast<unsigned>(averageWidth_) / 2);
  }
  const int h = headerHeight_;
  textArea_ = frame_;
  textArea_.top += 2 * h;
  textArea_.bottom -= 2 * h;
  textArea_.left += numberWidth_ + h / 2;
  textArea_.right -= h;
  // A line taller than the whole area would leave no line per page: that is no room either.
  if (textArea_.Width() < 40 || textArea_.Height() < 40 || lineHeight_ <= 0 ||
      textArea_.Height() / lineHeight_ < 1)
    return kMsgPrinterSetup;
  linesPerPage_ = textArea_.Height() / lineHeight_;

  pages_.resize(1);
  pages_[0].lines.assign(static_cast<std::size_t>(linesPerPage_), {});
  for (int sentence = std::max(settings_.first, 1); sentence <= settings_.last;) {
    int position = sentence;
    const auto texts = EntryTexts(&position);
    LayoutEntry(texts, sentence, position);
    sentence = position + 1;
  }
  pageCount_ = currentLine_ > 0 ? currentPage_ + 1 : currentPage_;
  return 0;
}

std::array<std::string, 3> PageLayout::EntryTexts(int* sentence) {
  std::array<std::string, 3> texts;
  const auto printed = SlotsPrinted();
  if (IsParallel(settings_.content)) {
    for (int slot = 0; slot < 3; ++slot) {
      if (!printed[slot]) continue;
      texts[slot] = source_.SentenceText(*sentence, kSlotKinds[slot]);
      CutText(&texts[slot], kEntryTextCapacity, kSlotKinds[slot]);
    }
    return texts;
  }
  // One text: the paragraph, up to the sentence whose text ends with a line feed.
  const int slot = SlotOfKind(settings_.content);
  texts[slot] = source_.ParagraphText(sentence, settings_.last, kSlotKinds[slot]);
  *sentence = std::min(*sentence, settings_.last);
  return texts;
}

void PageLayout::StartPage(int sentence, const std::array<int, 3>& offsets, int last) {
  PrintPage& closing = pages_[static_cast<std::size_t>(currentPage_)];
  closing.offsets = offsets;
  const bool atNext = offsets == std::array<int, 3>{};
  closing.nextSentence = atNext ? last + 1 : sentence;
  ++currentPage_;
  currentLine_ = 0;
  if (pages_.size() < static_cast<std::size_t>(currentPage_) + 1)
    pages_.resize(static_cast<std::size_t>(currentPage_) + 1);
  auto& lines = pages_[static_cast<std::size_t>(currentPage_)].lines;
  if (lines.empty()) lines.assign(static_cast<std::size_t>(linesPerPage_), {});
}

void PageLayout::LayoutEntry(const std::array<std::string, 3>& texts, int sentence, int last) {
  const auto printed = SlotsPrinted();
  int column = textArea_.Width();
  if (settings_.content == kPrintSourceKorean || settings_.content == kPrintKoreanJapanese)
    column /= 2;
  else if (settings_.content == kPrintAll)
    column /= 3;

  std::array<bool, 3> active = printed;
  std::array<std::size_t, 3> done{};
  auto line = [this]() -> PrintLine& {
    return pages_[static_cast<std::size_t>(currentPage_)]
        .lines[static_cast<std::size_t>(currentLine_)];
  };
  line().sentence = sentence;
  while (active[0] || active[1] || active[2]) {
    std::array<int, 3> counts{};
    for (int slot = 0; slot < 3; ++slot) {
      if (!active[slot]) continue;
      const int kind = kSlotKinds[slot];
      const int width = kind == 1 ? column - kKoreanIndent : column;
      const int n = FitLine(kind, std::string_view(texts[slot]).substr(done[slot]), width);
      done[slot] += static_cast<std::size_t>(n);
      if (n == 0) active[slot] = false;
      counts[slot] = n;
    }
    line().bytes = counts;
    ++currentLine_;
    if (currentLine_ >= linesPerPage_) {
      std::array<int, 3> offsets{};
      for (int slot = 0; slot < 3; ++slot)
        if (done[slot] < texts[slot].size()) offsets[slot] = static_cast<int>(done[slot]);
      StartPage(sentence, offsets, last);
      if (offsets == std::array<int, 3>{}) break;
      // The entry goes on at the top of the new page.
      line().sentence = -1;
    } else {
      line().sentence = -1;
    }
  }
  // The last line of the loop holds nothing: the parallel kinds keep it as the gap after the
  // entry; a paragraph is followed by the next one without a gap.
  if (!IsParallel(settings_.content) && currentLine_ > 0) --currentLine_;
}

int PageLayout::FitLine(int kind, std::string_view text, int width) const {
  const std::size_t len = text.size();
  int lineWidth = 0, wordWidth = 0, wordLength = 0;
  bool overflow = false;
  std::size_t i = 0;
  while (i < len) {
    const int lineBreak = LineBreakLength(text, i);
    if (lineBreak > 0) {
      i += static_cast<std::size_t>(lineBreak);
      break;
    }
    if (StartsDoubleByte(text, i, kind)) {
      wordWidth = wordLength = 0;
      const int w = measurer_.TextWidth(text.substr(i, 2), kind);
      const int limit = settings_.preview && kind == 1 ? width - w / 2 : width;
      if (lineWidth + w >= limit) {
        overflow = true;
        break;
      }
      lineWidth += w;
      i += 2;
    } else {
      const int w = measurer_.TextWidth(text.substr(i, 1), kind);
      if (lineWidth + w >= width) {
        overflow = true;
        break;
      }
      lineWidth += w;
      if (text[i] == ' ') {
        wordWidth = wordLength = 0;
      } else {
        wordWidth += w;
        ++wordLength;
      }
      ++i;
    }
  }
  std::size_t n = i;
  // A word cut by the line's edge moves to the next line when it fits there. Only a line that
  // ended at the edge does so: a line ended by its line break keeps its last word.
  if (overflow && wordWidth < width) {
    int run = 0;
    for (std::size_t j = n; j < len; ++j) {
      const auto b = static_cast<unsigned char>(text[j]);
      if (b == ' ' || b == '\r' || b == '\n' || IsLead(b, kind)) break;
      const int w = measurer_.TextWidth(text.substr(j, 1), kind);
      if (run + w >= width) break;
      run += w;
    }
    if (run > 0 && run + wordWidth < width) n -= static_cast<std::size_t>(wordLength);
  }
  // A character wider than the whole column still takes a line of its own: text is never
  // dropped for want of room.
  if (n == 0 && len > 0) n = StartsDoubleByte(text, 0, kind) ? 2 : 1;
  if (overflow) n = KeepLineRules(kind, text, n, width);
  return static_cast<int>(n);
}

std::size_t PageLayout::KeepLineRules(int kind, std::string_view text, std::size_t n, int width) const {
  std::vector<std::size_t> starts;  // the characters of the line
  for (std::size_t i = 0; i < n;) {
    starts.push_back(i);
    i += StartsDoubleByte(text, i, kind) ? 2 : 1;
  }
  auto character = [&](std::size_t at) {
    return at >= text.size() ? std::string_view() : text.substr(at, StartsDoubleByte(text, at, kind) ? 2 : 1);
  };
  // Characters measured one by one can add up to less than the line drawn at once: the line
  // as drawn fits its column too.
  while (starts.size() > 1 && measurer_.TextWidth(text.substr(0, n), kind) >= width) {
    n = starts.back();
    starts.pop_back();
  }
  // Closing marks and small kana do not begin the next line, opening brackets do not end this
  // one: the line ends at the last place where neither happens, keeping a character.
  auto allowed = [&](std::size_t k) {
    return !doc::ProhibitedAtLineStart(character(starts[k]), kind) &&
           !doc::ProhibitedAtLineEnd(character(starts[k - 1]), kind);
  };
  if (n < text.size() &&
      (doc::ProhibitedAtLineStart(character(n), kind) || doc::ProhibitedAtLineEnd(character(starts.back()), kind))) {
    for (std::size_t k = starts.size(); k-- > 1;) {
      if (allowed(k)) {
        n = starts[k];
        break;
      }
    }
  }
  // Nor does a blank begin it: the blanks at the break end this line, where they show nothing.
  while (n < text.size() && text[n] == ' ') ++n;
  return n;
}

std::vector<DrawItem> PageLayout::RenderPage(int page, std::string_view dateTime) {
  std::vector<DrawItem> items;
  if (page < 1 || page > pageCount_) return items;
  const int h = headerHeight_;
  auto text = [&](DrawItem::Font font, int x, int y, std::string s) {
    DrawItem item;
    item.font = font;
    item.x = x;
    item.y = y;
    item.text = std::move(s);
    items.push_back(std::move(item));
  };
  auto rule = [&](int x, int y, int x2, int y2) {
    DrawItem item;
    item.type = DrawItem::kRule;
    item.x = x, item.y = y, item.x2 = x2, item.y2 = y2;
    items.push_back(std::move(item));
  };

  // The frame: title, page number, date and time, rules.
  text(DrawItem::kHeaderFont, frame_.left, frame_.top, title_);
  char pageText[48];
  std::snprintf(pageText, sizeof pageText, "Page: %d/%d", page, pageCount_);
  text(DrawItem::kHeaderFont, frame_.left, frame_.bottom - 2 * h, pageText);
  if (!dateTime.empty()) {
    const int width = measurer_.HeaderTextWidth(dateTime);
    if (width + measurer_.HeaderTextWidth(pageText) <= frame_.Width())
      text(DrawItem::kHeaderFont, frame_.right - width, frame_.bottom - 2 * h,
           std::string(dateTime));
  }
  const int ruleTop = frame_.top + h, ruleBottom = frame_.bottom - 2 * h;
  rule(frame_.left, ruleTop, frame_.right - 2, ruleTop);
  rule(frame_.left, ruleBottom, frame_.right - 2, ruleBottom);
  const int w = textArea_.Width();
  std::vector<int> verticals;
  if (settings_.content == kPrintSourceKorean || settings_.content == kPrintKoreanJapanese)
    verticals = {frame_.left + numberWidth_, textArea_.left + w / 2};
  else if (settings_.content == kPrintAll)
    verticals = {frame_.left + numberWidth_, textArea_.left + w / 3, textArea_.left + (w / 3) * 2};
  for (int x : verticals) rule(x, ruleTop, x, ruleBottom);

  // The lines.
  const auto printed = SlotsPrinted();
  const auto columns = ColumnStarts();
  const bool parallel = IsParallel(settings_.content);
  std::array<std::string, 3> texts;
  std::array<int, 3> offsets{};
  const std::size_t index = static_cast<std::size_t>(page - 1);
  if (index > 0) {
    const PrintPage& previous = pages_[index - 1];
    if (previous.offsets != std::array<int, 3>{}) {
      int sentence = previous.nextSentence;
      texts = EntryTexts(&sentence);
      offsets = previous.offsets;
    }
  }
  int y = textArea_.top - h / 2;
  for (const PrintLine& line : pages_[index].lines) {
    if (line.sentence > 0) {
      int sentence = line.sentence;
      texts = EntryTexts(&sentence);
      offsets = {};
      if (parallel) {
        char number[24];
        std::snprintf(number, sizeof number, "%4d", line.sentence);
        text(DrawItem::kJapaneseFont, frame_.left, y, number);
      }
    }
    if (line.sentence != 0) {
      for (int slot = 0; slot < 3; ++slot) {
        if (!printed[slot]) continue;
        const std::string_view all(texts[slot]);
        const std::size_t from = std::min(all.size(), static_cast<std::size_t>(offsets[slot]));
        const std::string_view shown =
            WithoutLineBreak(all.substr(from, static_cast<std::size_t>(line.bytes[slot])));
        if (!shown.empty())
          text(slot == 1 ? DrawItem::kKoreanFont : DrawItem::kJapaneseFont, columns[slot], y,
               std::string(shown));
        offsets[slot] += line.bytes[slot];
      }
    }
    y += lineHeight_;
  }
  return items;
}

}  // namespace tav::print
