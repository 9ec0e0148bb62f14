// The view's word commands: correspondence display and the change-translation popup.
#include "editor/app/wx/word_commands.h"

#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

#include "editor/app/engine_binding.h"
#include "editor/app/translation_loop.h"
#include "editor/document/sentence_store.h"
#include "platform/codepage.h"

namespace tav::app::wxui {
namespace {

// The constructor sets this and the destructor clears it, so Active() can reach the popup while
// ShowModal is still blocking its caller. It is null when no popup exists.
AltPopupDialog* g_active = nullptr;

constexpr int kVisibleRows = 10;
// Room the window manager takes in a caption for its icon and buttons.
constexpr int kCaptionButtons = 110;

}  // namespace

// --- The popup ---

AltPopupDialog::AltPopupDialog(wxWindow* parent, const AltPopupModel& model,
                               const wxPoint& screenPosition, const win::wxui::DisplayFonts& fonts)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX),
      model_(model) {
  g_active = this;
  // The caption is the source word: the Korean word from Korean to Japanese, else the
  // Japanese one.
  const bool koreanSource = model.direction == contract::Direction::kKoreanToJapanese;
  SetTitle(wxString::FromUTF8(koreanSource ? plat::KsToUtf8(model.source) : plat::SjisToUtf8(model.source)));
  list_ = new win::wxui::CandidateListBox(this, fonts);
  FillCandidateList(model, list_->Items());
  list_->Reload();
  const int count = RowCount();
  learn_ = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8("学習"));
  learn_->SetValue(model.learn);
  retranslate_ = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8("韓日再翻訳"));
  // Starts ticked even when the box is hidden on the next line. Accept() reads the value without
  // asking whether the box is shown, so the model receives true in that case.
  retranslate_->SetValue(true);
  retranslate_->Show(model.retranslateShown);
  retranslate_->Enable(model.notLocked);
  learn_->Enable((model.options & kAltLearnUsable) && model.notLocked);
  // Rows: all of them up to ten, else ten and the scroll bar.
  int widest = 0;
  for (int i = 0; i < count; ++i) widest = std::max(widest, list_->ItemWidth(i));
  // The scroll bar's width is added only when the list will scroll. With 14 candidates the list is
  // ten rows high and wider by the bar; with none it still keeps the height of one row.
  const int margin = 8 + (count > kVisibleRows ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list_) : 0);
  list_->SetMinClientSize(wxSize(widest + margin,
                                 list_->RowHeight() * std::min(std::max(count, 1), kVisibleRows)));
  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  boxes->Add(learn_, 0, wxALL, 2);
  boxes->AddStretchSpacer();
  boxes->Add(retranslate_, 0, wxALL, 2);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(list_, 1, wxEXPAND);
  all->Add(boxes, 0, wxEXPAND);
  SetSizerAndFit(all);
  // Wide enough that the window manager's caption shows the whole word beside its buttons.
  const wxFont& captionFont = fonts.ForKind(koreanSource ? doc::kKindKorean : doc::kKindJapanese);
  int titleWidth = 0;
  // The caption font is passed explicitly because GetTextExtent would otherwise measure in the
  // dialog's own font.
  GetTextExtent(GetTitle(), &titleWidth, nullptr, nullptr, nullptr, &captionFont);
  const int captionWidth = titleWidth + kCaptionButtons;
  if (GetSize().x < captionWidth) SetSize(captionWidth, -1);
  if (count > 0) list_->SetSelection(0);
  // Setting the selection from code sends no wxEVT_LISTBOX, so the check boxes are brought into
  // line by hand here, as in Select().
  SelectionChanged();

  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectionChanged(); });
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Accept(); });
  // The char hook sees keys before the focused child does, so Enter accepts even while a check box
  // has the focus. Other keys must be skipped, or the arrows would never reach the list.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) Accept();
    else if (e.GetKeyCode() == WXK_ESCAPE) EndModal(wxID_CANCEL);
    else e.Skip();
  });

  // Under the word, kept inside the work area of its display.
  wxPoint at = screenPosition;
  const int index = wxDisplay::GetFromPoint(at);
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0 : index).GetClientArea();
  const wxSize size = GetSize();
  // With a right edge of 1919 and a popup 300 wide, an x of 1700 would reach 2000, so it moves to
  // 1619. The max keeps the left edge visible when the popup is wider than the area.
  if (at.x + size.x > area.GetRight()) at.x = std::max(area.GetLeft(), area.GetRight() - size.x);
  if (at.y + size.y > area.GetBottom()) at.y = std::max(area.GetTop(), area.GetBottom() - size.y);
  if (parent) Move(at);
  else CentreOnScreen();
}

// The comparison keeps a popup that is going away from clearing the pointer of a later one.
AltPopupDialog::~AltPopupDialog() {
  if (g_active == this) g_active = nullptr;
}

AltPopupDialog* AltPopupDialog::Active() { return g_active; }

// Parts of one row can differ in code page, so each is converted to UTF-8 by itself before
// joining.
std::string AltPopupDialog::RowText(int index) const {
  std::string text;
  for (const win::CandidatePart& part : list_->Items().ItemParts(index).parts)
    text += part.codePage == plat::kCpKorean ? plat::KsToUtf8(part.text) : plat::SjisToUtf8(part.text);
  return text;
}

void AltPopupDialog::Select(int index) {
  list_->SetSelection(index);
  SelectionChanged();
}

// When the model is locked, the boxes stay as the constructor left them, disabled. Otherwise both
// need a candidate row, and learning also needs its option bit.
void AltPopupDialog::SelectionChanged() {
  if (!model_.notLocked) return;
  const bool candidate = model_.IsCandidate(list_->GetSelection());
  learn_->Enable(candidate && (model_.options & kAltLearnUsable));
  retranslate_->Enable(candidate);
}

// If the model refuses the row, the bell sounds, the popup stays open and choice_ is untouched. On
// success choice_ is stored before the modal loop ends, since RunPopup reads it afterwards.
bool AltPopupDialog::Accept() {
  AltChoice choice;
  if (!model_.Accept(list_->GetSelection(), learn_->GetValue(), retranslate_->GetValue(), &choice)) {
    wxBell();
    return false;
  }
  choice_ = choice;
  EndModal(wxID_OK);
  return true;
}

// --- The commands ---

WordCommands::WordCommands(win::wxui::EditorCanvas& canvas, const std::string& dataFolder,
                           std::function<void()> startRun, std::function<void(int)> post)
    : canvas_(canvas),
      display_(canvas.Editor(), direction_),
      learned_(dataFolder, canvas.Editor().DocHost(),
               [](contract::Direction direction) { EngineOf(direction).ReloadUserDict(); }),
      alternatives_(canvas.Editor(), display_, direction_, learned_, *this),
      startRun_(std::move(startRun)),
      post_(std::move(post)) {}

int WordCommands::WordDictionaryKind(contract::Direction direction, const std::string& source,
                                     const std::string& translation) {
  return EngineOf(direction).GetWordDicType(source.c_str(), translation.c_str());
}

void WordCommands::RunPopup(const AltPopupModel& model, int x, int y, AltChoice* choice) {
  // The popup wants screen coordinates; the extra 2 pixels leave a small gap below the given
  // point.
  const wxPoint screen = canvas_.ClientToScreen(wxPoint(x, y + 2));
  AltPopupDialog popup(&canvas_, model, screen, canvas_.Fonts());
  *choice = popup.ShowModal() == wxID_OK ? popup.Choice() : AltChoice{};
  canvas_.SetFocus();
}

// Puts the sentence under temporary flags for one run and leaves the flags to give back in
// restore_ for RunEnded(). That must be stored before startRun_, so that even a run ending inside
// the call finds it.
void WordCommands::Retranslate(int sentence, std::uint16_t during, std::uint16_t after) {
  win::CPaneEdit& editor = canvas_.Editor();
  doc::CSentenceStore& store = editor.Store();
  store.SetFlags(sentence, during, doc::kBySentence, false);
  restore_ = Restore{sentence, after};
  editor.ClearSelection(true);
  editor.SetCaretPos(win::TextPos{sentence, 0, 0, store.SourceKind()}, doc::kBySentence, false);
  startRun_();
}

void WordCommands::RunEnded() {
  // Empty when the run did not come from Retranslate(), and then no flags are touched.
  if (!restore_) return;
  const Restore r = *restore_;
  restore_.reset();
  doc::CSentenceStore& store = canvas_.Editor().Store();
  // Sentence numbers start at 1, and the store may have shrunk during the run.
  if (r.sentence < 1 || r.sentence > store.GetSentenceCount()) return;
  // The translation's own status stays; the locks and marks are given back.
  const int now = store.GetFlags(r.sentence, doc::kBySentence);
  // The low byte comes from the saved flags, the high byte from the current ones: saved 0x0012 and
  // current 0x8304 give 0x8312.
  store.SetFlags(r.sentence, static_cast<std::uint16_t>((r.flags & 0x00FF) | (now & 0xFF00)), doc::kBySentence, true);
  canvas_.Editor().RepaintSentence(r.sentence, doc::kBySentence, 0);
}

void WordCommands::StartRegistration() { post_(win::kCmdUserDictionary); }

}  // namespace tav::app::wxui
