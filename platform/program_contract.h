// What the programs of the system say to one another: the direction of translation they pass,
// the window classes by which they find each other, the messages and WM_COPYDATA codes they
// send, the switches they start each other with and the registry place they share. Constants
// and conversions only, so that a program includes it and links nothing of another program.
// The numbers are those on the wire and in files: they never change.
#pragma once

#include <strings.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/window_types.h"

namespace tav::contract {

// The two directions of translation.
enum class Direction { kKoreanToJapanese, kJapaneseToKorean };

// The switch that names a direction on a command line: the editor takes it from the palette
// and a second start, Soraby from the editor ("/KJ", "/JK"; without its "/" here).
constexpr const char* DirectionSwitchName(Direction direction) {
  return direction == Direction::kKoreanToJapanese ? "KJ" : "JK";
}
// The direction a switch's name (after its "/" or "-") names, in any case; none for another.
inline std::optional<Direction> DirectionOfSwitchName(std::string_view name) {
  for (Direction d : {Direction::kKoreanToJapanese, Direction::kJapaneseToKorean}) {
    if (name.size() == 2 && strncasecmp(name.data(), DirectionSwitchName(d), 2) == 0) return d;
  }
  return std::nullopt;
}
// The palette hands its selection to the editor on the clipboard ("/X"); the editor tells
// Soraby that it started it ("/ME").
inline constexpr char kSwitchHandOver[] = "X";
inline constexpr char kSwitchStartedByEditor[] = "ME";

// ---- The editor ----

// The editor's main window, which takes the messages below.
inline constexpr char kEditorWindowClass[] = "TavlinV2MainWindow";
// The editor's key under HKEY_CURRENT_USER, and its value that names the folder holding "dat".
inline constexpr char kEditorRegistryKey[] = "Software\\Pliv\\Tavlin V2";
inline constexpr char kValueFilePath[] = "FilePath";

// Posted by a second start and by the editor to itself: wParam the "MC" switch, lParam the
// direction as TransRequestDirection writes it.
inline constexpr std::uint32_t WM_TRANSREQUEST = plat::WM_USER + 25;
// Posted to the window that "/FH" names when the view is made (wParam 1, lParam the view's
// window) and when it goes (wParam 1, lParam 0).
inline constexpr std::uint32_t WM_VIEW_CREATED = plat::WM_USER + 20;
inline constexpr std::uint32_t WM_VIEW_DESTROYED = plat::WM_USER + 21;

// WM_TRANSREQUEST's lParam: 1 Korean to Japanese, 2 Japanese to Korean, -1 none given.
constexpr plat::LPARAM TransRequestDirection(std::optional<Direction> direction) {
  if (!direction) return -1;
  return *direction == Direction::kKoreanToJapanese ? 1 : 2;
}
// What the editor reads from it: anything but 1 (none given too) asks for Japanese to Korean.
constexpr Direction DirectionOfTransRequest(plat::LPARAM value) {
  return value == 1 ? Direction::kKoreanToJapanese : Direction::kJapaneseToKorean;
}

// The codes of the WM_COPYDATA messages the editor's main window takes.
enum CopyDataCode : std::uint32_t {
  // Soraby saved a user dictionary (empty text): the engine of that direction reloads it.
  USERDICT_JK_CHANGED = 100,
  USERDICT_KJ_CHANGED = 101,
  // The companion program the editor started ends (empty text).
  USERDICT_TOOL_EXIT = 102,
  FILE_TRANSLATOR_EXIT = 103,
  // A second start's file for the running editor to open: the file kind in decimal, "^" and
  // the absolute path.
  OPEN_FILE_REQUEST = 104,
  // A translation: the requester's window in decimal, "^" and the text; answered to that
  // window with the same code and the translation.
  MSG_JK_TRAN_REQUEST = 778,
  MSG_KJ_TRAN_REQUEST = 889,
};

constexpr CopyDataCode UserDictChangedCode(Direction direction) {
  return direction == Direction::kKoreanToJapanese ? USERDICT_KJ_CHANGED : USERDICT_JK_CHANGED;
}

// ---- The palette ----

// The palette's window: a WM_CLOSE whose wParam is kCloseRefusedCode is ignored, and
// WM_DICTTOOLREQUEST brings up the dictionary tool.
inline constexpr char kPaletteWindowClass[] = "TavlinPalette2MainFrame";
inline constexpr std::uintptr_t kCloseRefusedCode = 4649;
inline constexpr std::uint32_t WM_DICTTOOLREQUEST = plat::WM_USER + 55;

}  // namespace tav::contract
