// Appending and withdrawing learned word pairs in the "study.kj" and "study.jk" files.
#include "editor/app/learned_words.h"

#include "editor/document/messages.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::app {
namespace {

// Keeps learned word pairs as records of fixed size, in one file for each direction, with offsets,
// widths and code pages taken from LayoutOf. Append and Remove read the whole file, back it up,
// build the new contents in memory and replace the file through Write. The reload callback runs
// only after a successful write. Text fields end in a zero byte, so a text may take at most its
// field's width less one.
struct Layout {
  std::size_t size, sourceAt, sourceWidth, translationAt, translationWidth, posAt;
  const char* pos;
  unsigned sourceCodePage, translationCodePage;
};

const Layout& LayoutOf(contract::Direction direction) {
  // The fields lie end to end after byte 0: here the source takes bytes 1 to 51, the translation
  // 52 to 102, and pos starts at 103.
  static const Layout kKj{170, 1, 51, 52, 51, 103, "KA10", plat::kCpKorean, plat::kCpShiftJis};
  static const Layout kJk{110, 1, 31, 32, 31, 63, "I110", plat::kCpShiftJis, plat::kCpKorean};
  return direction == contract::Direction::kKoreanToJapanese ? kKj : kJk;
}

// Whole characters of `text` that fit in `room` bytes.
std::string Fit(const std::string& text, std::size_t room, unsigned codePage) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t step =
        end + 1 < text.size() && plat::IsLeadByte(codePage, static_cast<unsigned char>(text[end])) ? 2 : 1;
    // A character that would cross the limit is left out whole: with 49 of 50 bytes used, a
    // two-byte character ends the text at 49.
    if (end + step > room) break;
    end += step;
  }
  return text.substr(0, end);
}

std::string WithoutBlanks(const std::string& text, unsigned codePage) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // Two-byte characters are copied as a pair, so only a single-byte blank is dropped. A lead
    // byte at the very end is handled as a single byte.
    if (i + 1 < text.size() && plat::IsLeadByte(codePage, static_cast<unsigned char>(text[i]))) {
      out.append(text, i, 2);
      i += 2;
    } else {
      if (text[i] != ' ') out += text[i];
      ++i;
    }
  }
  return out;
}

}  // namespace

LearnedWords::LearnedWords(std::string dataFolder, doc::DocumentHost& host,
                           std::function<void(contract::Direction)> reload)
    : dataFolder_(std::move(dataFolder)), host_(host), reload_(std::move(reload)) {
  // An empty folder stays empty, which makes the file paths relative instead of pointing at the
  // root.
  if (!dataFolder_.empty() && dataFolder_.back() != '/') dataFolder_ += '/';
}

std::string LearnedWords::FilePath(contract::Direction direction) const {
  const bool kj = direction == contract::Direction::kKoreanToJapanese;
  return dataFolder_ + (kj ? "study.kj" : "study.jk");
}

std::string LearnedWords::BackupPath(contract::Direction direction) const {
  const bool kj = direction == contract::Direction::kKoreanToJapanese;
  return dataFolder_ + (kj ? "study_bak.kj" : "study_bak.jk");
}

std::string LearnedWords::SourceKey(contract::Direction direction, const std::string& source) {
  // Gives the blankless form that MakeRecord stores. Remove compares its source as given, so it
  // matches only text in this form; nothing is cut to the field's width here.
  return WithoutBlanks(source, LayoutOf(direction).sourceCodePage);
}

std::string LearnedWords::MakeRecord(contract::Direction direction, const std::string& source,
                                     const std::string& translation) {
  const Layout& l = LayoutOf(direction);
  // The zero fill supplies the end of each text and the zero in byte 0 that Remove requires of a
  // record it keeps.
  std::string record(l.size, '\0');
  const std::string s = Fit(WithoutBlanks(source, l.sourceCodePage), l.sourceWidth - 1, l.sourceCodePage);
  const std::string t = Fit(translation, l.translationWidth - 1, l.translationCodePage);
  // As many bytes are replaced as are put in, so the record's size and the later offsets do not
  // move.
  record.replace(l.sourceAt, s.size(), s);
  record.replace(l.translationAt, t.size(), t);
  record.replace(l.posAt, 4, l.pos);
  return record;
}

void LearnedWords::Backup(contract::Direction direction, const std::string& bytes, bool exists) {
  if (exists) plat::WriteFileAtomic(BackupPath(direction), bytes);
}

bool LearnedWords::Write(contract::Direction direction, const std::string& bytes) {
  // Empty contents delete the file instead of leaving an empty one; a file that is already absent
  // counts as success.
  const bool ok = bytes.empty() ? (!plat::FileExists(FilePath(direction)) || plat::RemoveFile(FilePath(direction)))
                                : plat::WriteFileAtomic(FilePath(direction), bytes);
  if (!ok) {
    const std::string caption = doc::LoadMessage(57344);
    host_.ShowMessageBox(doc::LoadMessage(33009), caption, 0x40, true);
  }
  return ok;
}

bool LearnedWords::Append(contract::Direction direction, const std::string& source,
                          const std::string& translation) {
  std::string bytes;
  const bool exists = plat::ReadWholeFile(FilePath(direction), &bytes);
  // Made before the cut below, so the backup holds the bytes just as they were read.
  Backup(direction, bytes, exists);
  // A trailing part shorter than a record is not kept.
  const std::size_t size = RecordSize(direction);
  // Records are found by position alone, so the new one must start on a multiple of the size: with
  // 170-byte records, 400 bytes are cut to 340.
  bytes.resize(bytes.size() - bytes.size() % size);
  bytes += MakeRecord(direction, source, translation);
  if (!Write(direction, bytes)) return false;
  if (reload_) reload_(direction);
  return true;
}

bool LearnedWords::Remove(contract::Direction direction, const std::string& source,
                          const std::string& translation, bool reload) {
  doc::WaitCursor wait(host_);
  std::string bytes;
  // With no file to read there is nothing to withdraw, which counts as success without a reload.
  if (!plat::ReadWholeFile(FilePath(direction), &bytes)) return true;
  Backup(direction, bytes, true);
  const Layout& l = LayoutOf(direction);
  std::string kept;
  bool removed = false;
  for (std::size_t at = 0; at + l.size <= bytes.size(); at += l.size) {
    const std::string record = bytes.substr(at, l.size);
    // Records whose byte 0 is not zero are not carried over, whether or not the pair is found.
    if (record[0] != 0) continue;
    const std::string s(record.c_str() + l.sourceAt);
    const std::string t(record.c_str() + l.translationAt);
    // A text as long as its field has no end within it and has run on into the next field, so it
    // cannot match. Only the first match is withdrawn; further copies of the pair stay.
    if (!removed && s.size() < l.sourceWidth && t.size() < l.translationWidth && s == source &&
        t == translation) {
      removed = true;
      continue;
    }
    kept += record;
  }
  // The file is written, and reloaded if asked, even when no record matched.
  if (!Write(direction, kept)) return false;
  if (reload && reload_) reload_(direction);
  return true;
}

}  // namespace tav::app
