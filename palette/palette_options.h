// The palette's options (row or column, the saved position and whether it is restored,
// whether the dictionary tool is told to quit at exit, the settings dialog's page), kept in
// the registry under the palette's key; and the build stamp of the about box.
#pragma once

#include <string>

namespace gremmit {

class PaletteOptions {
 public:
  // Reads the values (defaults: row, (0, 0), position kept, dictionary tool told to quit).
  void Load();
  // Writes them back: BTNX, BTNY, BUTTONKEEP in "BROWSER", VERT in "OPTION", ZELKEXET in
  // "DISPLAY", each a DWORD of 0 or 1 for the flags.
  void Save();

  bool vertical = false;
  int activePage = -1;  // the settings dialog keeps it itself
  int x = 0;
  int y = 0;
  bool keepPosition = true;
  bool quitDictTool = true;
};

// The process-wide options, read on the first call.
PaletteOptions& GetPaletteOptions();
void ResetPaletteOptionsForTest();

// The build's date ("2004-01-09 16:00:00") as four letters: the hours since the start of
// 1990 (months of 31 days) in base 23 with the letters A to Z less I, L and O.
std::string BuildStamp(const std::string& dateText);
std::string EncodeBuildHours(int year, int month, int day, int hour);
std::string EncodeBase23(long value, int count);
char Base23Letter(int digit);

// The date the about box's build line is made from.
inline constexpr char kBuildDate[] = "2004-01-09 16:00:00";

}  // namespace gremmit
