// The tool launchers: one object per program the palette starts or drives (the editor in both
// directions, file and mail translation, OCR, and the dictionary tool in its look-up,
// one-touch and read-aloud modes). Each reads its section of "DefaultSettings.ini" once,
// finds its program by up to three configured routes, and starts it. Programs are started
// with an argument vector, never through a shell: a captured text is one argument whatever
// it holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace gremmit {

// Messages to and from the dictionary tool, and the palette's own request.
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_DICTTOOLACTIVATE = 33810;
inline constexpr std::uint32_t WM_DICTTOOLQUIT = 33771;
using tav::contract::WM_DICTTOOLREQUEST;

struct ToolRecord {
  std::string progName;
  std::string path;
  std::string windowClass;
  std::string buttonName;
  std::string bitmapName;
  std::string description;
  bool toggle = false;
  bool enable = true;
};

class CToolLauncher {
 public:
  explicit CToolLauncher(const std::string& key);
  virtual ~CToolLauncher() = default;
  CToolLauncher(const CToolLauncher&) = delete;
  CToolLauncher& operator=(const CToolLauncher&) = delete;

  // The path names an existing file or folder.
  virtual bool Exists();
  // The base form ignores both and runs the program.
  virtual bool Execute(int flag, const std::string* text);
  // Starts the program without arguments; true when it was started.
  virtual bool Run();
  virtual std::string GetProgName() { return record_.progName; }
  virtual std::string GetPath() { return record_.path; }
  virtual std::string GetWindowClass() { return record_.windowClass; }
  virtual std::string GetButtonName() { return record_.buttonName; }
  virtual std::string GetBitmapName() { return record_.bitmapName; }
  virtual std::string GetDescription() { return record_.description; }
  virtual bool IsToggle() { return record_.toggle; }
  virtual bool IsEnabled() { return record_.enable; }

  const std::string& key() const { return key_; }

 protected:
  // Starts the launcher's program with these arguments after it.
  bool Start(const std::vector<std::string>& arguments);

 private:
  void Load(const std::string& key);

  std::string key_;
  ToolRecord record_;
};

class CEditorLauncher : public CToolLauncher {
 public:
  CEditorLauncher(const std::string& key, tav::contract::Direction direction)
      : CToolLauncher(key), direction_(direction) {}
  // The editor with the text (when given) as one argument, then "/KJ" or "/JK".
  bool Execute(int flag, const std::string* text) override;

 private:
  tav::contract::Direction direction_;
};

class CDictToolLauncher : public CToolLauncher {
 public:
  using CToolLauncher::CToolLauncher;
  // Finds or starts the dictionary tool and sends it WM_DICTTOOLACTIVATE.
  bool Run() override;
};

class CDictLookupLauncher : public CToolLauncher {
 public:
  using CToolLauncher::CToolLauncher;
  bool Execute(int flag, const std::string* text) override;
};

class COneTouchLauncher : public CToolLauncher {
 public:
  using CToolLauncher::CToolLauncher;
  bool Execute(int flag, const std::string* text) override;
};

class CReadAloudLauncher : public CToolLauncher {
 public:
  using CToolLauncher::CToolLauncher;
  bool Execute(int flag, const std::string* text) override;
};

// The process-wide launchers, each made (and its settings read) on its first call.
using LauncherAccessor = CToolLauncher& (*)();
CToolLauncher& WendroltLauncher();
CToolLauncher& BrastelLauncher();
CToolLauncher& OcrLauncher();
CToolLauncher& EditorKJLauncher();
CToolLauncher& EditorJKLauncher();
CToolLauncher& DictToolLauncher();
CToolLauncher& DictLookupLauncher();
CToolLauncher& OneTouchLauncher();
CToolLauncher& ReadAloudLauncher();

// The path of a tool by the routes of its section of the defaults file (the section must be
// the current one): the palette's registry value that "AppFileKey" names, the palette's own
// folder when "InProgramFolder" is 1, "Directory" below the folder three levels above the
// program's, or the registry value that "AppPathHybeKey", "AppPathRegKey" and
// "AppPathRegEntry" name. Empty when no route gives an existing file.
std::string ResolveAppPath(const ToolRecord& record);
// The absolute path, "." and ".." resolved, with backslashes; unchanged when too long.
std::string NormalizePath(const std::string& path);
// The dictionary tool's window, started and waited for (up to 100 looks 100 ms apart) when
// none is open; 0 when it does not appear.
plat::HWND FindOrStartDictTool();

// How programs are started: the program's file, then its arguments. Tests put a fake here.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
Spawner SetSpawner(Spawner spawner);
// Drops every launcher, so that the next call reads the settings again (tests only).
void ResetLaunchersForTest();

}  // namespace gremmit
