// The companion programs the editor starts: the user-dictionary program (command 32800) and a
// file-translation program (command 33028), each with the direction and "/ME" as arguments of
// their own. While one runs its command stays off; the mark clears when the program reports its
// end (WM_COPYDATA 102 or 103) or when its process ends, whichever comes first. A program that is
// not installed beside the editor is reported. The programs' windows are found by their titles:
// an open file-translation window, of whatever program, keeps another from starting, and the
// editor closes the windows of the programs it started when it ends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/document/document_host.h"
#include "platform/program_contract.h"
#include "platform/window_types.h"

namespace tav::app {

inline constexpr const char* kUserDictionaryProgram = "soraby";
inline constexpr const char* kFileTranslatorProgram = "wendrolt";
// The titles of the programs' top-level windows.
inline constexpr const char* kUserDictionaryTitle = "Tavlinユーザー辞書登録";
inline constexpr const char* kFileTranslatorTitle = "翻訳するファイルを選択してください";

// Every byte of the word as a three-digit decimal number, joined ("안" is "190200").
std::string EncodeWordArgument(const std::string& word);

// The argument vectors: the program, "/KJ" or "/JK", "/ME" and, for a selected word, "/" and
// its encoding.
std::vector<std::string> UserDictionaryCommand(const std::string& programFolder,
                                               contract::Direction direction, const std::string& word);
std::vector<std::string> FileTranslatorCommand(const std::string& programFolder,
                                               contract::Direction direction);

class CompanionPrograms {
 public:
  // The end of a started program is posted to `window` as `exitMessage` (wParam its process).
  CompanionPrograms(std::string programFolder, plat::HWND window, std::uint32_t exitMessage,
                    doc::DocumentHost& host);

  bool StartUserDictionary(contract::Direction direction, const std::string& word);
  // Starts nothing while a file-translation window is open, whoever opened it.
  bool StartFileTranslator(contract::Direction direction);
  bool UserDictionaryRunning() const { return userDictionary_ != 0; }
  bool FileTranslatorRunning() const { return fileTranslator_ != 0; }
  // Whether the file-translation program is beside the editor: it is no part of this system
  // and may well be missing.
  bool FileTranslatorInstalled() const;
  // The program's own notice of its end (codes 102 and 103).
  void UserDictionaryEnded() { userDictionary_ = 0; }
  void FileTranslatorEnded() { fileTranslator_ = 0; }
  // The exit message of a child process.
  void ProcessEnded(pid_t pid);
  // The editor ends: WM_CLOSE to the window of each program it started and has not been told
  // the end of, waiting while that program answers.
  void CloseStartedPrograms();

 private:
  pid_t Start(const std::vector<std::string>& argv);

  std::string programFolder_;
  plat::HWND window_;
  std::uint32_t exitMessage_;
  doc::DocumentHost& host_;
  pid_t userDictionary_ = 0;
  pid_t fileTranslator_ = 0;
};

}  // namespace tav::app
