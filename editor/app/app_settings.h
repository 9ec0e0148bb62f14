// The editor's settings object: the program's folders, the command-line switches, and the
// values the editor keeps under HKEY_CURRENT_USER "Software\Pliv\Tavlin V2" (with
// HKEY_LOCAL_MACHINE as the machine-wide fallback for the two-hive readers).
#pragma once

#include "platform/window_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/app/app_requests.h"
#include "editor/app/dictionary_lists.h"
#include "editor/window/editor_settings.h"
#include "platform/program_contract.h"

namespace tav::app {

inline constexpr const char* kProductKey = contract::kEditorRegistryKey;

class AppSettings : public win::EditorSettings {
 public:
  // The folders of the program whose file is `programPath`: the program folder (with a final
  // '/'), its data folder "dat" and users folder "Users"; "FileName" and "FilePath" are
  // written to the product key.
  bool InitPaths(const std::string& programPath);
  const std::string& ProgramFolder() const { return programFolder_; }
  std::string DataFolder() const { return programFolder_ + "dat"; }
  std::string UsersFolder() const { return programFolder_ + "Users"; }

  // The two-hive readers: HKEY_CURRENT_USER first, then HKEY_LOCAL_MACHINE, then the default.
  // A value of more than four bytes counts as missing for the integer reader.
  static int GetProfileInt(std::string_view section, std::string_view entry, int fallback);
  static std::string GetProfileString(std::string_view section, std::string_view entry,
                                      std::string_view fallback);
  // The current user's value only.
  static int GetUserInt(std::string_view section, std::string_view entry, int fallback);
  static std::string GetUserString(std::string_view section, std::string_view entry,
                                   std::string_view fallback);
  static bool WriteUserInt(std::string_view section, std::string_view entry, int value);
  static bool WriteUserString(std::string_view section, std::string_view entry,
                              std::string_view value);
  // Removes a value of the current user's (true when it is gone, or was never there).
  static bool DeleteUserValue(std::string_view section, std::string_view entry);

  // CORDINATE "MAINWNDPLACE" ("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d": flags, show command, minimised
  // and maximised positions, normal rectangle): the main window's placement. Without one the
  // rectangle is (50, 50) to half the desktop; fields that do not read keep these values, and
  // the window always opens normal.
  static plat::WINDOWPLACEMENT LoadWindowPlacement(int desktopWidth, int desktopHeight);
  // Written when the main window closes.
  static bool SaveWindowPlacement(const plat::WINDOWPLACEMENT& placement);

  // MODE "TRANSMODE": the translation mode of the last session (0 when none).
  static int LoadTransMode();
  // Kept at exit unless the mode was given on the command line.
  void SaveTransMode(int mode) const;

  // SYSTEM "ClrLoad" and "AutoTran" (default 1): a request from the palette replaces the
  // document and translates it.
  static bool ClearOnLoad() { return GetUserInt("SYSTEM", "ClrLoad", 1) != 0; }
  static bool AutoTranslate() { return GetUserInt("SYSTEM", "AutoTran", 1) != 0; }
  // SYSTEM "RefCut" (default 0) and "RefStr" (default ">|"): quote marks stripped on paste.
  // The editor window reads them through win::EditorSettings when it pastes or paints.
  bool QuoteStrip() const override { return GetUserInt("SYSTEM", "RefCut", 0) != 0; }
  std::string QuoteMarks() const override { return GetUserString("SYSTEM", "RefStr", ">|"); }
  // COLOR "RgtJpFontColor": the colour of the back translation (0x00BBGGRR).
  win::Colour RightJapaneseColour() const override {
    return static_cast<win::Colour>(GetUserInt("COLOR", "RgtJpFontColor", 0x6D6D6D));
  }

  // A Japanese-to-Korean request opens the three-way mode.
  bool JkAsJkj() const { return true; }
  void SetProgramFolder(std::string folder) {
    programFolder_ = std::move(folder);
    dictionaries_.reset();
  }

  CommandLine& Switches() { return switches_; }
  const CommandLine& Switches() const { return switches_; }

  // The specialist dictionaries of both directions, over the data folder.
  DictionaryLists& Dictionaries();
  // Lists over another data folder, or handing their priority elsewhere (tests).
  void UseDictionaryLists(std::unique_ptr<DictionaryLists> lists) { dictionaries_ = std::move(lists); }
  // At start-up, once the engines are bound: both lists loaded (or built from the data folder)
  // and their priority handed to the engines.
  void LoadDictionaryLists();

 private:
  std::unique_ptr<DictionaryLists> dictionaries_;
  std::string programFolder_;
  CommandLine switches_;
};

}  // namespace tav::app
