// The change-translation command and its popup's list.
#include "editor/app/alternatives.h"

#include <algorithm>
#include <cstdio>

#include "editor/document/messages.h"
#include "editor/document/sentence_store.h"
#include "editor/app/translation_loop.h"
#include "platform/codepage.h"

namespace tav::app {
namespace {

// The item texts are converted to Shift-JIS once, on first use, and FillCandidateList passes that
// code page along with them.
const std::string& UnlearnItem() {
  static const std::string text = plat::Utf8ToSjis("((学習解除))");
  return text;
}
// Accept recognises the registration row by comparing with this text, so Build must insert exactly
// this string.
const std::string& RegisterItem() {
  static const std::string text = plat::Utf8ToSjis("((辞書登録))");
  return text;
}

}  // namespace

// --- The popup's list ---

void AltPopupModel::Build(int dictionaryKind) {
  // Reads current, alternatives, direction and options, so these must be set before the call. The
  // rows come out in a fixed order: the current translation, the other candidates, then the
  // special rows. Accept and Act rely on that order.
  items_.clear();
  learned_ = false;
  AltItem first{current, "", false};
  // Kinds 1 and 2 each put a message behind the current word. Kind 2 also marks it as learned,
  // which adds the unlearn row below.
  if (dictionaryKind == 1) {
    first.suffix = doc::LoadMessage(33038);
  } else if (dictionaryKind == 2) {
    first.suffix = doc::LoadMessage(33039);
    learned_ = true;
  }
  items_.push_back(first);
  // The alternatives are in the target language, so the direction decides which bytes count as
  // lead bytes.
  const unsigned codePage =
      direction == contract::Direction::kKoreanToJapanese ? plat::kCpShiftJis : plat::kCpKorean;
  std::string piece;
  for (std::size_t i = 0; i < alternatives.size();) {
    const unsigned char c = static_cast<unsigned char>(alternatives[i]);
    // A double-byte character is copied whole. In Shift-JIS a trail byte can have the value of
    // '^', and testing it alone would cut the character in two.
    if (i + 1 < alternatives.size() && plat::IsLeadByte(codePage, c)) {
      piece.append(alternatives, i, 2);
      i += 2;
      continue;
    }
    ++i;
    if (c != '^') {
      piece += static_cast<char>(c);
      continue;
    }
    // A piece is looked at when its '^' is reached. With current "A" and alternatives "B^A^B^",
    // the rows are "A" and "B": the second "A" and "B" are already known. Empty pieces and single
    // blanks are skipped.
    const bool known = std::any_of(items_.begin(), items_.end(),
                                   [&](const AltItem& item) { return item.text == piece; });
    if (!piece.empty() && piece != " " && !known) items_.push_back(AltItem{piece, "", false});
    piece.clear();
  }
  // Counted before the special rows are added, so this number is also the index of the unlearn row
  // when there is one.
  candidates_ = static_cast<int>(items_.size());
  if (learned_) items_.push_back(AltItem{UnlearnItem(), "", true});
  if (options & kAltOfferRegister) items_.push_back(AltItem{RegisterItem(), "", true});
}

// Adds one row per item in the order of Items(), so a row's index in the list is the index Accept
// expects.
void FillCandidateList(const AltPopupModel& model, win::CNListBox& list) {
  const bool japaneseTexts = model.direction == contract::Direction::kKoreanToJapanese;
  list.ResetContent();
  list.SetCharSet(japaneseTexts ? win::CNListBox::kCharSetJapanese : win::CNListBox::kCharSetKorean);
  for (const AltItem& item : model.Items()) {
    // Special texts and suffixes are Shift-JIS even in a Korean list, so they are passed with
    // their own code page. In a Japanese list the suffix can simply be joined to the word.
    if (item.special)
      list.AddNumberedItem(plat::kCpShiftJis, item.text);
    else if (item.suffix.empty())
      list.AddPlainItem(item.text);
    else if (japaneseTexts)
      list.AddPlainItem(item.text + item.suffix);
    else
      list.AddCandidate(item.text, plat::kCpKorean, item.suffix, plat::kCpShiftJis);
  }
}

bool AltPopupModel::Accept(int selection, bool learnChecked, bool retranslateChecked,
                           AltChoice* out) const {
  // A selection outside the rows, such as -1 for none, returns false and leaves *out untouched.
  if (selection < 0 || selection >= static_cast<int>(items_.size())) return false;
  AltChoice choice;
  choice.selection = selection;
  choice.code = kAltChosen;
  if (items_[selection].special) {
    // learned_ has to be tested too: without an unlearn row, index candidates_ may be the
    // registration row.
    if (learned_ && selection == candidates_) choice.code = kAltUnlearn;
    else if (items_[selection].text == RegisterItem()) choice.code = kAltRegister;
  }
  choice.text = items_[selection].text;
  choice.learn = learnChecked;
  // The tick counts only for a Japanese-to-Korean word in a sentence that was not locked when
  // Prepare ran.
  choice.retranslate =
      retranslateChecked && direction == contract::Direction::kJapaneseToKorean && notLocked;
  *out = choice;
  return true;
}

// Adjusts the target half of each map record after a replacement. With start 4, length 2 and
// newLength 5, a record at 4,2 becomes 4,5, one at 6,3 moves to 9,3, and one at 2,6 that encloses
// the span grows to 2,9.
void ShiftMapAfterReplace(std::string* map, int start, int length, int newLength) {
  const int delta = newLength - length;
  if (delta == 0 || !map) return;
  const int end = start + length;
  for (const MapRecord& r : ParseMap(*map)) {
    int ts = r.targetStart, tl = r.targetLength;
    const int te = ts + tl;
    if (ts == start && tl == length) {
      tl = newLength;
    } else if (ts >= end && !(tl == 0 && ts == end && length == 0)) {
      ts += delta;
    } else if (ts >= start && te <= end) {
      // A word inside the replaced span: it is the new word now.
      ts = start, tl = newLength;
    } else if (ts <= start && te >= end) {
      tl += delta;
    } else {
      // A record that overlaps just one edge of the span keeps its old numbers.
      continue;
    }
    char digits[16];
    // Clamping keeps both numbers at four digits. The nine characters written replace nine, so the
    // map's length and the offsets of later records do not change.
    std::snprintf(digits, sizeof digits, "%04d,%04d", std::clamp(ts, 0, 9999), std::clamp(tl, 0, 9999));
    map->replace(r.at + 10, 9, digits);
  }
}

// --- The command ---

bool AlternativesCommand::MarkedSpan(int kind, int* start, int* end) {
  // Finds the stretch of one text kind that the correspondence display marks, as start and end
  // offsets. The display direction decides which table and list hold that kind; a kind the
  // direction does not show gives false.
  win::CParallelPane& pane = editor_.Pane();
  const win::SpanTable& a = pane.CorrespondenceA();
  const win::SpanTable& b = pane.CorrespondenceB();
  const win::SpanTable* table = nullptr;
  int list = 0;
  switch (direction_) {
    case kCorrThreeWay:
      table = kind == doc::kKindJapanese ? &a : &b;
      list = kind == doc::kKindBack ? 1 : 0;
      break;
    case kCorrKoreanJapanese:
      if (kind == doc::kKindJapanese) return false;
      table = &a, list = kind == doc::kKindBack ? 1 : 0;
      break;
    default:
      if (kind == doc::kKindBack) return false;
      table = &a, list = kind == doc::kKindKorean ? 1 : 0;
      break;
  }
  // The back translation's word a three-way display started from is the word under the caret.
  const win::Selection& sel = pane.GetSelection();
  if (direction_ == kCorrThreeWay && kind == doc::kKindBack && sel.phraseStart >= 0 &&
      sel.phraseEnd > sel.phraseStart) {
    *start = sel.phraseStart, *end = sel.phraseEnd;
    return true;
  }
  const int count = table->Count(list);
  if (count <= 0) return false;
  // Takes the smallest start and the largest end, so gaps between marked parts are included: spans
  // 2,4 and 10,2 give 2 to 12. Empty spans are skipped, and if nothing else is there, to stays -1
  // and the result is false.
  int from = 1 << 30, to = -1;
  for (int i = 0; i < count; ++i) {
    const auto& span = table->Span(list, i);
    if (span[1] <= 0) continue;
    from = std::min<int>(from, span[0]);
    to = std::max<int>(to, span[0] + span[1]);
  }
  if (to < 0) return false;
  *start = from, *end = to;
  return true;
}

// Gathers what the popup shows and where its choice goes. Both outputs are written only at the
// end, so a false return leaves them as they were.
bool AlternativesCommand::Prepare(AltPopupModel* model, AltTarget* target) {
  doc::CSentenceStore& store = editor_.Store();
  auto caretKind = [&] {
    const int kind = editor_.GetCaretPos().kind;
    return kind == doc::kKindJapanese || kind == doc::kKindKorean || kind == doc::kKindBack;
  };
  if (!caretKind()) return false;
  win::TextPos caret = editor_.GetCaretPos();
  // The marks must belong to the caret's sentence. If they do not, the display is made first, and
  // then the caret and the selection state are read again, because the old values may no longer
  // hold.
  if (!(editor_.GetSelectionState() & win::kSelCorrespondence) ||
      editor_.Pane().CorrespondenceSentence() != caret.sentence) {
    display_.Show();
    if (!caretKind()) return false;
    caret = editor_.GetCaretPos();
    if (!(editor_.GetSelectionState() & win::kSelCorrespondence)) return false;
  }
  const int s = caret.sentence;
  // In the three-way display the caret picks the step: in the back translation the word goes from
  // Korean to Japanese, elsewhere from Japanese to Korean.
  const bool koreanSource =
      direction_ == kCorrKoreanJapanese || (direction_ == kCorrThreeWay && caret.kind == doc::kKindBack);
  const contract::Direction direction =
      koreanSource ? contract::Direction::kKoreanToJapanese : contract::Direction::kJapaneseToKorean;
  const int sourceKind = koreanSource ? doc::kKindKorean : doc::kKindJapanese;
  const int translationKind = koreanSource ? doc::kKindBack : doc::kKindKorean;
  int s0 = 0, e0 = 0, s1 = 0, e1 = 0;
  if (!MarkedSpan(sourceKind, &s0, &e0) || !MarkedSpan(translationKind, &s1, &e1)) return false;
  const std::string sourceText = store.DisplayedText(s, sourceKind, doc::kBySentence);
  const std::string translation = store.DisplayedText(s, translationKind, doc::kBySentence);
  // The marks are offsets into the displayed texts; an end past either text stops here, before
  // substr cuts the words out.
  if (e0 > static_cast<int>(sourceText.size()) || e1 > static_cast<int>(translation.size())) return false;
  const int flags = store.GetFlags(s, doc::kBySentence);
  AltPopupModel m;
  m.direction = direction;
  m.source = sourceText.substr(s0, e0 - s0);
  m.current = translation.substr(s1, e1 - s1);
  display_.FindWord(koreanSource ? kCorrKoreanJapanese : kCorrJapaneseKorean,
                    sourceKind, s, s0, nullptr, &m.alternatives);
  m.notLocked = !(flags & doc::kFlagLock);
  m.retranslateShown = !koreanSource &&
                       editor_.DocHost().TranslationMode() == doc::kModeJapaneseKoreanJapanese;
  // Registration is not offered for punctuation of at most two bytes, which is one double-byte
  // character.
  if (!(m.current.size() <= 2 && IsPunctuation(m.current))) m.options |= kAltOfferRegister;
  m.options |= kAltLearnUsable | kAltOptionUnread;
  // The engine knows a Korean word without its blanks.
  const std::string lookup = koreanSource ? LearnedWords::SourceKey(direction, m.source) : m.source;
  // Comes last because Build reads the fields and options filled in above.
  m.Build(host_.WordDictionaryKind(direction, lookup, m.current));
  *model = std::move(m);
  *target = AltTarget{s, translationKind, s1, e1 - s1, caret, flags};
  return true;
}

void AlternativesCommand::Run() {
  // Model and target are taken before the popup opens. Act uses their offsets and flags
  // afterwards, so the sentence's text must not change in between.
  AltPopupModel model;
  AltTarget target;
  if (!Prepare(&model, &target)) return;
  int x = 0, y = 0;
  editor_.Pane().PositionToPoint(editor_.GetCaretPos(), &x, &y);
  y += editor_.Painter().LineHeight();
  AltChoice choice;
  host_.RunPopup(model, x, y, &choice);
  Act(model, target, choice);
}

void AlternativesCommand::Replace(const AltPopupModel& model, const AltTarget& target,
                                  const std::string& chosen) {
  doc::CSentenceStore& store = editor_.Store();
  const int s = target.sentence;
  const std::string text = store.DisplayedText(s, target.kind, doc::kBySentence);
  const std::string replaced =
      text.substr(0, target.start) + chosen + text.substr(target.start + target.length);
  const int newLength = static_cast<int>(chosen.size());
  // A word of equal length moves nothing, so the map is touched only when the length differs. Map
  // 1 belongs to Korean-to-Japanese and map 0 to the other direction; a sentence without a map is
  // passed over.
  if (newLength != target.length) {
    auto& maps = store.GetPositionMap(model.direction == contract::Direction::kKoreanToJapanese ? 1 : 0);
    if (auto it = maps.find(s); it != maps.end())
      ShiftMapAfterReplace(&it->second, target.start, target.length, newLength);
  }
  store.SetText(s, target.kind, replaced.c_str(), doc::kBySentence, true);
  store.CommitEdit(1);
  store.MarkModified();
  editor_.SetHighlight(s);
  editor_.ClearSelection(true);
  editor_.SetCaretPos(target.caret, doc::kBySentence, false);
  editor_.RepaintSentence(s, doc::kBySentence, 0);
  editor_.SetCaretPos(target.caret, doc::kBySentence, false);
}

void AlternativesCommand::Act(const AltPopupModel& model, const AltTarget& target,
                              const AltChoice& choice) {
  doc::CSentenceStore& store = editor_.Store();
  const int s = target.sentence;
  const int mode = editor_.DocHost().TranslationMode();
  // A translation run again for the changed word: in the three-way mode a Korean-to-Japanese
  // word only needs the back translation made again.
  auto retranslate = [&](bool backOnly) {
    // The flags are read at the time of the call, so before includes a lock that Act has just set.
    // The run itself gets them without the lock, and the host receives both values.
    const auto before = static_cast<std::uint16_t>(store.GetFlags(s, doc::kBySentence));
    auto during = static_cast<std::uint16_t>(before & ~doc::kFlagLock);
    if (mode == doc::kModeJapaneseKoreanJapanese && backOnly) during |= doc::kFlagHalfLock;
    host_.Retranslate(s, during, before);
  };
  switch (choice.code) {
    case kAltUnlearn:
      // The sentence is translated again only when Remove reports success.
      if (learned_.Remove(model.direction, model.source, model.current, true))
        retranslate(model.direction == contract::Direction::kKoreanToJapanese);
      return;
    case kAltRegister:
      host_.StartRegistration();
      return;
    case kAltChosen:
      break;
    default:
      return;
  }
  // Row 0 is the translation already in the text, so choosing it changes nothing, even with
  // learning ticked.
  if (choice.selection == 0 || !model.IsCandidate(choice.selection)) return;
  if (choice.learn) {
    // The pair with the current word is taken out before the chosen one is appended for the same
    // source.
    learned_.Remove(model.direction, model.source, model.current, false);
    learned_.Append(model.direction, model.source, choice.text);
  } else {
    // A choice that is not learned locks the sentence instead. The test of model.notLocked below
    // is not affected, as it holds the state from before the popup.
    store.SetFlags(s, static_cast<std::uint16_t>(store.GetFlags(s, doc::kBySentence) | doc::kFlagLock),
                   doc::kBySentence, true);
  }
  Replace(model, target, choice.text);
  if (choice.retranslate && model.notLocked && mode == doc::kModeJapaneseKoreanJapanese) {
    // Runs after Replace, so the back translation is made from the text with the new word in it.
    retranslate(true);
  } else if (direction_ == kCorrThreeWay && model.direction == contract::Direction::kJapaneseToKorean) {
    // The Korean text changed but was not translated back, so the back translation is marked as
    // out of date. A Korean-to-Japanese word needs no mark, since there the back translation
    // itself was edited.
    store.SetFlags(s, static_cast<std::uint16_t>(store.GetFlags(s, doc::kBySentence) | doc::kFlagBackOutOfDate),
                   doc::kBySentence, true);
  }
}

}  // namespace tav::app
