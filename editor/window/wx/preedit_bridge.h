// The toolkit's input-method context of a window, reached directly: wxWidgets 3.2 on GTK hands
// committed text over as character events but keeps the composition string to itself. The
// bridge listens to the context's composition changes, tells the input method where the caret
// stands, and chooses whether the composition is shown in the text (on the spot) or in the
// input method's own window.
#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <functional>
#include <string>

namespace tav::win::wxui {

class PreeditBridge {
 public:
  using Handler = std::function<void(const std::u16string& composition)>;
  PreeditBridge(wxWindow& window, Handler onPreedit);
  ~PreeditBridge();
  PreeditBridge(const PreeditBridge&) = delete;
  PreeditBridge& operator=(const PreeditBridge&) = delete;

  // False when the window has no input-method context of its own.
  bool Connected() const { return context_ != nullptr; }
  // The caret's cell in client coordinates: the input method's windows open next to it.
  void SetCaretRect(const wxRect& rect);
  // On the spot: the composition comes to the handler; otherwise the input method shows it.
  void SetOnTheSpot(bool on);
  // The composition string changed (the context's signal lands here).
  void CompositionChanged();

 private:
  void* context_ = nullptr;  // the GTK input-method context
  unsigned long handlerId_ = 0;
  Handler onPreedit_;
  bool onTheSpot_ = true;
};

}  // namespace tav::win::wxui
