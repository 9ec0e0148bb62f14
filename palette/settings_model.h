// The settings dialog's pages without the toolkit: the button page (which buttons the bar
// shows, a row or a column, the dictionary tool's quit at exit), the add-in page (one box per
// host application) and the page the dialog opens on.
#pragma once

#include <string>
#include <vector>

namespace gremmit {

class ButtonPageModel {
 public:
  struct Item {
    std::string description;
    bool checked = false;
  };
  // The bar's buttons (the bar loaded when empty) with their visible flags, and the options.
  void Fill();
  // The bar rebuilt from the defaults file, every button ticked, a row, the dictionary tool
  // told to quit; nothing is stored until Apply.
  void Reset();
  // The ticks become the buttons' visible flags and are written; the options are kept for
  // the exit.
  void Apply();

  std::vector<Item> items;
  bool vertical = false;
  bool keepPosition = false;
  bool quitDictTool = false;
  bool initialised = false;
};

class AddinPageModel {
 public:
  enum Host { kWord, kExcel, kPowerPoint, kOutlook, kIE, kAcrobat, kHostCount };
  struct Box {
    bool checked = false;
    bool visible = true;
    bool enabled = true;
  };
  // The support flags of "ADDIN" and each host's registered state. Showing the Acrobat state
  // deletes a plug-in parked by an earlier removal.
  void Load();
  // Every supported host registered or removed by its box.
  void Apply();

  Box boxes[kHostCount];
  bool supported[kHostCount] = {};
  bool loaded = false;
};

// "ACTIVE_PAGE" of section "Settings": the page the dialog opens on (0 to 2), else 0.
int ReadActivePage();
void WriteActivePage(int page);

}  // namespace gremmit
