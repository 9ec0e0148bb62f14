// The palette's options and its build stamp.
#include "palette/palette_options.h"

#include <memory>

#include "palette/settings_store.h"

namespace gremmit {

// Moves the palette's options between one shared object and the registry, and turns a date text
// into a four-letter stamp. GetPaletteOptions creates the object on first use and loads it at
// once, and Load and Save must name the same section for each value. For the stamp, BuildStamp
// splits the text into numbers, EncodeBuildHours folds them into an hour count and EncodeBase23
// spells that count.
void PaletteOptions::Load() {
  CRegistryStoreHKCU store(GetRegistryKeyPath(), "BROWSER");
  x = store.GetInt("BTNX", 0);
  y = store.GetInt("BTNY", 0);
  keepPosition = store.GetInt("BUTTONKEEP", 1) != 0;
  store.SetSection("OPTION");
  vertical = store.GetInt("VERT", 0) != 0;
  store.SetSection("DISPLAY");
  quitDictTool = store.GetInt("ZELKEXET", 1) != 0;
  // Not read with the others; ReadActivePage and WriteActivePage set it later.
  activePage = -1;
}

void PaletteOptions::Save() {
  CRegistryStoreHKCU store(GetRegistryKeyPath(), "BROWSER");
  store.SetInt("BTNX", x);
  store.SetInt("BTNY", y);
  store.SetInt("BUTTONKEEP", keepPosition ? 1 : 0);
  store.SetSection("OPTION");
  store.SetInt("VERT", vertical ? 1 : 0);
  store.SetSection("DISPLAY");
  store.SetInt("ZELKEXET", quitDictTool ? 1 : 0);
}

namespace {
std::unique_ptr<PaletteOptions>& OptionsSlot() {
  static std::unique_ptr<PaletteOptions> options;
  return options;
}
}  // namespace

PaletteOptions& GetPaletteOptions() {
  auto& slot = OptionsSlot();
  if (!slot) {
    slot = std::make_unique<PaletteOptions>();
    slot->Load();
  }
  return *slot;
}

void ResetPaletteOptionsForTest() { OptionsSlot().reset(); }

char Base23Letter(int digit) {
  static constexpr char kLetters[] = "ABCDEFGHJKMNPQRSTUVWXYZ";
  return digit >= 0 && digit < 23 ? kLetters[digit] : '?';
}

// Fills from the right, so small values are padded with A and digits beyond count are dropped: 24
// in two letters is BB.
std::string EncodeBase23(long value, int count) {
  std::string letters(static_cast<std::size_t>(count), 'A');
  for (int i = count - 1; i >= 0; --i) {
    letters[static_cast<std::size_t>(i)] = Base23Letter(static_cast<int>(value % 23));
    value /= 23;
  }
  return letters;
}

// Year 2004, month 1, day 9, hour 16 give ((14 * 12 + 0) * 31 + 8) * 24 + 16 = 125200. The largest
// result, 276767, stays below 23^4 = 279841, so four letters suffice.
std::string EncodeBuildHours(int year, int month, int day, int hour) {
  if (year < 1000) year += 1900;
  long a = year - 1990;
  if (a < 0 || a > 30) a = 0;
  long m = month - 1, d = day - 1, h = hour;
  if (m < 0 || m > 11) m = 0;
  if (d < 0 || d > 30) d = 0;
  if (h < 0 || h > 23) h = 0;
  return EncodeBase23(((a * 12 + m) * 31 + d) * 24 + h, 4);
}

std::string BuildStamp(const std::string& dateText) {
  long slots[6] = {};
  int current = 0;
  for (char c : dateText) {
    // Every non-digit moves on one slot, so a doubled separator leaves a zero slot behind.
    if (c >= '0' && c <= '9') {
      // A run of digits longer than any date part keeps its last digits.
      slots[current] = (slots[current] * 10 + (c - '0')) % 100000000;
    } else if (++current == 6) {
      break;
    }
  }
  return EncodeBuildHours(static_cast<int>(slots[0]), static_cast<int>(slots[1]),
                          static_cast<int>(slots[2]), static_cast<int>(slots[3]));
}

}  // namespace gremmit
