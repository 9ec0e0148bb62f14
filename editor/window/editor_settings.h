// The settings the editor window reads when it uses them, from the application's settings
// object (tests give a fake). Without one the window keeps its own values.
#pragma once

#include <string>

#include "editor/window/paint_surface.h"

namespace tav::win {

class EditorSettings {
 public:
  virtual ~EditorSettings() = default;
  // SYSTEM "RefCut" and "RefStr": whether pasted text from other programs loses its leading
  // quotation marks, and which marks.
  virtual bool QuoteStrip() const = 0;
  virtual std::string QuoteMarks() const = 0;
  // COLOR "RgtJpFontColor": the colour of the back translation.
  virtual Colour RightJapaneseColour() const = 0;
};

}  // namespace tav::win
