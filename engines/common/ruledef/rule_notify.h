// How the rule services answer a rule editor's window: WM_COPYDATA with a code and either one
// plain record or a zero-terminated text, wParam 0. The texts come from the engine's string
// table, in KS X 1001.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_types.h"

namespace ruledef {

// Notification codes of the post-translation rule services.
enum PostCode : std::uint32_t {
  POST_DATA = 1324,
  POST_FIND_MSG = 1325,
  POST_DELETE_MSG = 1326,
  POST_SAVE_MSG = 1327,
  POST_PACK_MSG = 1328,
  POST_END = 1329,
};
// Notification codes of the applicability rule services.
enum TekiCode : std::uint32_t {
  TEKI_DATA = 1424,
  TEKI_FIND_MSG = 1425,
  TEKI_DELETE_MSG = 1426,
  TEKI_SAVE_MSG = 1427,
  TEKI_PACK_MSG = 1428,
  TEKI_END = 1429,
};

// Numbers of the string-table texts the services send.
enum RuleTextNumber : int {
  kTextNotFound = 4,
  kTextDeleted = 5,
  kTextCannotOpen = 6,
  kTextNothingToDelete = 7,
  kTextSaved = 8,
  kTextAdded = 9,
  kTextPacked = 10,
};

// The string-table text of that number (KS X 1001), empty for an unknown number.
std::string LoadRuleText(int number);

void SendText(plat::HWND window, std::uint32_t code, const std::string& text);
void SendRecord(plat::HWND window, std::uint32_t code, const void* record, std::uint32_t size);
// Sends the string-table text of that number with the code.
void SendStringMessage(plat::HWND window, std::uint32_t code, int number);

}  // namespace ruledef
