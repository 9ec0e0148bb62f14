// The mode preview dialog.
#include "editor/window/wx/mode_preview_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "editor/document/sentence_table.h"
#include "editor/window/wx/color_edit.h"
#include "platform/codepage.h"

namespace tav::win::wxui {

namespace {
constexpr int kPreviewPoints = 9;
const wxSize kPreviewSize(420, 240);


// The preview: read-only, on white, without a menu.
ColorEdit* PreviewEdit(wxWindow* parent, int id, const std::string& bytes, int kind,
                       const DisplayFonts& fonts, wxSize size) {
  auto* edit = new ColorEdit(parent, id, size);
  edit->SetFont(fonts.ForKind(kind));
  // The kind decides how the bytes are read, so the same bytes can give two different texts.
  // ChangeValue fills the edit without sending a text event.
  edit->ChangeValue(BytesToWx(bytes, kind));
  return edit;
}
}  // namespace

ModePreviewDialog::ModePreviewDialog(wxWindow* parent, const doc::ModePreviewRequest& request,
                                     const DisplayFonts& fonts)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("プレビュー")) {
  SetFont(wxFont(wxFontInfo(kPreviewPoints).FaceName("Noto Sans CJK JP")));
  model_.message = plat::SjisToUtf8(request.message);
  // Unlike the message and the caption, the preview stays as raw bytes, because each pane decodes
  // them in its own language.
  model_.preview = request.previewText;
  model_.newModeCaption = plat::SjisToUtf8(request.buttonCaption);
  model_.twoPanes = request.twoPanes;
  model_.hasSecondFont = request.twoPanes;
  const int firstKind = request.koreanFont ? doc::kKindKorean : doc::kKindJapanese;
  // The opposite of the first kind, so two panes show the text in both readings.
  const int secondKind = request.koreanFont ? doc::kKindJapanese : doc::kKindKorean;

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, 1000, wxString::FromUTF8(model_.message)), 0, wxALL, 8);
  auto* panes = new wxBoxSizer(wxHORIZONTAL);
  // Two panes share the width: 210 by 240 each instead of one of 420 by 240.
  const wxSize paneSize = model_.ShowsSecondPane() ? wxSize(kPreviewSize.x / 2, kPreviewSize.y) : kPreviewSize;
  panes->Add(PreviewEdit(this, kIdFirstPreview,
                         TruncatePreview(model_.preview, KindCodePage(firstKind)), firstKind, fonts,
                         paneSize),
             1, wxEXPAND | wxRIGHT, 4);
  if (model_.ShowsSecondPane())
    panes->Add(PreviewEdit(this, kIdSecondPreview, model_.preview, secondKind, fonts, paneSize), 1,
               wxEXPAND);
  top->Add(panes, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* newMode = new wxButton(this, kIdNewMode, wxString::FromUTF8(model_.newModeCaption));
  newMode->SetDefault();
  buttons->Add(newMode, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kIdCurrentMode, wxString::FromUTF8(model_.CurrentButtonCaption())), 0,
               wxRIGHT, 6);
  // Without this button the dialog can still be cancelled by closing its window.
  if (model_.ShowsCancel())
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル")));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);

  // These handlers do not skip the event, so wxDialog's own handling of the OK and cancel ids does
  // not run and the answer goes through End.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(kAnswerNewMode); }, kIdNewMode);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(kAnswerCurrentMode); }, kIdCurrentMode);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(kAnswerCancel); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { End(kAnswerCancel); });
}

// Records the answer in the model before the modal loop ends, since RunModePreviewDialog reads it
// from there. The code given to EndModal only tells cancel from the rest: both modes end with
// wxID_OK.
void ModePreviewDialog::End(int answer) {
  switch (answer) {
    case kAnswerNewMode: model_.PressNewMode(); break;
    case kAnswerCurrentMode: model_.PressCurrentMode(); break;
    default: model_.PressCancel(); break;
  }
  // EndModal is valid only while the dialog runs modally; shown any other way, it is just hidden.
  if (IsModal()) EndModal(answer == kAnswerCancel ? wxID_CANCEL : wxID_OK);
  else Hide();
}

int RunModePreviewDialog(wxWindow* parent, const doc::ModePreviewRequest& request,
                         const DisplayFonts& fonts) {
  // The dialog lives on the stack, so its answer is read before it goes out of scope and no
  // pointer to it may be kept.
  ModePreviewDialog dialog(parent, request, fonts);
  dialog.ShowModal();
  return dialog.Result();
}

}  // namespace tav::win::wxui
