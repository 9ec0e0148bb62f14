// Starting the user-dictionary and file-translation programs beside the editor.
#include "editor/app/companion_programs.h"

#include <cstdio>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/process_launch.h"

namespace tav::app {

// Builds the command lines of the two companion programs, starts them and tracks each by its
// process id, where 0 means not running. Start returns 0 on failure, so a failed start leaves the
// mark clear and can be tried again. The mark goes when the program gives notice or when its exit
// message reaches ProcessEnded. Here each byte of the word becomes three digits, so bytes 190 and
// 200 give "190200"; the zero padding keeps the groups separable, and the unsigned type keeps high
// bytes from going negative.
std::string EncodeWordArgument(const std::string& word) {
  std::string out;
  for (unsigned char c : word) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03u", c);
    out += digits;
  }
  return out;
}

namespace {

// The program, its direction and that the editor started it.
std::vector<std::string> CompanionCommand(const std::string& program, contract::Direction direction) {
  // Each switch is an element of its own, so none of them needs quoting.
  return {program, std::string("/") + contract::DirectionSwitchName(direction),
          std::string("/") + contract::kSwitchStartedByEditor};
}

}  // namespace

std::vector<std::string> UserDictionaryCommand(const std::string& programFolder,
                                               contract::Direction direction, const std::string& word) {
  std::vector<std::string> argv = CompanionCommand(programFolder + kUserDictionaryProgram, direction);
  if (!word.empty()) argv.push_back("/" + EncodeWordArgument(word));
  return argv;
}

std::vector<std::string> FileTranslatorCommand(const std::string& programFolder,
                                               contract::Direction direction) {
  return CompanionCommand(programFolder + kFileTranslatorProgram, direction);
}

CompanionPrograms::CompanionPrograms(std::string programFolder, plat::HWND window,
                                     std::uint32_t exitMessage, doc::DocumentHost& host)
    : programFolder_(std::move(programFolder)), window_(window), exitMessage_(exitMessage),
      host_(host) {}

pid_t CompanionPrograms::Start(const std::vector<std::string>& argv) {
  std::string error;
  // An empty result means the program was not found; it skips the launch and ends in the same
  // message as a failed launch.
  const std::string program = plat::FindPath(argv[0]);
  std::unique_ptr<plat::ChildProcess> child;
  if (!program.empty()) {
    std::vector<std::string> args = argv;
    // Only the copy gets the path that was found; argv keeps the name asked for.
    args[0] = program;
    plat::LaunchOptions options;
    options.notifyWindow = window_;
    options.exitMessage = exitMessage_;
    child = plat::LaunchProcess(args, options, &error);
  }
  if (!child) {
    // Leaves the bare name for the message: "/p/wendrolt" gives "wendrolt". Without a slash, npos
    // + 1 wraps to 0 and the whole name is kept.
    const std::string name = argv[0].substr(argv[0].find_last_of('/') + 1);
    host_.ShowMessageBox(plat::Utf8ToSjis(name + " を起動できませんでした。"),
                         plat::Utf8ToSjis("Tavlin"), plat::MB_OK | plat::MB_ICONWARNING, true);
    return 0;
  }
  // Only the process id outlives this call; the end of the program arrives later as exitMessage_
  // at window_.
  return child->pid();
}

bool CompanionPrograms::StartUserDictionary(contract::Direction direction, const std::string& word) {
  if (userDictionary_ != 0) return false;
  userDictionary_ = Start(UserDictionaryCommand(programFolder_, direction, word));
  return userDictionary_ != 0;
}

bool CompanionPrograms::StartFileTranslator(contract::Direction direction) {
  // The window search also catches a file-translation program that this object did not start.
  if (fileTranslator_ != 0 || plat::FindWindow({}, kFileTranslatorTitle) != 0) return false;
  fileTranslator_ = Start(FileTranslatorCommand(programFolder_, direction));
  return fileTranslator_ != 0;
}

bool CompanionPrograms::FileTranslatorInstalled() const {
  return plat::FileExists(programFolder_ + kFileTranslatorProgram);
}

void CompanionPrograms::ProcessEnded(pid_t pid) {
  // Comparing ids means that a late exit message from an earlier run, already cleared by its
  // notice, does not clear the mark of a newer one.
  if (pid == userDictionary_) userDictionary_ = 0;
  if (pid == fileTranslator_) fileTranslator_ = 0;
}

void CompanionPrograms::CloseStartedPrograms() {
  const auto close = [](const char* title) {
    // A program that stopped answering does not hold the editor's end.
    if (const plat::HWND window = plat::FindWindow({}, title))
      plat::SendMessageTimeout(window, plat::WM_CLOSE, 0, 0,
                               plat::SMTO_ABORTIFHUNG | plat::SMTO_NOTIMEOUTIFNOTHUNG, 0, nullptr);
  };
  // The marks are tested because a title alone does not tell who started the program. They are not
  // cleared here: that is left to the notice or the exit message.
  if (fileTranslator_ != 0) close(kFileTranslatorTitle);
  if (userDictionary_ != 0) close(kUserDictionaryTitle);
}

}  // namespace tav::app
