// The tool launchers and the routes by which they find their programs.
#include "palette/tool_launchers.h"

#include <unistd.h>

#include <memory>

#include "palette/settings_store.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/process_launch.h"
#include "platform/threads.h"

namespace gremmit {

namespace {

// Only whether a process came back is kept, so a launcher cannot wait for its program or learn how
// it ended.
bool LaunchForReal(const std::vector<std::string>& argv) {
  return plat::LaunchProcess(argv) != nullptr;
}

// Made on first use and handed out by reference, so that SetSpawner can replace it in place.
Spawner& CurrentSpawner() {
  static Spawner spawner = LaunchForReal;
  return spawner;
}

// The tool is another program: it is waited for while it responds, and no longer, so that a
// tool stopped or hung cannot hang the palette.
void TellDictTool(plat::HWND tool, std::uint32_t message, plat::WPARAM wParam) {
  plat::SendMessageTimeout(tool, message, wParam, 0,
                           plat::SMTO_ABORTIFHUNG | plat::SMTO_NOTIMEOUTIFNOTHUNG, 0, nullptr);
}

}  // namespace

// Returns the spawner it replaces so the caller can restore it. An empty function brings back
// LaunchForReal, so Start is not left with an empty function to call.
Spawner SetSpawner(Spawner spawner) {
  Spawner previous = std::move(CurrentSpawner());
  CurrentSpawner() = spawner ? std::move(spawner) : Spawner(LaunchForReal);
  return previous;
}

// Load runs before the members of a derived class exist, so it must not depend on them, for
// example on CEditorLauncher's direction_.
CToolLauncher::CToolLauncher(const std::string& key) : key_(key) { Load(key); }

void CToolLauncher::Load(const std::string& key) {
  CDefaultSettings& settings = GetDefaultSettings();
  // This moves the shared defaults object to the launcher's section and leaves it there. The reads
  // below and those in ResolveAppPath depend on it.
  settings.SetSection(key);
  record_.progName = settings.GetString("ProgName");
  record_.windowClass = settings.GetString("WindowClass");
  record_.buttonName = settings.GetString("ButtonName");
  record_.bitmapName = settings.GetString("BitmapName");
  record_.description = settings.GetString("Description");
  // A missing "Toggle" means off and a missing "Enable" means on; a number other than 0 counts as
  // true.
  record_.toggle = settings.GetInt("Toggle", 0) != 0;
  record_.enable = settings.GetInt("Enable", 1) != 0;
  // Must come last: the routes need progName already in the record. The path is settled here once,
  // so later changes to the settings do not reach this launcher.
  record_.path = ResolveAppPath(record_);
}

bool CToolLauncher::Exists() { return PathExists(record_.path); }

// Goes through the virtual Run, so CDictToolLauncher changes Execute as well by overriding Run
// alone.
bool CToolLauncher::Execute(int, const std::string*) { return Run(); }

bool CToolLauncher::Run() { return Start({}); }

bool CToolLauncher::Start(const std::vector<std::string>& arguments) {
  const std::string file = plat::FindPath(ToNativePath(record_.path));
  // The empty path is tested by itself, so the refusal does not hang on what FindPath answers for
  // it.
  if (record_.path.empty() || file.empty()) return false;
  std::vector<std::string> argv{file};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return CurrentSpawner()(argv);
}

// An empty text is still passed, as an empty argument; only a null one is left out.
bool CEditorLauncher::Execute(int, const std::string* text) {
  std::vector<std::string> arguments;
  if (text != nullptr) arguments.push_back(*text);
  arguments.push_back(std::string("/") + tav::contract::DirectionSwitchName(direction_));
  return Start(arguments);
}

bool CDictToolLauncher::Run() {
  const plat::HWND tool = FindOrStartDictTool();
  if (tool == 0) return false;
  TellDictTool(tool, WM_DICTTOOLACTIVATE, 0);
  return true;
}

// The dictionary tool must have a window first, otherwise nothing more is started. Start then runs
// this launcher's own program, and an empty text is dropped, leaving the file alone in the vector.
bool CDictLookupLauncher::Execute(int, const std::string* text) {
  if (FindOrStartDictTool() == 0) return false;
  std::vector<std::string> arguments;
  if (text != nullptr && !text->empty()) arguments.push_back(*text);
  return Start(arguments);
}

// Flag 2 sends wParam 1 and starts the program with "enable pointer"; flag 0 sends 0 and gives
// "disable pointer". The message goes out before Start, so false can also mean that the tool was
// told but the program did not start.
bool COneTouchLauncher::Execute(int flag, const std::string*) {
  const plat::HWND tool = FindOrStartDictTool();
  if (tool == 0) return false;
  TellDictTool(tool, WM_COMMAND, flag != 0 ? 1 : 0);
  return Start({flag != 0 ? "enable" : "disable", "pointer"});
}

bool CReadAloudLauncher::Execute(int, const std::string* text) {
  if (FindOrStartDictTool() == 0) return false;
  std::vector<std::string> arguments{"speech"};
  if (text != nullptr) arguments.push_back(*text);
  return Start(arguments);
}

plat::HWND FindOrStartDictTool() {
  CToolLauncher& tool = DictToolLauncher();
  const std::string windowClass = tool.GetWindowClass();
  // Without a window class an open tool could not be recognised, so none is started.
  if (windowClass.empty()) return 0;
  plat::HWND window = plat::FindWindow(windowClass);
  if (window != 0) return window;
  const std::string file = plat::FindPath(ToNativePath(tool.GetPath()));
  // The spawner is called directly because the tool's own Run calls this function and would
  // recurse.
  if (tool.GetPath().empty() || file.empty() || !CurrentSpawner()({file})) return 0;
  // Blocks the calling thread for up to about 10 seconds (100 times 100 ms) and ends at the first
  // look that finds the window.
  for (int look = 0; look < 100 && window == 0; ++look) {
    plat::Sleep(100);
    window = plat::FindWindow(windowClass);
  }
  return window;
}

std::string NormalizePath(const std::string& path) {
  constexpr std::size_t kMaxPath = 260;
  std::string full = path;
  for (char& c : full) {
    if (c == '/') c = '\\';
  }
  // Going on would turn an empty path into the working folder.
  if (full.empty()) return path;
  if (full[0] != '\\') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    std::string folder = cwd;
    for (char& c : folder) {
      if (c == '/') c = '\\';
    }
    full = AppendBackslash(folder) + full;
  }
  // Parts are kept as a stack and ".." at the root is ignored: "/a/../../b" pushes "a", pops it,
  // finds nothing to pop, pushes "b" and gives "\b".
  std::vector<std::string> parts;
  std::size_t start = 1;
  while (start <= full.size()) {
    std::size_t end = full.find('\\', start);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "\\" + part;
  if (result.empty()) result = "\\";
  // The added 1 leaves room for a terminating null, so the longest rewritten path has 259
  // characters.
  if (result.size() + 1 > kMaxPath) return path;
  return result;
}

std::string ResolveAppPath(const ToolRecord& record) {
  CDefaultSettings& settings = GetDefaultSettings();
  const std::string appFileKey = settings.GetString("AppFileKey");
  if (!appFileKey.empty()) {
    CRegistryStoreHKCU store(GetRegistryKeyPath(), "FILE");
    // This value names the program file itself, so progName is not joined to it. A value whose
    // file is gone falls through to the next route.
    const std::string path = store.GetString(appFileKey);
    if (PathExists(path)) return path;
  }
  // A program shipped with the palette lies in the palette's own folder, whatever that folder
  // is called and wherever it was copied.
  if (settings.GetInt("InProgramFolder", 0) != 0) {
    const std::string path = JoinPath(GetProgramFolder(), record.progName);
    if (PathExists(path)) return path;
  }
  const std::string directory = settings.GetString("Directory");
  if (!directory.empty()) {
    const std::string path = NormalizePath(JoinPath(GetFolderThreeUp(), directory, record.progName));
    if (PathExists(path)) return path;
  }
  const std::string rootName = settings.GetString("AppPathHybeKey");
  const std::string regKey = settings.GetString("AppPathRegKey");
  if (!rootName.empty() && !regKey.empty()) {
    CRegistryStore store(rootName, regKey, "");
    const std::string entry = settings.GetString("AppPathRegEntry");
    // Without "AppPathRegEntry" the name is empty and the key's unnamed value is read. An unknown
    // root gives an empty text, which ends this route.
    const std::string raw = store.GetString(entry);
    const std::string folder = raw.empty() ? std::string() : NormalizePath(raw);
    if (!folder.empty()) {
      const std::string inside = JoinPath(folder, record.progName);
      if (PathExists(inside)) return inside;
      const std::string beside = JoinPath(GetParentFolder(folder), record.progName);
      if (PathExists(folder) && PathExists(beside)) return beside;
    }
  }
  return "";
}

// ---- the process-wide launchers ----

namespace {

// Lists the slots filled so far, so ResetLaunchersForTest can empty them without knowing each one.
// The slots are static, so their addresses stay valid.
std::vector<std::unique_ptr<CToolLauncher>*>& AllSlots() {
  static std::vector<std::unique_ptr<CToolLauncher>*> slots;
  return slots;
}

template <typename Make>
CToolLauncher& Accessor(std::unique_ptr<CToolLauncher>& slot, Make make) {
  if (!slot) {
    slot = make();
    AllSlots().push_back(&slot);
  }
  return *slot;
}

// Gives each launcher its own static slot, filled on the first call, so a launcher never asked for
// reads no settings.
#define TOOL_ACCESSOR(Name, Expr)                                      \
  CToolLauncher& Name##Impl() {                                        \
    static std::unique_ptr<CToolLauncher> slot;                        \
    return Accessor(slot, [] { return std::unique_ptr<CToolLauncher>(Expr); }); \
  }

TOOL_ACCESSOR(Wendrolt, new CToolLauncher("WENDROLT"))
TOOL_ACCESSOR(Brastel, new CToolLauncher("BRASTEL"))
TOOL_ACCESSOR(Ocr, new CToolLauncher("OCR"))
TOOL_ACCESSOR(EditorKJ, new CEditorLauncher("TAVLIN/KJ", tav::contract::Direction::kKoreanToJapanese))
TOOL_ACCESSOR(EditorJK, new CEditorLauncher("TAVLIN/JK", tav::contract::Direction::kJapaneseToKorean))
TOOL_ACCESSOR(DictTool, new CDictToolLauncher("ZELKWORD"))
TOOL_ACCESSOR(DictLookup, new CDictLookupLauncher("ZELKDICT"))
TOOL_ACCESSOR(OneTouch, new COneTouchLauncher("ZELKTRAN"))
TOOL_ACCESSOR(ReadAloud, new CReadAloudLauncher("ZELKVOICE"))

#undef TOOL_ACCESSOR

}  // namespace

CToolLauncher& WendroltLauncher() { return WendroltImpl(); }
CToolLauncher& BrastelLauncher() { return BrastelImpl(); }
CToolLauncher& OcrLauncher() { return OcrImpl(); }
CToolLauncher& EditorKJLauncher() { return EditorKJImpl(); }
CToolLauncher& EditorJKLauncher() { return EditorJKImpl(); }
CToolLauncher& DictToolLauncher() { return DictToolImpl(); }
CToolLauncher& DictLookupLauncher() { return DictLookupImpl(); }
CToolLauncher& OneTouchLauncher() { return OneTouchImpl(); }
CToolLauncher& ReadAloudLauncher() { return ReadAloudImpl(); }

// Destroys the launchers, so references obtained earlier must not be used again. The list is
// cleared because Accessor enters a slot anew when it refills it.
void ResetLaunchersForTest() {
  for (auto* slot : AllSlots()) slot->reset();
  AllSlots().clear();
}

}  // namespace gremmit
