// The editor's display font (FONT "szFont" and "szFontName") and the colour of the right-hand
// Japanese text (COLOR "RgtJpFontColor") in the registry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/window/font_colour_page.h"

namespace tav::app {

// "height,width,escapement,orientation,weight,charset,output precision,clip precision,
// quality,pitch and family,face" as "szFont" keeps it.
std::string FontValueText(const win::DisplayFont& font);
// The font of such a text; nullopt unless all eleven fields are there.
std::optional<win::DisplayFont> ParseFontValue(std::string_view text);

// The stored font: the default when none is stored; a face with blanks survives only in
// "szFontName", which wins when it is not empty. A value that does not parse gives the default.
win::DisplayFont LoadDisplayFont();
win::Colour LoadRightColour();
// Writes both font values and the colour.
void SaveDisplaySettings(const win::DisplayFont& font, win::Colour rightColour);

}  // namespace tav::app
