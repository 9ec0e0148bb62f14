// A small X client for the palette's window tests: a text box holding the text given on its
// command line, all of it selected, so that it owns the PRIMARY selection as a user's
// selection in any program does. Ends when it is killed.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

class SelectionOwnerApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 2) return false;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "selection owner", wxPoint(300, 300), wxSize(400, 120));
    auto* text = new wxTextCtrl(frame, wxID_ANY, argv[1], wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE);
    frame->Show();
    text->SetFocus();
    CallAfter([text] { text->SetSelection(-1, -1); });
    return true;
  }
};

wxIMPLEMENT_APP(SelectionOwnerApp);
