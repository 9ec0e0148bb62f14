// The learned-word files "study.kj" (Korean-to-Japanese, 170-byte records) and "study.jk"
// (Japanese-to-Korean, 110-byte records) in the data folder: the editor appends the pairs
// the user has the editor learn and removes them again, keeping the file as it was before in
// "study_bak". Every change is written whole to a temporary file and renamed over the file,
// so a failed write never leaves half a file; the engine of the direction then reloads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/document/document_host.h"
#include "platform/program_contract.h"

namespace tav::app {

class LearnedWords {
 public:
  // `reload` makes the engine of a direction read its user data again.
  LearnedWords(std::string dataFolder, doc::DocumentHost& host,
               std::function<void(contract::Direction direction)> reload);

  // Appends the pair and reloads the engine. False when the file could not be written
  // (message 33009 shown).
  bool Append(contract::Direction direction, const std::string& source, const std::string& translation);
  // Removes the first valid record of exactly this pair (records of another status go too);
  // an emptied file is deleted. Reloads when asked. False when the file could not be written.
  bool Remove(contract::Direction direction, const std::string& source, const std::string& translation,
              bool reload);

  std::string FilePath(contract::Direction direction) const;
  std::string BackupPath(contract::Direction direction) const;
  // One record of the direction: the source without its single-byte blanks, each text cut on
  // a character boundary to fit its field with its terminator.
  static std::string MakeRecord(contract::Direction direction, const std::string& source,
                                const std::string& translation);
  // The source word as a record holds it: without its single-byte blanks (double-byte
  // characters kept whole).
  static std::string SourceKey(contract::Direction direction, const std::string& source);
  static std::size_t RecordSize(contract::Direction direction) {
    return direction == contract::Direction::kKoreanToJapanese ? 170 : 110;
  }

 private:
  void Backup(contract::Direction direction, const std::string& bytes, bool exists);
  bool Write(contract::Direction direction, const std::string& bytes);

  std::string dataFolder_;
  doc::DocumentHost& host_;
  std::function<void(contract::Direction)> reload_;
};

}  // namespace tav::app
