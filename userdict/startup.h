// The start of the program before its dialog: one instance at a time, the command line, where
// the two user dictionaries lie, and the checks made before they are opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/named_mutex.h"
#include "userdict/command_line.h"

namespace soraby {

// The folder that holds "dat": the editor's "FilePath" when it is set, else the folder of the
// programs (never the file system's root).
std::string DictionaryFolder();

// Sets g_strJKDictPath and g_strKJDictPath under the folder.
void SetDictionaryPaths(const std::string& folder);

// What keeps the program from a dictionary file that exists: empty when the user may read and
// write it, else the message that names the file and says what is wrong.
std::string DictionaryAccessProblem(const std::string& path);

struct StartUp {
  enum class Outcome {
    kRun,             // open the dialog
    kBroughtForward,  // another instance was brought to the front; end quietly
    kRefused,         // a dictionary may not be written; end (the exit still runs)
  };
  Outcome outcome = Outcome::kRun;
  CSorabyCommandLineInfo commandLine;
  // Held while the program runs: its existence tells a second start that one runs.
  std::unique_ptr<plat::NamedMutex> instance;
};

// How long a second start waits for the first one's window to appear.
inline constexpr int kFirstWindowWaitMs = 5000;

// Everything before the dialog, in order: a running instance is brought forward (the second
// start then ends without reading its command line); the command line sets the process-wide
// state; the dictionary paths are set and the temporaries that killed saves left beside them
// removed; a dictionary that exists but may not be read or written refuses the start with a
// message naming it (the Japanese-to-Korean one tested first); when
// another instance turned out to be starting at the same moment, this one opens read-only
// after message 116.
StartUp RunStartUp(const std::vector<std::string>& args, int firstWindowWaitMs = kFirstWindowWaitMs);

}  // namespace soraby
