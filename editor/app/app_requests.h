// What reaches the editor from outside: its command line, the translation requests of other
// programs (WM_COPYDATA 778 and 889) and the messages by which a second start hands its
// request to the instance that runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_types.h"

namespace tav::app {

// The main window's class, by which other programs find the editor.
inline constexpr const char* kMainWindowClass = "TavlinV2MainWindow";
// The probe mutex that tells a new start that an instance runs, and the one that
// serialises start-ups.
inline constexpr const char* kProbeMutex = "START_TVL2_MTX";
inline constexpr const char* kStartMutex = "Tavlin2Mutex";

enum AppMessage : std::uint32_t {
  WM_TRANSREQUEST = plat::WM_USER + 25,  // wParam the sender's "MC", lParam the direction
  WM_IGNORED_NOTICE = plat::WM_USER + 15,
  // The view announces itself to the window named by "FH".
  WM_VIEW_CREATED = plat::WM_USER + 20,
  WM_VIEW_DESTROYED = plat::WM_USER + 21,
};

enum CopyDataCode : std::uint32_t {
  USERDICT_JK_CHANGED = 100,
  USERDICT_KJ_CHANGED = 101,
  USERDICT_TOOL_EXIT = 102,
  FILE_TRANSLATOR_EXIT = 103,
  // A second start's file for the running editor to open: OpenFileRequest's text.
  OPEN_FILE_REQUEST = 104,
  MSG_JK_TRAN_REQUEST = 778,
  MSG_KJ_TRAN_REQUEST = 889,
};

// The exit status of a failed start with the switch "K".
constexpr int kFailedStartExitCode = 20000;

struct CommandLine {
  int openFileKind = 0;  // 5 with "FILE_TEXT"
  bool switchC = false;
  bool switchK = false;
  bool switchX = false;
  bool switchBrowser = false;
  plat::HWND switchFH = 0;
  bool switchMC = false;
  int direction = -1;  // 1 "KJ", 2 "JK"
  std::string file;    // the last argument that is not a switch
  std::vector<std::string> unknown;  // switches this parser does not know
};

// Reads the arguments (without the program's name). A switch begins with "-" or "/";
// "FILE_TEXT" and the letters of "FH" are compared with their case, the others in any case.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// A translation request: the decimal number of the requester's window, "^", the text. Read
// within the data's length (a missing terminator ends the text at the data's end). False for
// a request without "^", with window 0 or with nothing to translate.
bool ParseTranslationRequest(const void* data, std::uint32_t size, plat::HWND* window,
                             std::string* text);

// The mode a direction asks for (1 "KJ" Korean to Japanese, 2 "JK" the three-way mode, or
// Japanese to Korean when `jkAsJkj` is off); -1 and any other direction keep `current`.
int ModeOfDirection(int direction, int current, bool jkAsJkj);

// A second start's file, handed to the running editor: the file kind in decimal, "^" and the
// path made absolute where the second start ran (the running editor has another current
// folder). Parse gives false for data that is no such request.
std::string OpenFileRequest(int fileKind, const std::string& path);
bool ParseOpenFileRequest(const void* data, std::uint32_t size, int* fileKind, std::string* path);

}  // namespace tav::app
