// The main window's bars on the toolkit: the progress display laid over the status bar, the
// tool bar's buttons, and the tool bar's customisation dialog.
#pragma once

#include <wx/dialog.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <functional>
#include <memory>

#include "editor/app/drag_list.h"
#include "editor/app/progress_display.h"
#include "editor/app/tool_bar.h"

class wxCheckBox;
class wxChoice;
class wxListCtrl;

namespace tav::app::wxui {

// Paints the part done tiled with its picture and the rest in its background colour, keeping
// a one-pixel margin; nothing is erased under it.
class TextProgressCtrl : public wxWindow {
 public:
  TextProgressCtrl(wxWindow* parent, wxWindowID id);
  void SetRange(int lower, int upper);
  void SetPos(int position);
  void SetStep(int step) { range_.SetStep(step); }
  const ProgressRange& Range() const { return range_; }
  // What a paint draws, on any device context of the control's size.
  void PaintOn(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  ProgressRange range_;
  wxBitmap tile_;
};

// Puts the buttons of the settings on a bar (emptied first): `idOfCommand` gives the tool's
// id for a button's command.
void FillToolBar(wxToolBar& bar, const BarSettings& settings,
                 const std::function<int(int)>& idOfCommand);
// The bar's style bits for the settings (labels under the icons or not).
long ToolBarStyle(const BarSettings& settings);

// "ツールバーカスタマイズ": the buttons on the bar and those available, added, removed and
// reordered; OK refuses more rows than the bar holds.
class ToolBarCustomDialog : public wxDialog {
 public:
  ToolBarCustomDialog(wxWindow* parent, const BarSettings& settings);
  ToolBarCustomizer& Model() { return model_; }
  // The settings chosen, once the dialog ended with OK.
  const BarSettings& Chosen() const { return chosen_; }

  // The dialog's buttons; also for tests.
  void AddSelected();
  void RemoveSelected();
  void ResetToDefaults();
  // OK: false when refused (the message was shown and the dialog stays open).
  bool Accept();
  // The highlighted bar button to `position` (a row dragged within the bar list).
  void MoveSelected(int position);
  // Selects a row of a list (-1: none).
  void SelectAvailable(int row);
  void SelectCurrent(int row);
  wxListCtrl* AvailableList() const { return available_; }
  wxListCtrl* CurrentList() const { return current_; }

 private:
  void ShowModel();
  void ReadControls();
  int SelectedRow(wxListCtrl* list) const;
  ToolBarCustomizer model_;
  BarSettings chosen_;
  wxListCtrl* available_ = nullptr;
  wxListCtrl* current_ = nullptr;
  wxCheckBox* text_ = nullptr;
  wxChoice* size_ = nullptr;
  // Rows dragged between and within the lists act through the dialog's buttons.
  std::unique_ptr<DragListOwner> drag_;
};

}  // namespace tav::app::wxui
