// The change-translation command: a popup under the caret word lists the word's current
// translation and the other translations the engine reported for it in the sentence's
// position map; the choice replaces the word in the translation (the map's later target
// positions move with it), and with "学習" checked it is also written to the learned-word
// file of the direction, so that the engine prefers it from then on. "((学習解除))" withdraws
// a learned translation, "((辞書登録))" starts the user-dictionary program. The popup's list
// and its answers are plain logic here; the toolkit only draws the popup. Toolkit-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/app/correspondence.h"
#include "editor/app/learned_words.h"
#include "editor/window/candidate_list.h"
#include "editor/window/nedit2.h"

namespace tav::app {

enum AltCommand : int { kCmdChangeTranslation = 32776 };

enum AltResultCode : int {
  kAltChosen = 0,
  kAltUnlearn = 3,
  kAltRegister = 4,
  kAltCancelled = -1,
};

enum AltOption : unsigned {
  kAltOfferRegister = 1,
  kAltLearnUsable = 2,
  kAltOptionUnread = 0x40,
};

// One row of the popup's list. `text` is in the code page of the translations (Shift_JIS from
// Korean to Japanese, code page 949 from Japanese to Korean) except for the special rows, which
// are Shift_JIS; `suffix` (Shift_JIS) follows the current translation when it comes from a
// dictionary.
struct AltItem {
  std::string text;
  std::string suffix;
  bool special = false;
};

struct AltChoice {
  int code = kAltCancelled;
  int selection = -1;
  std::string text;
  bool learn = false;
  bool retranslate = false;
};

class AltPopupModel {
 public:
  // Korean to Japanese: a Korean source word and Japanese translations; Japanese to Korean: a
  // Japanese source word and Korean translations.
  contract::Direction direction = contract::Direction::kJapaneseToKorean;
  std::string source;        // as shown
  std::string current;       // the current translation
  std::string alternatives;  // the map's text after the word's record
  unsigned options = 0;
  bool notLocked = true;
  bool learn = true;
  // "韓日再翻訳" is offered from Japanese to Korean in the Japanese-Korean-Japanese mode.
  bool retranslateShown = false;

  // Fills the list: the current translation with the suffix of `dictionaryKind` (1 the user
  // dictionary, 2 the learned words), each other translation once, then the special rows.
  void Build(int dictionaryKind);
  const std::vector<AltItem>& Items() const { return items_; }
  int Candidates() const { return candidates_; }
  bool Learned() const { return learned_; }
  bool IsCandidate(int index) const { return index >= 0 && index < candidates_; }
  // OK with a selection: false when it cannot be taken (the popup beeps and stays).
  bool Accept(int selection, bool learnChecked, bool retranslateChecked, AltChoice* out) const;

 private:
  std::vector<AltItem> items_;
  int candidates_ = 0;
  bool learned_ = false;
};

// The popup's rows as the candidate list draws them: the list's own texts are those of the
// translations (Japanese from Korean, Korean from Japanese); from Japanese a current
// translation with a dictionary's mark is one candidate of its Korean text and the Japanese
// mark, and the special rows are Japanese texts in either direction.
void FillCandidateList(const AltPopupModel& model, win::CNListBox& list);

// After a translation's word was replaced: the records of that word take the new length, the
// words after it move by the difference. Positions are those of the map's target side.
void ShiftMapAfterReplace(std::string* map, int start, int length, int newLength);

// What the command needs of the view around it.
class AltHost {
 public:
  virtual ~AltHost() = default;
  // The engine's dictionary kind of a pair (1 user dictionary, 2 learned, else neither).
  virtual int WordDictionaryKind(contract::Direction direction, const std::string& source,
                                 const std::string& translation) = 0;
  // Runs the popup modally under the client point (x, y); fills `choice` (code -1 when
  // cancelled).
  virtual void RunPopup(const AltPopupModel& model, int x, int y, AltChoice* choice) = 0;
  // Translates a sentence again (command 32787) with the flags `during`, and gives it the
  // flags `after` once that translation has ended.
  virtual void Retranslate(int sentence, std::uint16_t during, std::uint16_t after) = 0;
  // Starts the user-dictionary registration program (command 32800).
  virtual void StartRegistration() = 0;
};

// What the popup works on: the sentence, the translation's kind and the marked span in it.
struct AltTarget {
  int sentence = 0;
  int kind = 0;
  int start = 0, length = 0;
  win::TextPos caret;
  int flags = 0;
};

class AlternativesCommand {
 public:
  AlternativesCommand(win::NEdit2& editor, CorrespondenceDisplay& display, int& direction,
                      LearnedWords& learned, AltHost& host)
      : editor_(editor), display_(display), direction_(direction), learned_(learned), host_(host) {}

  // The command 32776.
  void Run();
  // The popup's data for the caret word (the display runs first when it is not showing);
  // false when there is no word to change.
  bool Prepare(AltPopupModel* model, AltTarget* target);
  // Acts on the popup's answer.
  void Act(const AltPopupModel& model, const AltTarget& target, const AltChoice& choice);

 private:
  // The marked span of a kind as the panes paint it (first start to last end); false when
  // the kind has none.
  bool MarkedSpan(int kind, int* start, int* end);
  void Replace(const AltPopupModel& model, const AltTarget& target, const std::string& chosen);

  win::NEdit2& editor_;
  CorrespondenceDisplay& display_;
  int& direction_;
  LearnedWords& learned_;
  AltHost& host_;
};

}  // namespace tav::app
