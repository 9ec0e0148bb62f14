// Requests by handle carried out on a wx top-level window.
#include "platform/wx/frame_requests.h"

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

WINDOWPLACEMENT PlacementOf(const wxTopLevelWindow& frame) {
  WINDOWPLACEMENT placement;
  placement.showCmd = !frame.IsShown()      ? SW_HIDE
                      : frame.IsIconized()  ? SW_SHOWMINIMIZED
                      : frame.IsMaximized() ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
  const wxRect rect = frame.GetRect();
  placement.rcNormalPosition = {rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1,
                                rect.GetBottom() + 1};
  return placement;
}

void Record(wxTopLevelWindow& frame, HWND hwnd) {
  const WINDOWPLACEMENT placement = PlacementOf(frame);
  DefWindowProc(hwnd, WM_PLACEMENTREQUEST, 0, reinterpret_cast<LPARAM>(&placement));
}

}  // namespace

std::optional<LRESULT> AnswerFrameRequest(wxTopLevelWindow& frame, HWND hwnd,
                                          std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWREQUEST: {
      bool wasVisible = frame.IsShown();
      ApplyShowCommand(frame, static_cast<int>(wParam));
      Record(frame, hwnd);
      // The toolkit may still count a frame whose showing it deferred as shown: a hidden
      // frame is listed hidden whatever it says.
      if (static_cast<int>(wParam) == SW_HIDE) DefWindowProc(hwnd, WM_SHOWREQUEST, SW_HIDE, 0);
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
  auto record = [&frame, hwnd](wxEvent& event) {
    event.Skip();
    Record(frame, hwnd);
  };
  frame.Bind(wxEVT_SHOW, record);
  frame.Bind(wxEVT_MOVE, record);
  frame.Bind(wxEVT_SIZE, record);
  frame.Bind(wxEVT_ICONIZE, record);
  frame.Bind(wxEVT_MAXIMIZE, record);
  Record(frame, hwnd);
}

}  // namespace plat::gui
