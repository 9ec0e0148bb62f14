// The view's word commands on the toolkit: the correspondence display and the
// change-translation popup with learning and registering. The logic is the toolkit-free CorrespondenceDisplay and AlternativesCommand;
// this draws the popup and reaches the engines, the translation run and the dictionary tool.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/app/alternatives.h"
#include "editor/app/correspondence.h"
#include "editor/app/learned_words.h"
#include "editor/window/wx/candidate_list_box.h"
#include "editor/window/wx/editor_canvas.h"

namespace tav::app::wxui {

// The popup of the change-translation command: the list of translations, "学習" and
// "韓日再翻訳". OK is Enter or a double click; Esc cancels.
class AltPopupDialog : public wxDialog {
 public:
  // The list draws each text in the font of its language out of `fonts`.
  AltPopupDialog(wxWindow* parent, const AltPopupModel& model, const wxPoint& screenPosition,
                 const win::wxui::DisplayFonts& fonts);
  ~AltPopupDialog() override;
  AltChoice Choice() const { return choice_; }
  // The popup on the screen now, or null (for tests driving it).
  static AltPopupDialog* Active();
  // Selects a row as a click would.
  void Select(int index);
  void SetLearn(bool on) { learn_->SetValue(on); }
  // OK: false when the selection cannot be taken (a beep; the popup stays).
  bool Accept();
  win::wxui::CandidateListBox* List() { return list_; }
  // A row's text as shown, all its parts together (UTF-8).
  std::string RowText(int index) const;
  int RowCount() const { return list_->Items().GetTextCount(); }
  wxCheckBox* RetranslateBox() { return retranslate_; }

 private:
  void SelectionChanged();

  const AltPopupModel& model_;
  win::wxui::CandidateListBox* list_ = nullptr;
  wxCheckBox* learn_ = nullptr;
  wxCheckBox* retranslate_ = nullptr;
  AltChoice choice_;
};

class WordCommands : public AltHost {
 public:
  // `startRun` translates the caret's sentence (command 32787); `post` runs a command of the
  // view after the current one.
  WordCommands(win::wxui::EditorCanvas& canvas, const std::string& dataFolder,
               std::function<void()> startRun, std::function<void(int)> post);

  int Direction() const { return direction_; }
  void ShowCorrespondence() { display_.Show(); }
  void ChangeTranslation() { alternatives_.Run(); }
  // A translation run ended: a sentence translated again for a changed word gets its flags back.
  void RunEnded();
  CorrespondenceDisplay& Display() { return display_; }
  LearnedWords& Learned() { return learned_; }

  // --- AltHost ---
  int WordDictionaryKind(contract::Direction direction, const std::string& source,
                         const std::string& translation) override;
  void RunPopup(const AltPopupModel& model, int x, int y, AltChoice* choice) override;
  void Retranslate(int sentence, std::uint16_t during, std::uint16_t after) override;
  void StartRegistration() override;

 private:
  win::wxui::EditorCanvas& canvas_;
  int direction_ = 0;
  CorrespondenceDisplay display_;
  LearnedWords learned_;
  AlternativesCommand alternatives_;
  std::function<void()> startRun_;
  std::function<void(int)> post_;
  struct Restore {
    int sentence;
    std::uint16_t flags;
  };
  std::optional<Restore> restore_;
};

}  // namespace tav::app::wxui
