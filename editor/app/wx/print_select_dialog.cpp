// The print selection dialog asked before printing or previewing.
#include "editor/app/wx/print_select_dialog.h"

#include <wx/button.h>
#include <wx/fontdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include "editor/document/messages.h"
#include "platform/message_box.h"
#include "platform/wx/utf8_text.h"

namespace tav::app::wxui {
namespace {

// The message ReadNumbers shows when a sentence-number field does not hold a whole unsigned
// number.
constexpr int kNumberMessage = 61719;

using plat::gui::U;

// A text that is a whole unsigned number.
bool ReadUnsigned(const wxString& text, unsigned* value) {
  const std::string s = text.ToStdString();
  // Ten digits are enough for 4294967295, and the limit also keeps the conversion below from
  // overflowing.
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  const unsigned long long n = std::strtoull(s.c_str(), nullptr, 10);
  // Ten digits can still exceed 32 bits: 4294967295 passes and 4294967296 is refused. The caller's
  // value is written only on success.
  if (n > 0xFFFFFFFFull) return false;
  *value = static_cast<unsigned>(n);
  return true;
}

}  // namespace

// Without a name, or with either paper side missing, the result keeps the defaults of
// PrinterMetrics, and the margins are then judged against those.
PrinterMetrics PrinterInfo::Metrics() const {
  PrinterMetrics m;
  if (!name.empty() && paperWidthMm > 0 && paperHeightMm > 0) {
    m.widthMm = paperWidthMm;
    m.heightMm = paperHeightMm;
  }
  return m;
}

// The host and the model are held by reference and must outlive the dialog. Margin edits go into
// the model as they are made, while the sentence numbers are stored by ReadNumbers, on a radio
// click or on OK.
PrintSelectDialog::PrintSelectDialog(wxWindow* parent, doc::DocumentHost& host, PrintSelection& model,
                                     bool preview, PrinterInfo printer, std::function<PrinterInfo()> setup)
    : wxDialog(parent, wxID_ANY, U(preview ? "印刷ﾌﾟﾚﾋﾞｭｰ選択" : "印刷選択")),
      host_(host),
      model_(model),
      printer_(std::move(printer)),
      setup_(std::move(setup)) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);

  // What is printed.
  auto* content = new wxStaticBoxSizer(wxVERTICAL, this, U("印刷内容"));
  // The content radios are one group of the toolkit's (exactly one checked), the directions
  // another, greyed while the texts are not printed side by side.
  const auto radio = [&](wxSizer* sizer, int id, const std::string& text, int indent = 0) {
    // A radio with wxRB_GROUP opens a group that takes in the radios created after it, up to the
    // next such radio. The calls below must therefore keep their order: four content radios, then
    // the directions.
    const bool starts = id == kPsSourceOnly || id == kPsDirectionJk;
    auto* r = new wxRadioButton(content->GetStaticBox(), id, wxString::FromUTF8(text), wxDefaultPosition,
                                wxDefaultSize, starts ? wxRB_GROUP : 0);
    r->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { ClickRadio(id); });
    sizer->Add(r, 0, wxLEFT | wxTOP, 4 + indent);
    // Radios that the model does not offer are still created but hidden, so FindWindow finds them
    // and ShowRadios needs no null checks.
    r->Show(model_.Shown(id));
  };
  radio(content, kPsSourceOnly, "原文のみ(&O)");
  radio(content, kPsJapaneseOnly, "日訳文のみ(&J)");
  radio(content, kPsTranslationOnly, model_.TranslationOnlyText());
  radio(content, kPsParallel, "対訳(&T)");  // the last of the content group
  radio(content, kPsDirectionJk, "日韓(&1)", 16);
  radio(content, kPsDirectionKj, "韓日(&2)", 16);
  radio(content, kPsDirectionJkj, "日韓日(&3)", 16);
  radio(content, kPsDirectionEdit, "編集", 16);
  // ShowRadios leaves this direction out when it enables the others, so it stays greyed.
  FindWindow(kPsDirectionEdit)->Disable();
  left->Add(content, 0, wxEXPAND | wxALL, 6);

  // Which sentences.
  auto* range = new wxStaticBoxSizer(wxVERTICAL, this, U("印刷範囲"));
  for (const auto& [id, text] : {std::pair{kPsAllSentences, "全ての文(&A)"}, std::pair{kPsSentenceRange, "対訳文番号指定(&S)"}}) {
    auto* r = new wxRadioButton(range->GetStaticBox(), id, U(text), wxDefaultPosition, wxDefaultSize,
                                id == kPsAllSentences ? wxRB_GROUP : 0);
    // The init-capture copies id because a structured binding cannot be captured by its plain name
    // in C++17.
    r->Bind(wxEVT_RADIOBUTTON, [this, id = id](wxCommandEvent&) {
      model_.SetRangeChoice(id == kPsSentenceRange ? 1 : 0);
      ShowRadios();
    });
    range->Add(r, 0, wxLEFT | wxTOP, 4);
  }
  auto* numbers = new wxFlexGridSizer(2, 4, 8);
  for (const auto& [id, text] : {std::pair{kPsFirstSentence, "開始対訳文番号"}, std::pair{kPsLastSentence, "終了対訳文番号"}}) {
    numbers->Add(new wxStaticText(range->GetStaticBox(), wxID_ANY, U(text)), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(range->GetStaticBox(), id, wxString::Format("%u", id == kPsFirstSentence ? model_.First() : model_.Last()));
    field->SetMaxLength(10);
    // Typing tells the model at once that a number was edited, and the radios are redrawn since
    // that may change the range choice. Changes made by LeaveNumber itself are ignored through
    // filling_.
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      if (filling_) return;
      model_.NumberEdited();
      ShowRadios();
    });
    // The event is skipped so that the native control still completes its own focus handling.
    field->Bind(wxEVT_KILL_FOCUS, [this, id = id](wxFocusEvent& e) {
      e.Skip();
      LeaveNumber(id);
    });
    numbers->Add(field, 1, wxEXPAND);
  }
  range->Add(numbers, 0, wxALL, 6);
  left->Add(range, 0, wxEXPAND | wxALL, 6);

  // Margins, in millimetres.
  auto* margins = new wxStaticBoxSizer(wxVERTICAL, this, U("余白（mm）"));
  auto* grid = new wxFlexGridSizer(4, 4, 8);
  // This must stay a reference: the handlers below keep pointers to its four fields and write
  // through them for as long as the dialog lives.
  PrintMargins& m = model_.Margins();
  for (const auto& [id, text, value] :
       {std::tuple{kPsTopMargin, "上：", &m.top}, std::tuple{kPsBottomMargin, "下：", &m.bottom},
        std::tuple{kPsLeftMargin, "左：", &m.left}, std::tuple{kPsRightMargin, "右：", &m.right}}) {
    grid->Add(new wxStaticText(margins->GetStaticBox(), wxID_ANY, U(text)), 0, wxALIGN_CENTER_VERTICAL);
    auto* spin = new wxSpinCtrl(margins->GetStaticBox(), id, wxEmptyString, wxDefaultPosition,
                                wxSize(130, -1), wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0, 9999, static_cast<int>(*value));
    // The lower limit of 0 keeps the cast to unsigned from wrapping. The text handler below does
    // the same for typed digits, which need not raise a spin event.
    spin->Bind(wxEVT_SPINCTRL, [spin, value = value](wxSpinEvent&) { *value = static_cast<unsigned>(spin->GetValue()); });
    spin->Bind(wxEVT_TEXT, [spin, value = value](wxCommandEvent& e) {
      e.Skip();
      *value = static_cast<unsigned>(spin->GetValue());
    });
    grid->Add(spin);
  }
  margins->Add(grid, 0, wxALL, 6);
  right->Add(margins, 0, wxEXPAND | wxALL, 6);

  right->Add(new wxStaticText(this, kPsPaperSize, U("用紙ｻｲｽﾞ：")), 0, wxALL, 6);
  auto* font = new wxButton(this, kPsFont, U("ﾌｫﾝﾄ(&F)"));
  font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFont(); });
  right->Add(font, 0, wxALL, 6);
  auto* setupButton = new wxButton(this, kPsPrinterSetup, U("ﾌﾟﾘﾝﾀ設定(&P)"));
  // The set-up's answer replaces the whole printer record, so the next Accept checks the margins
  // against the new paper. With no set-up function the current printer is just shown again.
  setupButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (setup_) printer_ = setup_();
    ShowPrinter();
  });
  right->Add(setupButton, 0, wxALL, 6);
  auto* printerRow = new wxBoxSizer(wxHORIZONTAL);
  printerRow->Add(new wxStaticText(this, wxID_ANY, U("ﾌﾟﾘﾝﾀ名：")));
  printerRow->Add(new wxStaticText(this, kPsPrinterName, wxEmptyString, wxDefaultPosition, wxSize(160, -1)));
  right->Add(printerRow, 0, wxALL, 6);

  columns->Add(left, 1, wxEXPAND);
  columns->Add(right, 1, wxEXPAND);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(columns, 1, wxEXPAND);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, U("ｷｬﾝｾﾙ")));
  buttons->Realize();
  all->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
  SetSizerAndFit(all);
  // The event is not skipped, so the toolkit's own OK handling does not run and a refused Accept
  // leaves the dialog open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Accept()) EndModal(wxID_OK);
  }, wxID_OK);
  // Both calls look controls up by number, so they must come after the controls have been created.
  ShowPrinter();
  ShowRadios();
  CentreOnParent();
}

// Brings the radios in line with the model. Setting a radio from code raises no click event, so
// this does not lead back into ClickRadio.
void PrintSelectDialog::ShowRadios() {
  // Checking one radio of a group clears the others of the group.
  for (int id : {kPsSourceOnly, kPsJapaneseOnly, kPsTranslationOnly, kPsParallel})
    if (model_.Checked(id)) static_cast<wxRadioButton*>(FindWindow(id))->SetValue(true);
  // The directions matter only for side-by-side printing. Their mark is kept while greyed, so it
  // is still there when they are enabled again.
  const bool parallel = model_.Checked(kPsParallel);
  for (int id : {kPsDirectionJk, kPsDirectionKj, kPsDirectionJkj}) {
    auto* r = static_cast<wxRadioButton*>(FindWindow(id));
    if (model_.Checked(id)) r->SetValue(true);
    r->Enable(parallel);
  }
  static_cast<wxRadioButton*>(FindWindow(model_.RangeChoice() == 0 ? kPsAllSentences : kPsSentenceRange))
      ->SetValue(true);
}

// Without a printer name neither label is touched, so a dialog opened with no printer keeps the
// texts given in the constructor. An A4 printer shows 210 * 297.
void PrintSelectDialog::ShowPrinter() {
  if (!printer_.name.empty()) {
    if (printer_.paperWidthMm > 0)
      static_cast<wxStaticText*>(FindWindow(kPsPaperSize))
          ->SetLabel(wxString::Format(U("用紙ｻｲｽﾞ:%d * %d"), printer_.paperWidthMm, printer_.paperHeightMm));
    static_cast<wxStaticText*>(FindWindow(kPsPrinterName))->SetLabel(wxString::FromUTF8(printer_.name));
  }
}

// The toolkit has already moved the mark when a user's click arrives here. If a number is refused,
// the model stays unchanged and ShowRadios puts the mark back.
void PrintSelectDialog::ClickRadio(int id) {
  if (!ReadNumbers()) {
    ShowRadios();
    return;
  }
  model_.Click(id);
  ShowRadios();
}

// Both fields are parsed before either number is stored, so a bad last number does not leave a new
// first number in the model. The first bad field gets the message and the focus.
bool PrintSelectDialog::ReadNumbers() {
  unsigned first = 0, last = 0;
  for (auto [id, out] : {std::pair{kPsFirstSentence, &first}, std::pair{kPsLastSentence, &last}}) {
    auto* field = static_cast<wxTextCtrl*>(FindWindow(id));
    if (!ReadUnsigned(field->GetValue(), out)) {
      doc::AppMessageBoxById(host_, kNumberMessage, plat::MB_OK);
      field->SetFocus();
      return false;
    }
  }
  model_.SetFirst(first);
  model_.SetLast(last);
  return true;
}

void PrintSelectDialog::LeaveNumber(int id) {
  auto* field = static_cast<wxTextCtrl*>(FindWindow(id));
  unsigned typed = 0;
  if (!ReadUnsigned(field->GetValue(), &typed)) return;  // refused when the dialog exchanges
  // The model answers with the number to show, which may differ from the typed one. Numbers are
  // compared, not texts, so a typed 007 stays as it is when the answer is 7.
  const unsigned shown = id == kPsFirstSentence ? model_.LeaveFirst(typed) : model_.LeaveLast(typed);
  if (shown == typed) return;
  filling_ = true;
  field->ChangeValue(wxString::Format("%u", shown));
  filling_ = false;
}

void PrintSelectDialog::ChooseFont() {
  const PrintFont& current = model_.Font();
  wxFontData data;
  // The stored height may be negative, so its absolute value is used as the pixel size, and 0
  // becomes 1.
  wxFontInfo info(wxSize(0, std::max(1, std::abs(current.height))));
  info.FaceName(wxString::FromUTF8(current.faceName));
  if (current.weight >= 600) info.Bold();
  data.SetInitialFont(wxFont(info));
  data.EnableEffects(false);
  wxFontDialog dialog(this, data);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxFont chosen = dialog.GetFontData().GetChosenFont();
  // Starting from a copy keeps the fields that are not set below. The model changes only through
  // FontChosen, so cancelling has no effect on it.
  PrintFont font = current;
  // The height is stored negated, so a font 40 pixels high becomes -40, which the absolute value
  // above turns back into 40 next time.
  font.height = -chosen.GetPixelSize().GetHeight();
  font.width = 0;
  font.weight = chosen.GetNumericWeight();
  font.faceName = chosen.GetFaceName().utf8_string();
  model_.FontChosen(font);
}

// The numbers must be read first, because the model judges what it holds and not what the fields
// show.
bool PrintSelectDialog::Accept() {
  if (!ReadNumbers()) return false;
  // The result is 0 when the margins fit, otherwise the number of the control that should get the
  // focus. Refused margins remain in the model, since the spin controls have already written them
  // there.
  const int refused = model_.Accept(printer_.Metrics(), &choices_);
  if (refused == 0) return true;
  FindWindow(refused)->SetFocus();
  doc::AppMessageBoxById(host_, kMsgMarginsTooWide, plat::MB_OK);
  return false;
}

}  // namespace tav::app::wxui
