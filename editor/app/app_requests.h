// What reaches the editor from outside: its command line, the translation requests of other
// programs (WM_COPYDATA 778 and 889) and the messages by which a second start hands its
// request to the instance that runs. The window class, messages and codes other programs use
// are those of "platform/program_contract.h".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace tav::app {

// The probe mutex that tells a new start that an instance runs, and the one that
// serialises start-ups.
inline constexpr const char* kProbeMutex = "START_TVL2_MTX";
inline constexpr const char* kStartMutex = "Tavlin2Mutex";

// A notice the main window takes and does nothing with.
inline constexpr std::uint32_t WM_IGNORED_NOTICE = plat::WM_USER + 15;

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
  std::optional<contract::Direction> direction;  // "KJ" or "JK"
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

// The mode a direction asks for (1 Korean to Japanese; for Japanese to Korean 0, the three-way
// mode, or 2 when `jkAsJkj` is off); no direction keeps `current`.
int ModeOfDirection(std::optional<contract::Direction> direction, int current, bool jkAsJkj);

// A second start's file, handed to the running editor: the file kind in decimal, "^" and the
// path made absolute where the second start ran (the running editor has another current
// folder). Parse gives false for data that is no such request.
std::string OpenFileRequest(int fileKind, const std::string& path);
bool ParseOpenFileRequest(const void* data, std::uint32_t size, int* fileKind, std::string* path);

}  // namespace tav::app
