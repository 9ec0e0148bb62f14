// The sentence-by-sentence translation run of the view. A translate command fixes a range and
// handles its first step at once; every further step is a command the view posts to itself
// (110 translates one sentence, 111 stores its result), so that between two sentences the
// window handles its other messages: painting, the stop key, the menus. The engine's
// notifications (the position map, the rebuilt source) arrive at the view's window during the
// engine call. Toolkit-free: the view supplies the posting, the progress display and the
// questions through LoopHost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor/app/engine_binding.h"
#include "editor/window/nedit2.h"
#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace tav::app {

enum LoopCommand : int {
  kCmdTranslateStep = 110,
  kCmdTranslateResult = 111,
  kCmdTranslateSentence = 32787,
  kCmdTranslateToEnd = 32773,
  kCmdTranslateStop = 32774,
};

enum RunState : std::uint16_t {
  kRunActive = 0x0001,
  kRunRangeDone = 0x0200,
  kRunStopAsked = 0x1000,
};

class LoopHost {
 public:
  virtual ~LoopHost() = default;
  // Posts a command (110 or 111) to the view, behind what is waiting.
  virtual void PostLoopCommand(int command) = 0;
  // The window the engines send their notifications to.
  virtual plat::HWND NotifyWindow() const = 0;
  virtual void ShowProgress(int first, int last) = 0;
  virtual void SetProgress(int position) = 0;
  virtual void HideProgress() = 0;
  // The run began (translate commands off, stop on) and ended.
  virtual void RunStarted() = 0;
  virtual void RunEnded() = 0;
};

// The end of a run of a program started with "C", which hands the Korean text back on the
// clipboard: a stopped run (`stopCount` > 0) asks first whether to hand back what it has,
// unless `quiet` ("MC"); then `copyAll` gets the number of sentences to copy (0: all). Returns
// that number, or -1 when nothing is handed back.
int HandBackToClipboard(doc::DocumentHost& host, int stopCount, bool quiet,
                        const std::function<int(int)>& copyAll);

class TranslationLoop {
 public:
  TranslationLoop(win::NEdit2& editor, LoopHost& host, EngineBinding& j2k, EngineBinding& k2j);

  // Commands 32787 (one sentence: the selection or the caret's sentence) and 32773 (the
  // selection, or from the caret's sentence to the end).
  void Start(bool toEnd);
  void OnStep();    // command 110
  void OnResult();  // command 111
  // Command 32774 (Esc): the first press stops after the current sentence; a later press with
  // Ctrl held ends the run at once after a question.
  void Stop(bool ctrlHeld);
  // Ends a run at once, without a question (the window closes).
  void Abort();
  // An engine notification sent to the view during a step.
  void OnNotify(std::uintptr_t code, const char* data, std::uint32_t size);

  bool Running() const { return state_ != 0; }
  std::uint16_t State() const { return state_; }
  int Current() const { return current_; }
  int StopCount() const { return stopCount_; }
  // A run started for another program: its end clears the document's modified mark.
  void SetPaletteRun(bool on) { paletteRun_ = on; }
  bool PaletteRun() const { return paletteRun_; }
  // The Korean-to-Japanese result's marks as full-width characters; the position map's last
  // record takes the byte a final "。" added.
  static void FullWidthMarks(std::string* text, std::string* posMap);
  // Full-width Latin letters of a Shift_JIS text as ASCII.
  static std::string AsciiLatin(const std::string& text);
  // The jamo ㅣ standing alone in a KS X 1001 text as "|".
  static std::string ReplaceJamoI(const std::string& text);

 private:
  int Mode() const;
  doc::CSentenceStore& Store() { return editor_.Store(); }
  void Advance(int n);
  void EndOfRange();
  void Finish();
  void FinishQuiet();
  void ClearTarget(int n);
  bool JapaneseToKorean() const { return direction_ == contract::Direction::kJapaneseToKorean; }
  int SourceKind() const { return JapaneseToKorean() ? doc::kKindJapanese : doc::kKindKorean; }
  int TargetKind() const { return JapaneseToKorean() ? doc::kKindKorean : doc::kKindBack; }

  win::NEdit2& editor_;
  LoopHost& host_;
  EngineBinding& j2k_;
  EngineBinding& k2j_;
  std::uint16_t state_ = 0;
  int first_ = 0, current_ = 0, last_ = 0;
  contract::Direction direction_ = contract::Direction::kJapaneseToKorean;
  // The direction of the step whose result waits.
  contract::Direction stepDirection_ = contract::Direction::kJapaneseToKorean;
  bool skippedOne_ = false;
  bool paletteRun_ = false;
  int stopCount_ = 0;
  std::string result_;
  win::TextPos caret_;
};

}  // namespace tav::app
