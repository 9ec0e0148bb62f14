// Requests by handle carried out on a wx top-level window.
#include "platform/wx/frame_requests.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include "platform/messages.h"

namespace plat::gui {

namespace {

void ApplyShowCommand(wxTopLevelWindow& frame, int command) {
  switch (command) {
    case SW_HIDE:
      frame.Hide();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      frame.Show();
      frame.Iconize(true);
      break;
    case SW_SHOWMAXIMIZED:
      frame.Show();
      frame.Maximize(true);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      frame.Show();
      frame.Iconize(false);
      frame.Maximize(false);
      break;
    default:  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE
      frame.Show();
      break;
  }
}

WINDOWPLACEMENT PlacementOf(const wxTopLevelWindow& frame, bool visible) {
  WINDOWPLACEMENT placement;
  placement.showCmd = !visible              ? SW_HIDE
                      : frame.IsIconized()  ? SW_SHOWMINIMIZED
                      : frame.IsMaximized() ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
  const wxRect rect = frame.GetRect();
  placement.rcNormalPosition = {rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1,
                                rect.GetBottom() + 1};
  return placement;
}

void Record(wxTopLevelWindow& frame, HWND hwnd, bool visible) {
  const WINDOWPLACEMENT placement = PlacementOf(frame, visible);
  DefWindowProc(hwnd, WM_PLACEMENTREQUEST, 0, reinterpret_cast<LPARAM>(&placement));
}

// After a request the frame is what the request made it.
void Record(wxTopLevelWindow& frame, HWND hwnd) { Record(frame, hwnd, frame.IsShown()); }

}  // namespace

std::optional<LRESULT> AnswerFrameRequest(wxTopLevelWindow& frame, HWND hwnd,
                                          std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWREQUEST: {
      bool wasVisible = frame.IsShown();
      ApplyShowCommand(frame, static_cast<int>(wParam));
      Record(frame, hwnd);
      return wasVisible ? 1 : 0;
    }
    case WM_RAISEREQUEST:
      frame.Show();
      frame.Raise();
      Record(frame, hwnd);
      return 1;
    case WM_PLACEMENTREQUEST: {
      if (lParam == 0) return 0;
      const auto& placement = *reinterpret_cast<const WINDOWPLACEMENT*>(lParam);
      const RECT& r = placement.rcNormalPosition;
      if (r.right > r.left && r.bottom > r.top) {
        frame.SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
      }
      ApplyShowCommand(frame, static_cast<int>(placement.showCmd));
      Record(frame, hwnd);
      return 1;
    }
    case WM_SETTEXT:
      frame.SetTitle(wxString::FromUTF8(lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""));
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return std::nullopt;
  }
}

void TrackFrameState(wxTopLevelWindow& frame, HWND hwnd) {
  // Moves, sizes and state changes keep the visibility listed. Only a showing or hiding
  // changes it, and a showing counts only once the window really is shown: the map
  // notification of an earlier showing can arrive after a hide and make the toolkit count the
  // frame shown for a moment, though the window stays hidden.
  auto keep = [&frame, hwnd](wxEvent& event) {
    event.Skip();
    Record(frame, hwnd, IsWindowVisible(hwnd) && frame.IsShown());
  };
  frame.Bind(wxEVT_SHOW, [&frame, hwnd](wxShowEvent& event) {
    event.Skip();
    Record(frame, hwnd, event.IsShown() && frame.IsShown() &&
                            gtk_widget_get_visible(frame.GetHandle()));
  });
  frame.Bind(wxEVT_MOVE, keep);
  frame.Bind(wxEVT_SIZE, keep);
  frame.Bind(wxEVT_ICONIZE, keep);
  frame.Bind(wxEVT_MAXIMIZE, keep);
  Record(frame, hwnd);
}

}  // namespace plat::gui
