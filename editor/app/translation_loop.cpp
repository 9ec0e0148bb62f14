// The view's sentence-by-sentence translation run, one posted step at a time.
#include "editor/app/translation_loop.h"

#include <cstdio>
#include <cstring>

#include "editor/document/messages.h"
#include "engines/j2k/include/j2k_api.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/codepage.h"

namespace tav::app {
namespace {

using contract::Direction;
// Translates a range of sentences as a small state machine driven by two posted commands. Start
// fixes the range and direction and runs the first OnStep; OnStep gives one sentence to an engine,
// keeps the text in result_ and posts the result command; OnResult stores that text and posts the
// next step. In the Japanese-Korean-Japanese mode a sentence normally takes two passes, with
// direction_ switching between them. OnNotify files engine data under current_ and direction_, so
// both must still belong to the sentence being translated. state_ is a set of bits, zero when
// idle, and a run leaves through FinishQuiet.
constexpr Direction kKJ = Direction::kKoreanToJapanese;
constexpr Direction kJK = Direction::kJapaneseToKorean;

// The cast keeps bytes from 0x80 up from turning negative where char is signed.
bool Lead(unsigned cp, char c) { return plat::IsLeadByte(cp, static_cast<unsigned char>(c)); }

// The full-width forms of the marks, in Shift_JIS.
struct Mark {
  char ascii;
  const char* wide;
};
// Each wide form must be exactly two bytes, because FullWidthMarks steps over two and lengthens
// the position map by one.
constexpr Mark kMarks[] = {{'.', "\x81\x42"}, {'?', "\x81\x48"}, {'!', "\x81\x49"}, {',', "\x81\x41"}};

// A record "%04d,%04d^%04d,%04d#" starting at `at`.
bool IsRecord(const std::string& map, std::size_t at) {
  static const char shape[] = "dddd,dddd^dddd,dddd#";
  if (at + 20 > map.size()) return false;
  for (int i = 0; i < 20; ++i) {
    const char c = map[at + i];
    if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) return false;
  }
  return true;
}

// Does no checking of its own; callers test the place with IsRecord first.
int Digits(const std::string& s, std::size_t at) {
  int v = 0;
  for (int i = 0; i < 4; ++i) v = v * 10 + (s[at + i] - '0');
  return v;
}

// The map's item of an unset position, written as a number of its own.
constexpr const char kUnsetItem[] = "-1163005939,";

// Replaces the unset item with a source pair in the normal form. If the record before it is
// "0003,0004^0000,0006#", the next position is 3 + 4 + 1 = 8 and the item becomes "0008,0009";
// with no record before it, "0000,0009". A map without the item comes back unchanged.
std::string RewriteUnsetItem(std::string map) {
  const std::size_t item = map.find(kUnsetItem);
  if (item == std::string::npos) return map;
  char replacement[16];
  std::snprintf(replacement, sizeof replacement, "0000,0009");
  // The last whole record before the item gives the position after its source word.
  for (std::size_t at = item; at-- > 0;) {
    // The record must also end at or before the item, so the backward scan stops at the nearest
    // complete one.
    if (IsRecord(map, at) && at + 20 <= item) {
      const int next = Digits(map, at) + Digits(map, at + 5) + 1;
      // The remainder keeps the number at four digits, the width IsRecord expects.
      std::snprintf(replacement, sizeof replacement, "%04d,0009", next % 10000);
      break;
    }
  }
  // The pattern is the item and the ten bytes after it, or fewer at the map's end. Every exact
  // repeat gets the same replacement, computed from the first occurrence.
  const std::string pattern = map.substr(item, 22);
  for (std::size_t at = 0; (at = map.find(pattern, at)) != std::string::npos;) {
    map.replace(at, pattern.size(), replacement);
    at += std::strlen(replacement);
  }
  return map;
}

}  // namespace

// Returns -1 without copying when the user declines after a stopped run. Otherwise it returns the
// count passed to copyAll, which is 0 when stopCount is not positive.
int HandBackToClipboard(doc::DocumentHost& host, int stopCount, bool quiet,
                        const std::function<int(int)>& copyAll) {
  if (stopCount > 0 && !quiet && !doc::QueryYesNoById(host, 40306)) return -1;
  const int count = stopCount > 0 ? stopCount : 0;
  copyAll(count);
  return count;
}

TranslationLoop::TranslationLoop(win::NEdit2& editor, LoopHost& host, EngineBinding& j2k,
                                 EngineBinding& k2j)
    : editor_(editor), host_(host), j2k_(j2k), k2j_(k2j) {}

int TranslationLoop::Mode() const { return editor_.DocHost().TranslationMode(); }

// Turns full-width Latin letters into ASCII: 0x82 0x60 becomes 0x41 (A) and 0x82 0x81 becomes 0x61
// (a). Going by whole characters keeps a trail byte from being taken for a lead byte; a lone lead
// byte at the end is copied as it is.
std::string TranslationLoop::AsciiLatin(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (i + 1 < text.size() && Lead(plat::kCpShiftJis, text[i])) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      if (static_cast<unsigned char>(text[i]) == 0x82 && second >= 0x60 && second <= 0x79)
        out += static_cast<char>(second - 0x1F);
      else if (static_cast<unsigned char>(text[i]) == 0x82 && second >= 0x81 && second <= 0x9A)
        out += static_cast<char>(second - 0x20);
      else
        out.append(text, i, 2);
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Replaces the double-byte jamo 0xA4 0xD3 with a one-byte '|'. Comparing whole characters avoids a
// false match on the trail byte of one character and the lead byte of the next.
std::string TranslationLoop::ReplaceJamoI(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (i + 1 < text.size() && Lead(plat::kCpKorean, text[i])) {
      if (text[i] == '\xA4' && text[i + 1] == '\xD3')
        out += '|';
      else
        out.append(text, i, 2);
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Widens a mark only at the end of the text or before a space, so the comma in "1,000" stays. A
// full stop must also follow a double-byte character, which leaves "3." and the later dots of
// "..." alone.
void TranslationLoop::FullWidthMarks(std::string* text, std::string* posMap) {
  std::string& t = *text;
  bool prevWide = false;  // the character before is a double-byte one
  bool prevDot = false;
  for (std::size_t i = 0; i < t.size();) {
    if (i + 1 < t.size() && Lead(plat::kCpShiftJis, t[i])) {
      i += 2;
      prevWide = true;
      prevDot = false;
      continue;
    }
    const char c = t[i];
    const bool atEnd = i + 1 == t.size();
    const bool beforeSpace = !atEnd && t[i + 1] == ' ';
    const Mark* mark = nullptr;
    for (const Mark& m : kMarks)
      if (m.ascii == c) mark = &m;
    if (mark && (atEnd || beforeSpace) && (c != '.' || (prevWide && !prevDot))) {
      if (beforeSpace) {
        // The mark and its space are replaced together, two bytes for two, so the positions in the
        // map still hold.
        t.replace(i, 2, mark->wide);
      } else {
        const std::size_t oldLength = t.size();
        t.replace(i, 1, mark->wide);
        // The last record covering the text's end now covers one byte more.
        if (posMap && !posMap->empty()) {
          std::string& map = *posMap;
          for (std::size_t at = map.size(); at-- > 0;) {
            if (!IsRecord(map, at)) continue;
            // The second pair of numbers covers the translated text. For a 10-byte text ending in
            // "!", a last record with start 4 and length 6 reaches the old end, so its length
            // becomes 7. Only the last record is looked at, and a length of 9999 stays, as five
            // digits would break the format.
            const int start = Digits(map, at + 10), length = Digits(map, at + 15);
            if (static_cast<std::size_t>(start + length) == oldLength && length < 9999) {
              const int next = length + 1;  // four digits: at most 9999
              const char digits[4] = {static_cast<char>('0' + next / 1000), static_cast<char>('0' + next / 100 % 10),
                                      static_cast<char>('0' + next / 10 % 10), static_cast<char>('0' + next % 10)};
              map.replace(at + 15, 4, digits, 4);
            }
            break;
          }
        }
      }
      i += 2;
      prevWide = true;
      prevDot = false;
      continue;
    }
    prevWide = false;
    prevDot = c == '.';
    ++i;
  }
}

// Does nothing during a run or on an empty store. A selection takes precedence over toEnd; without
// one the run begins at the caret's sentence. If the caret gives sentence 0 and toEnd is false,
// first becomes 1 while last stays 0, and nothing starts.
void TranslationLoop::Start(bool toEnd) {
  if (state_ != 0) return;
  doc::CSentenceStore& store = Store();
  if (store.GetSentenceCount() == 0) return;
  // Kept so that FinishQuiet can put the caret back after a one-sentence run.
  caret_ = editor_.GetCaretPos();
  int first = 0, last = 0;
  const int selection = editor_.GetSelectedSentences(&first, &last, doc::kBySentence);
  if (selection == 0) {
    first = caret_.sentence;
    last = toEnd ? store.GetSentenceCount() : first;
  }
  if (first < 1) first = 1;
  if (last < first) return;
  if (selection != 4) editor_.SetTranslateRange(first, last, true);
  skippedOne_ = false;
  first_ = current_ = first;
  last_ = last;
  state_ = kRunActive;
  stopCount_ = 0;
  if (last > first) host_.ShowProgress(first, last);
  host_.RunStarted();
  const int mode = Mode();
  // A half-locked sentence goes straight to the Korean-to-Japanese pass, so its Korean text is not
  // translated anew.
  if (mode == doc::kModeJapaneseKoreanJapanese)
    direction_ = (store.GetFlags(first, doc::kBySentence) & doc::kFlagHalfLock) ? kKJ : kJK;
  else
    direction_ = mode == doc::kModeKoreanToJapanese ? kKJ : kJK;
  OnStep();
}

// Writes only where there is text to remove, so a sentence already empty is left untouched. The
// first of two passes also clears the back translation, which was made from the old Korean text.
void TranslationLoop::ClearTarget(int n) {
  auto clear = [&](int kind) {
    const char* text = Store().GetText(n, kind, doc::kBySentence);
    if (text != nullptr && *text != '\0') Store().SetText(n, kind, "", doc::kBySentence, true);
  };
  clear(TargetKind());
  if (Mode() == doc::kModeJapaneseKoreanJapanese && direction_ == kJK) clear(doc::kKindBack);
}

void TranslationLoop::OnStep() {
  if (state_ == 0) return;
  doc::CSentenceStore& store = Store();
  doc::DocumentHost& docHost = editor_.DocHost();
  result_.clear();
  // OnResult goes by this copy to choose the target and to work out the next direction_.
  stepDirection_ = direction_;
  const int n = current_;
  // The sentence count is tested at each step, because the document may have changed while the
  // command was queued.
  if (n < 1 || n > store.GetSentenceCount() || n > last_) return EndOfRange();
  // The second number counts the sentences left including this one: sentence 8 of a run to 10
  // shows 3.
  doc::ShowStatusById(docHost, 40207, static_cast<long>(n), static_cast<long>(last_ - n + 1));
  editor_.ClearHighlightRepaint(false);
  editor_.SetTranslatingSentence(n);
  const win::TextPos start{n, 0, 0, SourceKind()};
  editor_.SetCaretPos(start, doc::kBySentence, false);
  editor_.ScrollIntoView(start, false);
  editor_.RepaintSentence(n > first_ ? n - 1 : n, doc::kBySentence, 0);

  const int flags = store.GetFlags(n, doc::kBySentence) & 0xFF;
  if (flags & (doc::kFlagLock | doc::kFlagLineBreak)) {
    doc::ShowStatusById(docHost, (flags & doc::kFlagLock) ? 40209 : 40326);
    // Marks a one-sentence run as skipped, so Finish does not report it as translated.
    if (first_ == last_) {
      skippedOne_ = true;
      docHost.Beep();
    }
    // A skipped sentence has no result to store, so the stop request is tested here instead of in
    // OnResult.
    if (state_ & kRunStopAsked) return EndOfRange();
    return Advance(n);
  }
  skippedOne_ = false;
  const std::string source = store.DisplayedText(n, SourceKind(), doc::kBySentence);
  std::size_t lead = 0;
  while (lead < source.size() && (source[lead] == ' ' || source[lead] == '\t')) ++lead;
  if (source.empty() || lead == source.size()) {
    // Nothing to translate: a translation of an earlier text goes, but an empty document is
    // not modified, and a one-sentence run claims no translation.
    ClearTarget(n);
    if (first_ == last_) {
      skippedOne_ = true;
      doc::ShowStatusById(docHost, 40326);
    }
    return Advance(n);
  }
  std::optional<std::string> result;
  const plat::HWND window = host_.NotifyWindow();
  if (direction_ == kJK) {
    // flags holds only the low byte at this point, so this write clears the upper byte as well.
    if (flags & doc::kFlagBackOutOfDate)
      store.SetFlags(n, static_cast<std::uint16_t>(flags & ~doc::kFlagBackOutOfDate), doc::kBySentence,
                     false);
    // The converted letters go to the engine only; the stored Japanese text is not changed here.
    result = j2k_.Translate(window, AsciiLatin(source), 1);
  } else {
    const std::string korean = ReplaceJamoI(source);
    // The replacement shortens the text, so it is stored too and the document holds exactly what
    // the engine is given.
    if (korean != source) store.SetText(n, doc::kKindKorean, korean.c_str(), doc::kBySentence, true);
    result = k2j_.Translate(window, korean, 1);
  }
  // A failed sentence loses its old translation, but the run goes on with the next pass or
  // sentence.
  if (!result) {
    ClearTarget(n);
    editor_.RepaintSentence(n, doc::kBySentence, 0);
    docHost.Beep();
    return Advance(n);
  }
  // With two passes, progress moves only on the second, when the sentence is complete.
  if (Mode() != doc::kModeJapaneseKoreanJapanese || direction_ == kKJ) host_.SetProgress(n);
  result_ = std::move(*result);
  // Posting instead of storing at once lets other messages in between, so a stop can still discard
  // this result.
  host_.PostLoopCommand(kCmdTranslateResult);
}

// Moves on after a sentence that gave no result. In the two-pass mode the same sentence first gets
// its second pass, unless it is locked. A line break therefore goes through OnStep twice before
// the run passes it.
void TranslationLoop::Advance(int n) {
  const int mode = Mode();
  if (mode == doc::kModeJapaneseKoreanJapanese && direction_ == kJK &&
      !(Store().GetFlags(n, doc::kBySentence) & doc::kFlagLock)) {
    direction_ = kKJ;
    host_.PostLoopCommand(kCmdTranslateStep);
    return;
  }
  if (n + 1 > last_) return EndOfRange();
  current_ = n + 1;
  if (mode == doc::kModeJapaneseKoreanJapanese)
    direction_ = (Store().GetFlags(current_, doc::kBySentence) & doc::kFlagHalfLock) ? kKJ : kJK;
  host_.PostLoopCommand(kCmdTranslateStep);
}

// Ends the run through the queue: OnResult sees the bit and calls Finish before looking at any
// sentence.
void TranslationLoop::EndOfRange() {
  state_ |= kRunRangeDone;
  host_.PostLoopCommand(kCmdTranslateResult);
}

// The order of tests matters: the end of the range comes first, then a command arriving after the
// run has ended, which only beeps, then a stop request, which drops result_ unsaved.
void TranslationLoop::OnResult() {
  doc::CSentenceStore& store = Store();
  if (state_ & kRunRangeDone) return Finish();
  if (state_ == 0) {
    editor_.DocHost().Beep();
    return;
  }
  const int n = current_;
  if (n < 1) {
    editor_.DocHost().Beep();
    return FinishQuiet();
  }
  int flags = store.GetFlags(n, doc::kBySentence);
  if (state_ & kRunStopAsked) {
    editor_.ClearHighlightRepaint(true);
    return Finish();
  }
  const int mode = Mode();
  const int target = stepDirection_ == kJK ? doc::kKindKorean : doc::kKindBack;
  if (stepDirection_ == kKJ) {
    auto& maps = store.GetPositionMap(1);
    // Using find avoids creating an empty map entry for a sentence that has none. The marks are
    // widened before the text is stored, so text and map agree.
    auto it = maps.find(n);
    FullWidthMarks(&result_, it != maps.end() ? &it->second : nullptr);
  }
  store.SetText(n, target, result_.c_str(), doc::kBySentence, true);
  // The first of two passes does not count as translated. Otherwise the low byte is kept and the
  // upper byte is replaced by the translated flag.
  if (!(mode == doc::kModeJapaneseKoreanJapanese && stepDirection_ == kJK))
    flags = (flags & 0x00FF) | doc::kFlagTranslated;
  store.SetFlags(n, static_cast<std::uint16_t>(flags), doc::kBySentence, true);
  store.SetSentenceTag(n, 0, doc::kBySentence, false);
  store.CommitEdit(1);
  editor_.SetHighlight(n);
  store.DiscardUndo();
  editor_.SetCaretPos(win::TextPos{n, store.GetCharCount(n, target, 1, false), 0, target},
                      doc::kBySentence, false);
  // In the two-pass mode sentence 3 stays current after its Korean is stored, with direction_
  // turned to the second pass. After that pass the run goes to sentence 4 and back to
  // Japanese-to-Korean, or straight to Korean-to-Japanese if 4 is half-locked.
  if (mode == doc::kModeJapaneseKoreanJapanese) direction_ = stepDirection_ == kJK ? kKJ : kJK;
  if (mode != doc::kModeJapaneseKoreanJapanese || direction_ == kJK) {
    if (n + 1 > last_) return Finish();
    current_ = n + 1;
  }
  if (mode == doc::kModeJapaneseKoreanJapanese &&
      (store.GetFlags(current_, doc::kBySentence) & doc::kFlagHalfLock))
    direction_ = kKJ;
  host_.PostLoopCommand(kCmdTranslateStep);
}

// Reports the outcome before FinishQuiet clears the range and state_ that the messages depend on.
// A stop takes precedence over a finished range.
void TranslationLoop::Finish() {
  doc::DocumentHost& docHost = editor_.DocHost();
  if (state_ & kRunStopAsked)
    doc::ShowStatusById(docHost, 40208, static_cast<long>(current_));
  else if (last_ > first_)
    doc::ShowStatusById(docHost, 40202, static_cast<long>(first_), static_cast<long>(last_));
  else if (!skippedOne_)
    doc::ShowStatusById(docHost, 40201, static_cast<long>(last_));
  FinishQuiet();
}

void TranslationLoop::FinishQuiet() {
  doc::CSentenceStore& store = Store();
  editor_.ClearSelection(true);
  const int mode = Mode();
  // A run that reached its last sentence returns to its first one; a run over 3 to 9 stopped at 5
  // stays at 5.
  int sentence = current_ == last_ ? first_ : (state_ & kRunStopAsked) ? current_ : last_;
  if (sentence < 1) sentence = 1;
  // An empty store brings the number down to 0, and the tests for at least 1 below then leave the
  // caret alone.
  if (sentence > store.GetSentenceCount()) sentence = store.GetSentenceCount();
  const bool halfLocked =
      sentence >= 1 && (store.GetFlags(sentence, doc::kBySentence) & doc::kFlagHalfLock);
  const int kind = (mode == doc::kModeKoreanToJapanese ||
                    (mode == doc::kModeJapaneseKoreanJapanese && halfLocked))
                       ? doc::kKindKorean
                       : doc::kKindJapanese;
  if (sentence >= 1) {
    int offset = 0;
    // The old offset is reused only if a one-sentence run ends in the sentence and language where
    // the caret began; otherwise the caret goes to the start.
    if (current_ == last_ && first_ == last_ && caret_.sentence == first_ && caret_.kind == kind)
      offset = caret_.offset;
    const win::TextPos pos{sentence, offset, 0, kind};
    editor_.SetCaretPos(pos, doc::kBySentence, false);
    editor_.ScrollIntoView(pos, false);
  }
  if (paletteRun_) {
    store.ClearModified();
    paletteRun_ = false;
  }
  editor_.RepaintAll(false);
  // Cleared before the host is told, so a Start called from RunEnded is not refused. stopCount_
  // keeps its value until the next Start.
  state_ = 0;
  first_ = current_ = last_ = 0;
  host_.HideProgress();
  host_.RunEnded();
}

// The first request only sets a bit, and the run ends when a later command sees it. A repeated
// request with Ctrl held asks the user and, on yes, ends the run at once.
void TranslationLoop::Stop(bool ctrlHeld) {
  if (state_ == 0) return;
  doc::DocumentHost& docHost = editor_.DocHost();
  // Stopping at sentence 5 gives 37; the value is above zero, which HandBackToClipboard takes as a
  // stopped run.
  stopCount_ = current_ + 32;
  if (!(state_ & kRunStopAsked)) {
    state_ |= kRunStopAsked;
    docHost.Beep();
  } else if (ctrlHeld) {
    if (doc::QueryYesNoById(docHost, 40300)) {
      // With this bit cleared, OnResult takes its stop branch, which also clears the highlight.
      state_ &= static_cast<std::uint16_t>(~kRunRangeDone);
      OnResult();
      doc::InfoBoxById(docHost, 40301);
    }
  }
  // After a forced stop FinishQuiet has already reset paletteRun_, so this serves a run that is
  // still waiting to end.
  if (paletteRun_) {
    Store().ClearModified();
    paletteRun_ = false;
  }
}

// Ends the run inside this call, without a question. A step command still queued then finds state_
// zero and does nothing, while a result command only beeps.
void TranslationLoop::Abort() {
  if (state_ == 0) return;
  state_ |= kRunStopAsked;
  OnResult();
}

void TranslationLoop::OnNotify(std::uintptr_t code, const char* data, std::uint32_t size) {
  if (state_ == 0 || !data) return;
  // The text ends at its terminator or at the data's end, whichever comes first.
  const std::string text(data, strnlen(data, size));
  // The Japanese-to-Korean engine sends the source it rebuilt; each engine its position map.
  const bool koreanToJapanese = direction_ == kKJ;
  if (!koreanToJapanese && code == J2K_TRN_SOURCE) {
    Store().SetText(current_, doc::kKindJapanese, text.c_str(), doc::kBySentence, true);
  } else if (code == (koreanToJapanese ? std::uintptr_t{K2J_TRN_POSMAP} : std::uintptr_t{J2K_TRN_POSMAP})) {
    std::string map = koreanToJapanese ? RewriteUnsetItem(text) : text;
    // Index 1 holds the Korean-to-Japanese maps and 0 the Japanese-to-Korean ones. An empty map is
    // ignored, so the sentence keeps the one it had.
    if (!map.empty()) Store().GetPositionMap(koreanToJapanese ? 1 : 0)[current_] = std::move(map);
  }
}

}  // namespace tav::app
