// The display font and the right-hand Japanese text colour, read and written in the registry.
#include "editor/app/display_settings.h"

#include <cstdio>
#include <vector>

#include "editor/app/app_settings.h"

namespace tav::app {

// Turns a display font into one comma-separated registry string and back, and stores the text
// colour beside it as an integer. Only height, weight, charset and face pass between the struct
// and the string; the other fields are written as constants and ignored on reading. Saving also
// stores the face separately, and loading lets that copy override the parsed one.
std::string FontValueText(const win::DisplayFont& font) {
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "%d,0,0,0,%d,%d,3,2,1,50,", font.height, font.weight,
                font.charSet & 0xFF);
  return numbers + font.faceName;
}

std::optional<win::DisplayFont> ParseFontValue(std::string_view text) {
  std::vector<int> numbers;
  std::size_t at = 0;
  for (int field = 0; field < 10; ++field) {
    const std::size_t comma = text.find(',', at);
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string part(text.substr(at, comma - at));
    int value = 0;
    char rest = 0;
    // The %c catches leftovers: "400" converts one item and passes, "400x" converts two and is
    // refused, and an empty field converts none.
    if (std::sscanf(part.c_str(), "%d%c", &value, &rest) != 1) return std::nullopt;
    numbers.push_back(value);
    at = comma + 1;
  }
  // The face is the text up to the first blank, as a string field reads it.
  std::string_view face = text.substr(at);
  // A face "Foo Bar" is cut to "Foo"; without a blank, find gives npos and the whole rest is kept.
  // A leading blank leaves nothing, which is refused below.
  face = face.substr(0, face.find(' '));
  if (face.empty()) return std::nullopt;
  win::DisplayFont font;
  font.height = numbers[0];
  font.weight = numbers[4];
  font.charSet = numbers[5];
  font.faceName = std::string(face);
  return font;
}

win::DisplayFont LoadDisplayFont() {
  const std::string value = AppSettings::GetProfileString("FONT", "szFont", "");
  if (value.empty()) return win::DefaultDisplayFont();
  auto font = ParseFontValue(value);
  if (!font) return win::DefaultDisplayFont();
  const std::string name = AppSettings::GetProfileString("FONT", "szFontName", "");
  // Restores a face that the parser cut at a blank. This is reached only when "szFont" itself
  // parsed, so a stored name alone does not change the default font.
  if (!name.empty()) font->faceName = name;
  return *font;
}

win::Colour LoadRightColour() {
  return static_cast<win::Colour>(
      AppSettings::GetProfileInt("COLOR", "RgtJpFontColor", static_cast<int>(win::kResetRightColour)));
}

void SaveDisplaySettings(const win::DisplayFont& font, win::Colour rightColour) {
  AppSettings::WriteUserString("FONT", "szFont", FontValueText(font));
  AppSettings::WriteUserString("FONT", "szFontName", font.faceName);
  AppSettings::WriteUserInt("COLOR", "RgtJpFontColor", static_cast<int>(rightColour));
}

}  // namespace tav::app
