// Readers that turn a text in memory into rows of the store.
#include "editor/document/text_segmenter.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/char_class.h"
#include "editor/document/code_conversion.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_segmenter.h"
#include "editor/document/sentence_store.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace tav::doc {
namespace {

// Counted in bytes, so a double-byte character takes two. A line of 32767 bytes is taken; one of
// 32768 stops SplitLines. ReadPlainText does not cut through SplitLines, so this limit does not
// touch it.
constexpr int kMaxLine = 32767;
// The flags of a row that holds what stands between two sentences. Text after the last sentence
// gets kFlagLineBreak | 1 in ReadPlainText instead.
constexpr std::uint16_t kFlagsSeparator = kFlagLineBreak;

// True for text without ASCII letters and without bytes from 0x80 up: "12-34" passes, "A4" does
// not. Blanks and the empty string pass too, so ReadPlainText asks AllBlank first.
bool IsPassThroughText(const std::string& s) {
  for (unsigned char b : s)
    if (b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return false;
  return true;
}

// An empty string counts as blank, because no byte in it says otherwise.
bool AllBlank(const std::string& s) {
  for (unsigned char b : s)
    if (!IsBlankChar(b)) return false;
  return true;
}

// Drops the backslash together with the bracket after it, so "\[12\]" becomes "12"; other
// backslashes stay. It works byte by byte and needs ASCII input: in Shift-JIS the second byte of a
// character can be 0x5C, the backslash. The caller passes text that IsPassThroughText has
// accepted, which has no such bytes.
void StripBracketEscapes(std::string* s) {
  std::string out;
  for (std::size_t i = 0; i < s->size(); ++i) {
    if ((*s)[i] == '\\' && i + 1 < s->size() && ((*s)[i + 1] == '[' || (*s)[i + 1] == ']')) {
      ++i;
      continue;
    }
    out.push_back((*s)[i]);
  }
  *s = std::move(out);
}

// Lines of a text: LF, CR LF or a lone CR end a line; the line end is not part of it. The
// lines end before the first one longer than kMaxLine, whose number (from 1) `tooLongLine`
// then gives; it is 0 when every line was taken.
std::vector<std::string> SplitLines(const char* text, int length, int* tooLongLine) {
  // An empty line gives an empty string and a line end at the very end starts no further line:
  // "a\r\n\r\nb\n" gives "a", "" and "b". Searching byte by byte is sound here because the second
  // byte of a double-byte character does not fall as low as CR or LF.
  std::vector<std::string> lines;
  *tooLongLine = 0;
  int start = 0;
  int i = 0;
  while (i < length) {
    if (text[i] == '\n' || text[i] == '\r') {
      // The length is tested before the line is stored, so the lines already collected stay usable
      // and the too-long one is not among them.
      if (i - start > kMaxLine) {
        *tooLongLine = static_cast<int>(lines.size()) + 1;
        return lines;
      }
      lines.emplace_back(text + start, i - start);
      // CR LF is stepped over as one line end; two separate steps would give an extra empty line.
      i += (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') ? 2 : 1;
      start = i;
      continue;
    }
    ++i;
  }
  // The last line may have no line end, and the same length limit holds for it.
  if (start < length) {
    if (length - start > kMaxLine) {
      *tooLongLine = static_cast<int>(lines.size()) + 1;
      return lines;
    }
    lines.emplace_back(text + start, length - start);
  }
  return lines;
}

// The bytes of a file being written: code-page texts as they stand, UTF-8 for a document read
// from UTF-8 (after its byte-order mark when the file had one), or, for a Unicode file, the
// byte-order mark FF FE and then every text as UTF-16LE lines.
class FileBytes {
 public:
  // `unicode` overrides the document's own encoding. `forms` is kept by reference, so it must
  // outlive this object.
  FileBytes(bool unicode, FileEncoding documentEncoding, const UnicodeForms& forms)
      : encoding_(unicode ? FileEncoding::kUtf16 : documentEncoding), forms_(forms) {
    // The mark is written here and not in Append, so it stands once at the front, and a file
    // without texts still gets it. kUtf8 and kCodePage start empty.
    if (encoding_ == FileEncoding::kUtf16) bytes_.assign("\xFF\xFE", 2);
    if (encoding_ == FileEncoding::kUtf8Bom) bytes_.assign("\xEF\xBB\xBF");
  }
  // `codePage` tells how the bytes of `text` are to be read; for kCodePage it plays no part and
  // the bytes are copied. A text is converted by itself, so a double-byte character must not be
  // split between two calls.
  void Append(std::string_view text, unsigned codePage) {
    switch (encoding_) {
      case FileEncoding::kUtf16: WriteUnicodeText(codePage, &bytes_, text, &forms_); break;
      case FileEncoding::kUtf8:
      case FileEncoding::kUtf8Bom: {
        std::u16string units = plat::ToUtf16(text, codePage);
        // The forms are restored while the text is UTF-16, because Restore works on those units;
        // afterwards it is too late.
        forms_.Restore(&units);
        bytes_ += plat::FromUtf16(units, plat::kCpUtf8);
        break;
      }
      case FileEncoding::kCodePage: bytes_.append(text); break;
    }
  }
  const std::string& bytes() const { return bytes_; }

 private:
  FileEncoding encoding_;
  const UnicodeForms& forms_;
  std::string bytes_;
};

// A failed save says why when the file system's answer is known (the name is a folder's, or
// the user may not write there), else it shows the writer's own message; the status line no
// longer says the save is under way.
void ReportWriteFailure(DocumentHost& host, const std::string& fileName, unsigned otherwise) {
  // The status line is set before a box opens, so it is already right while the user reads the
  // box.
  ShowStatusById(host, kMsgNotSaved);
  const std::size_t slash = fileName.find_last_of('/');
  // The folder is what stands before the last '/': "a.txt" gives ".", "/a.txt" gives "/" and
  // "/d/a.txt" gives "/d".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
  const std::string name = plat::Utf8ToSjis(fileName);
  // The folder test comes first because a folder of that name may well be writable and would
  // otherwise end in the general message. An existing file is tested as well as its folder, since
  // either can refuse the write.
  if (plat::FolderExists(fileName))
    WarningBoxById(host, kMsgSaveTargetIsFolder, name.c_str());
  else if (!plat::CanWriteFile(folder) || (plat::FileExists(fileName) && !plat::CanWriteFile(fileName)))
    WarningBoxById(host, kMsgWriteNotAllowed, name.c_str());
  else
    WarningBoxById(host, otherwise, name.c_str());
}

// The checks every reader makes of its input: nothing to read, or a block that is no text.
// Gives the reader's result when it must stop, nothing when the text may be read.
std::optional<int> RefuseInput(DocumentHost& host, const char* text, int length) {
  // A null text is not an error and gives 0; a block that CheckTextBlock rejects gives -1. The
  // readers call this before Prologue, so they can return at once with no window to unlock.
  if (text == nullptr) {
    ShowStatusById(host, kMsgNothingRead);
    return 0;
  }
  if (!CheckTextBlock(text, length)) {
    WarningBoxById(host, kMsgNotText);
    return -1;
  }
  return std::nullopt;
}

// The sentence limit reached: how many of the text's sentences were read.
void ReportLimitReached(DocumentHost& host, int total, int added) {
  WarningBoxById(host, kMsgTooManySentencesRead, static_cast<long>(kMaxSentences),
                 static_cast<long>(total), static_cast<long>(added));
}

// Tells the user how many sentences a read added and why it stopped early, if it did: the
// store refused a row (the text held `total` sentences), a line was too long, or the last
// record lacked lines.
void ReportAdded(DocumentHost& host, int added, int total, int rc, int tooLongLine,
                 bool incomplete) {
  // With nothing added, the status says so, and of the store's refusals just the sentence limit
  // also opens a box.
  if (added == 0) {
    if (rc == kErrTooManySentences) ReportLimitReached(host, total, added);
    ShowStatusById(host, kMsgNothingRead);
  } else {
    ShowStatusById(host, kMsgSentencesRead, static_cast<long>(added));
    if (rc == kErrTooManySentences) {
      ReportLimitReached(host, total, added);
    } else if (rc < 0) {
      WarningBoxById(host, kMsgReadTrouble);
    }
  }
  // When the store refused a row, that is the reason the read stopped; warnings about a long line
  // or a short record would only distract from it.
  if (rc < 0) return;
  if (tooLongLine > 0) WarningBoxById(host, kMsgLineTooLong, static_cast<long>(tooLongLine));
  if (incomplete) WarningBoxById(host, kMsgIncompleteRecord);
}

}  // namespace

// The store is borrowed: Release clears the pointer and does not delete the store. Number 7 gives
// the work file name "#je00007.tmp". `dataFolder` is merely tested for null: when it is null the
// name stands alone and `workFolder` is ignored, otherwise the name goes behind `workFolder`.
int CTextSegmenter::Setup(CSentenceStore* store, const char* dataFolder, const char* workFolder,
                          int number) {
  if (store == nullptr) return -1;
  store_ = store;
  number_ = number;
  char name[32];
  std::snprintf(name, sizeof name, "%s%05d.tmp", "#je", number);
  if (dataFolder == nullptr) {
    workPath_ = name;
    workFolder_.clear();
  } else {
    workFolder_ = workFolder ? workFolder : "";
    // A folder name that already ends in either kind of slash gets no second one.
    const bool ends = !workFolder_.empty() && (workFolder_.back() == '\\' || workFolder_.back() == '/');
    workPath_ = workFolder_ + (ends ? "" : "\\") + name;
  }
  return 0;
}

// After this the readers and writers that test store_ return -1, and JoinedText returns an empty
// text. The work file is removed if it was created.
void CTextSegmenter::Release() {
  store_ = nullptr;
  if (!workPath_.empty() && plat::FileExists(workPath_)) plat::RemoveFile(workPath_);
}

// Prepares store and window for a run of inserts. After a 0 the caller must run Epilogue on each
// way out, or the window stays locked and the wait cursor stays on.
int CTextSegmenter::Prologue(int position, bool deleteEmptyRow) {
  // A position of 0 or less means reading at the front, and the format remembered for the document
  // is dropped.
  if (position <= 0) format_ = kDocFormatUnknown;
  if (EditorWindow* w = store_->Window()) w->ClearSelection();
  // A document without text still holds one empty row. Left in place, it would remain as an extra
  // row beside the text read.
  if (deleteEmptyRow && store_->IsEmpty() && store_->GetRowCount() == 1) {
    if (store_->DeleteSentence(1, kByRow) != kOk) return -1;
  }
  ShowWaitCursor(store_->Host(), true);
  if (EditorWindow* w = store_->Window()) w->LockUpdate();
  return 0;
}

// Undoes the last two steps of Prologue in reverse order.
void CTextSegmenter::Epilogue() {
  if (EditorWindow* w = store_->Window()) w->UnlockUpdate();
  ShowWaitCursor(store_->Host(), false);
}

// A row that does not start a sentence sends the caret to the sentence after it. The readers pass
// the first row they asked for, which is normally the separator before their first sentence.
// Numbers below 1 become 1.
void CTextSegmenter::PlaceCaret(int row, int kind) {
  if (EditorWindow* w = store_->Window()) {
    int starts = 0;
    int s = store_->RowToSentence(row, &starts);
    if (!starts) ++s;
    w->SetCaretPos(s < 1 ? 1 : s, 0, kind, kBySentence);
  }
}

// Text without a Korean lead byte, such as "2024", has nothing to translate: it is stored as its
// own k12 text too, with flags 3. Testing each byte is enough, since a double-byte character
// brings its lead byte first. Gives 1 when the store took the row, else the store's negative code.
int CTextSegmenter::AddKoreanSentence(int afterRow, const std::string& text) {
  bool hasLead = false;
  for (unsigned char c : text)
    if (IsKoreanLeadByte(c)) hasLead = true;
  std::uint16_t flags;
  const char* k12 = "";
  if (!hasLead) {
    flags = 3;
    k12 = text.c_str();
  } else {
    flags = store_->Mode() == kModeJapaneseKoreanJapanese ? 0x11 : 0;
  }
  const std::int16_t rc =
      store_->AddSentence(afterRow, nullptr, text.c_str(), k12, flags, 0, kByRow, text.c_str(), false);
  return rc < 0 ? rc : 1;
}

// Cuts the text with SplitKoreanText when the caret is on the Korean side and with
// CJapaneseSegmenter otherwise. Both ways add sentence rows and put the bytes between them into
// separator rows. The result counts sentences or rows, depending on `addressing`.
int CTextSegmenter::ReadPlainText(int length, const char* text, int position, int addressing,
                                  bool lineSwitch) {
  if (store_ == nullptr) return -1;
  DocumentHost& host = store_->Host();
  EditorWindow* window = store_->Window();
  const int caretSide = window ? window->GetCaretSide() : store_->SourceKind();
  const bool korean = caretSide == kKindKorean;
  lastReadWhole_ = true;
  if (text == nullptr || length <= 0) {
    ShowStatusById(host, position > 0 ? kMsgTextNotInserted : kMsgTextNotRead);
    return 0;
  }
  if (CheckPlainText(length, text) != 1) return -1;
  if (Prologue(position, korean || position <= 0) < 0) {
    ShowStatusById(host, position > 0 ? kMsgTextNotInserted : kMsgTextNotRead);
    return -1;
  }
  // Counted after the empty sentence of a new document is gone: it is not one of those read.
  const int rowsBefore = store_->GetRowCount();
  // The result is the difference between the counts before and after, so it reflects what the
  // store really holds and not how many calls were made.
  const int sentencesBefore = store_->Table().Rows().SentenceCount();
  int rc = 0;
  int added = 0;
  int textSentences = 0;  // the sentences of the text, read or not
  // `row` is the row after which the next one goes, and it moves on with each row added. 0 means
  // the front.
  int row = addressing == kBySentence ? store_->SentenceToRow(position) : position;
  if (row < 0) row = 0;
  if (korean) {
    // The sentences are the pieces between the cuts without their blanks; what stands between
    // two sentences (blanks, line ends as the file has them) becomes a separator row of its
    // own, so that the source text written out again is the text read.
    const int total = CountKoreanCuts(text, length) + 1;
    // The separator runs from here to the next sentence. If "AB. CD." is cut into pieces at 0 and
    // 4, the first is trimmed to bytes 0 to 3, the blank at 3 becomes a separator, and the second
    // sentence covers 4 to 7. Blanks before the first sentence form a separator starting at 0.
    int end = 0;  // the end of the last sentence added
    auto separator = [&](int from, int to, std::uint16_t flags) {
      // Adjoining sentences need no separator. The test of `rc` keeps the store from being called
      // again after a refusal.
      if (from >= to || rc < 0) return;
      const std::string between(text + from, to - from);
      const std::int16_t s = store_->AddSentence(row, between.c_str(), between.c_str(), between.c_str(),
                                                 flags, 0, kByRow, between.c_str(), false);
      if (s < 0) {
        rc = s;
      } else if (s == kOk) {
        // `row` moves only on kOk; after another answer that is not negative, the next insert goes
        // behind the same row.
        ++row;
      }
    };
    SplitKoreanText(text, length, [&](int start, int len, bool, bool) {
      int b = start, e = start + len;
      while (b < e && IsBlankChar(static_cast<unsigned char>(text[b]))) ++b;
      while (e > b && IsBlankChar(static_cast<unsigned char>(text[e - 1]))) --e;
      // A piece of nothing but blanks is not counted, and `end` stays where it was, so its bytes
      // fall into the next separator.
      if (b == e) return false;
      ++textSentences;
      // After a refusal the pieces are still counted but no longer stored: the message about the
      // sentence limit needs the number of sentences in the whole text.
      if (rc < 0) return true;
      separator(end, b, kFlagsSeparator);
      if (rc < 0) return true;
      const int r = AddKoreanSentence(row, std::string(text + b, e - b));
      if (r < 0) {
        rc = r;
        return true;
      }
      ++row;
      ++added;
      end = e;
      if (added % 10 == 0) ShowStatusById(host, kMsgInsertingSentence, static_cast<long>(added), static_cast<long>(total - added));
      return true;
    });
    // What follows the last sentence is kept as well. When no sentence was found, this row takes
    // the whole text.
    separator(end, length, kFlagLineBreak | 1);
  } else {
    ShowStatusById(host, kMsgAnalysingText);
    CJapaneseSegmenter segmenter(lineSwitch, [&host](const std::string& m) {
      host.ShowMessageBox(m, LoadMessage(kStrAppTitle), plat::MB_OK | plat::MB_ICONWARNING, true);
    }, stackDepth_);
    segmenter.Run(text, length, true);
    // The records belong to the segmenter, so it must live as long as this reference is used.
    const auto& records = segmenter.Records();
    const int count = static_cast<int>(records.size());
    for (const SentenceRecord& rec : records)
      textSentences += !AllBlank(std::string(text + rec.start, rec.length));
    // Asked only for an insertion, and only when both the document and the text have more than
    // 2000 entries. Nothing has changed so far, because on this path Prologue deletes no row when
    // the position is above 0. A refusal must still pass through Epilogue to unlock the window.
    if (position > 0 && store_->GetSentenceCount() > 2000 && count > 2000 &&
        !QueryYesNoById(host, kMsgSlowInsertQuestion, static_cast<long>(store_->GetSentenceCount()),
                        static_cast<long>(count))) {
      Epilogue();
      return 0;
    }
    int p = 0;
    const int mode = store_->Mode();
    for (int i = 0; i < count && rc >= 0; ++i) {
      const SentenceRecord& rec = records[i];
      // The records have to be in ascending order without overlap. One that starts before `p` ends
      // the loop, and the text from `p` on is then added as the closing row.
      if (rec.start < p) break;
      // Bytes that no record covers become a separator row, so they are not lost between two
      // sentences.
      if (rec.start > p) {
        const std::string gap(text + p, rec.start - p);
        rc = store_->AddSentence(row, gap.c_str(), gap.c_str(), gap.c_str(), kFlagsSeparator, 0, kByRow,
                                 gap.c_str(), true);
        if (rc < 0) break;
        if (rc == kOk) ++row;
      }
      std::string sentence(text + rec.start, rec.length);
      std::uint16_t flags;
      std::string k0, k1, k12;
      // Blanks alone are no sentence, though they would pass through too.
      if (!AllBlank(sentence) && IsPassThroughText(sentence)) {
        // This changes the copy alone; `p` is moved by the record's own length, so the place in
        // the source text stays right.
        StripBracketEscapes(&sentence);
        flags = 3;
        k0 = k12 = sentence;
        if (mode != kModeKoreanToJapanese) k1 = sentence;
      } else {
        // A record of blanks is stored with the separator flags and so is not taken for a
        // sentence.
        flags = AllBlank(sentence) ? kFlagsSeparator : 0;
        (caretSide == kKindBack ? k12 : k0) = sentence;
      }
      const std::string& extra = mode == kModeKoreanToJapanese ? k1 : k0;
      rc = store_->AddSentence(row, k0.c_str(), k1.c_str(), k12.c_str(), flags, 0, kByRow,
                               extra.c_str(), true);
      if (rc < 0) break;
      ++row;
      if (!(flags & kFlagLineBreak)) ++added;
      if ((i + 1) % 10 == 0)
        ShowStatusById(host, kMsgInsertingSentence, static_cast<long>(i + 1), static_cast<long>(count - i - 1));
      p = rec.start + rec.length;
    }
    // Skipped after a refusal, so the store is not asked for another row once it has said no.
    if (rc >= 0 && p < length) {
      const std::string rest(text + p, length - p);
      rc = store_->AddSentence(row, rest.c_str(), rest.c_str(), rest.c_str(), kFlagLineBreak | 1, 0,
                               kByRow, rest.c_str(), true);
      if (rc == kOk) ++row;
    }
  }
  store_->ClearModified();
  Epilogue();
  const int sentences = store_->Table().Rows().SentenceCount() - sentencesBefore;
  const int rows = store_->GetRowCount() - rowsBefore;
  if (sentences > 0)
    ShowStatusById(host, kMsgSentencesRead, static_cast<long>(sentences));
  else
    ShowStatusById(host, position > 0 ? kMsgTextNotInserted : kMsgTextNotRead);
  if (rc < 0) {
    lastReadWhole_ = false;
    ErrorBeep(host);
    std::int16_t severity = 0;
    // Error codes without a message of their own give 0 here, and the box then shows the bare
    // code.
    const std::uint16_t message = EngineErrorMessageId(static_cast<std::int16_t>(rc), &severity, host);
    if (rc == kErrTooManySentences)
      ReportLimitReached(host, textSentences, sentences);
    else if (message != 0)
      MessageBoxBySeverity(host, message, severity);
    else
      WarningBoxById(host, kMsgReadFailedWithCode, static_cast<long>(rc));
    // Reaching the sentence limit counts as a partial read: the caller gets the number read and
    // learns of the cut from lastReadWhole_. Other errors are returned as their code.
    if (rc != kErrTooManySentences) return rc;
  }
  return addressing != kByRow ? sentences : rows;
}

// Stores each line as one sentence in the text that `kind` chooses, with no sentence cutting. A
// separator is asked for before each line, so three lines read at the front aim for separators at
// rows 1, 3 and 5 and sentences at rows 2, 4 and 6.
int CTextSegmenter::ReadLines(int length, const char* text, int position, int kind,
                              int addressing) {
  if (store_ == nullptr) return -1;
  lastReadWhole_ = true;
  DocumentHost& host = store_->Host();
  if (std::optional<int> refused = RefuseInput(host, text, length)) return *refused;
  if (Prologue(position, true) < 0) {
    Epilogue();
    WarningBoxById(host, kMsgReadTrouble);
    // Distinct from the 0 for a null text: here the document could not be prepared.
    return -1;
  }
  int tooLongLine = 0;
  const std::vector<std::string> lines = SplitLines(text, length, &tooLongLine);
  int row = addressing == kBySentence ? store_->SentenceToRow(position) : position;
  if (row < 0) row = 0;
  const int startRow = row;
  const int mode = store_->Mode();
  int added = 0, rowsAdded = 0;
  int rc = 0;
  const int total = static_cast<int>(lines.size());
  for (int i = 0; i < total; ++i) {
    rc = store_->AddSentence(row, "\n", "\n", "\n", kFlagsSeparator, 0, kByRow, "\n", false);
    if (rc < 0) break;
    const bool separatorAdded = store_->GetRowCount() > 0 && rc == kOk;
    if (separatorAdded) ++rowsAdded;
    const char* line = lines[i].c_str();
    std::uint16_t flags;
    const char *k0 = nullptr, *k1 = nullptr, *k12 = nullptr;
    // The line fills one of the three texts and the other two stay null. Back text gets flags 3;
    // Korean text gets 0x10 in the Japanese-Korean-Japanese mode.
    if (kind == kKindJapanese) {
      k0 = line;
      flags = 0;
    } else if (kind == kKindBack) {
      k12 = line;
      flags = 3;
    } else {
      k1 = line;
      flags = mode == kModeJapaneseKoreanJapanese ? 0x10 : 0;
    }
    rc = store_->AddSentence(row + 1, k0, k1, k12, flags, 0, kByRow, line, false);
    if (rc < 0) break;
    ++rowsAdded;
    ++added;
    row += 2;
    if (added % 10 == 0)
      ShowStatusById(host, kMsgInsertingSentence, static_cast<long>(added), static_cast<long>(total - i - 1));
  }
  Epilogue();
  PlaceCaret(startRow + 1, mode == kModeKoreanToJapanese ? 1 : 0);
  ReportAdded(host, added, total, rc, tooLongLine, false);
  // The return value counts what was added even after an early stop, so this is where a caller
  // sees whether the whole text came in.
  lastReadWhole_ = rc >= 0 && tooLongLine == 0;
  return addressing != kByRow ? added : rowsAdded;
}

// An empty text passes with 1, leaving its handling to the caller. Without a store the test still
// works but shows no message.
int CTextSegmenter::CheckPlainText(int length, const char* text) {
  if (text == nullptr || length <= 0) return 1;
  // A NUL byte would end the sentence that holds it, and the rest of that sentence with it.
  if (std::memchr(text, '\0', static_cast<std::size_t>(length)) == nullptr) return 1;
  if (store_ != nullptr) WarningBoxById(store_->Host(), kMsgNotText);
  return -1;
}

int CTextSegmenter::CheckBilingual(int length, const char* text, int addressing, int* position) {
  if (store_ == nullptr) return -1;
  DocumentHost& host = store_->Host();
  if (std::optional<int> refused = RefuseInput(host, text, length)) return *refused;
  if (length < 4 || (std::strncmp(text, "**/M", 4) != 0 && std::strncmp(text, "++/M", 4) != 0)) {
    // Not a bilingual document: a failure the caller sees, so nothing is bound to the file.
    host.ShowMessageBox(FormatMessageById(kMsgBilingualKindUnknown), LoadMessage(kStrAppTitle),
                        plat::MB_OK | plat::MB_ICONINFORMATION, true);
    return -1;
  }
  const bool jkj = text[0] == '*';
  const int mode = store_->Mode();
  if ((jkj && mode != kModeJapaneseKoreanJapanese) || (!jkj && mode != kModeKoreanToJapanese)) {
    const std::string modeName = LoadMessage(jkj ? kStrModeJapaneseKoreanJapanese : kStrModeKoreanJapanese);
    ModePreviewRequest request;
    request.message = FormatMessageById(kMsgBilingualInOtherMode, modeName.c_str(), modeName.c_str());
    request.buttonCaption = modeName;
    request.previewText.assign(text, length);
    request.koreanFont = !jkj;
    const int answer = host.RunModePreview(request);
    // A switch of mode that fails ends the read. After a successful one, a position given in
    // sentences is set to 0 through the pointer. An answer that is neither the new mode nor cancel
    // lets the read go on in the present mode.
    if (answer == kPreviewNewMode) {
      if (!host.SendModeCommand(jkj ? kCmdModeJkj : kCmdModeKj)) return -1;
      if (addressing == kBySentence) *position = 0;
    } else if (answer == kPreviewCancel) {
      return -1;
    }
  }
  return 1;
}

// A state machine over the lines: `state` names the text the next line fills, and `complete`
// stores the record once its last line is in. With layout -1 a record is a marker and two lines,
// and the mode picks the texts: k0 and k1, or k1 and k12 in kModeKoreanToJapanese. Other layouts
// have no markers and are told apart by position alone.
int CTextSegmenter::ReadBilingual(int length, const char* text, int position, int type,
                                  int addressing, int layout, bool checked) {
  if (store_ == nullptr) return -1;
  lastReadWhole_ = true;
  DocumentHost& host = store_->Host();
  if (layout == -1) {
    if (!checked) {
      if (const int go = CheckBilingual(length, text, addressing, &position); go != 1) return go;
    }
  } else if (std::optional<int> refused = RefuseInput(host, text, length)) {
    return *refused;
  }
  // With `checked` set, no test of the text has been made here yet, and the next line reads four
  // bytes.
  if (layout == -1 && (text == nullptr || length < 4)) return -1;
  const std::string marker = layout == -1 ? std::string(text, 4) : std::string();
  if (Prologue(position, true) < 0) {
    Epilogue();
    WarningBoxById(host, kMsgReadTrouble);
    return -1;
  }
  // Read after CheckBilingual, which may have switched the mode; the order of lines in a record
  // depends on it.
  const int mode = store_->Mode();
  int tooLongLine = 0;
  std::vector<std::string> lines = SplitLines(text, length, &tooLongLine);
  int row = addressing == kBySentence ? store_->SentenceToRow(position) : position;
  if (row < 0) row = 0;
  const int startRow = row;
  enum State { kMarker, kK0, kK1, kK12 };
  std::string k0, k1, k12;
  int added = 0, rowsAdded = 0, rc = 0;
  std::uint16_t recordFlags = 0;
  int linesInRecord = 0;  // lines taken since the last complete record
  const bool koreanFirst = mode == kModeKoreanToJapanese || layout == 5;
  State state = layout == -1 ? kMarker : (koreanFirst ? kK1 : kK0);
  const int total = static_cast<int>(lines.size());
  // Stores a separator and then the record, and moves `row` past both. The three texts are cleared
  // at the end so that a record that does not fill one of them cannot inherit it from the record
  // before.
  auto complete = [&](std::uint16_t flags, bool withK12) {
    rc = store_->AddSentence(row, "\n", "\n", "\n", kFlagsSeparator, 0, kByRow, "\n", false);
    if (rc < 0) return;
    if (rc == kOk) ++rowsAdded;
    rc = store_->AddSentence(row + 1, k0.c_str(), k1.c_str(), withK12 ? k12.c_str() : nullptr,
                             flags, 0, kByRow, k0.c_str(), false);
    if (rc < 0) return;
    ++rowsAdded;
    ++added;
    row += 2;
    if (added % 10 == 0)
      ShowStatusById(host, kMsgInsertingSentence, static_cast<long>(added),
                     static_cast<long>((total - added * (layout == -1 ? 3 : 2)) / (layout == -1 ? 3 : 2)));
    k0.clear();
    k1.clear();
    k12.clear();
    linesInRecord = 0;
  };
  for (int i = 0; i < total && rc >= 0; ++i) {
    std::string& line = lines[i];
    // Lines outside a record are not counted, so stray lines between records do not make the last
    // one look cut short. A marker is counted where it is recognised, so a marker with nothing
    // after it does.
    if (layout != -1 || state != kMarker) ++linesInRecord;
    if (layout == -1) {
      switch (state) {
        case kMarker:
          // Markers are looked for between records only: inside a record, a line that begins like
          // one is taken as text. What follows the first four bytes of a marker line is ignored.
          if (line.size() >= 4 && line.compare(0, 4, marker) == 0) {
            ++linesInRecord;
            recordFlags = (line[2] == '/' && (line[3] == 'M' || line[3] == 'm')) ? kFlagFromEngine : 0;
            state = mode == kModeKoreanToJapanese ? kK1 : kK0;
          }
          break;
        case kK0:
          k0 = line;
          state = kK1;
          break;
        case kK1:
          k1 = line;
          // In kModeKoreanToJapanese k1 is the first of the two texts and k12 is still to come;
          // otherwise k1 is the second and ends the record.
          if (mode == kModeKoreanToJapanese) {
            state = kK12;
          } else {
            complete(recordFlags, false);
            state = kMarker;
          }
          break;
        case kK12:
          k12 = line;
          complete(recordFlags, true);
          state = kMarker;
          break;
      }
      continue;
    }
    switch (state) {
      case kK0:
        k0 = line;
        state = kK1;
        break;
      case kK1:
        k1 = line;
        if (layout == 5 || layout == 6) {
          state = kK12;
        } else {
          // Worked out before `complete` clears the texts. These layouts do not fill k12, so 3
          // results only outside kModeKoreanToJapanese, and then only when k1 is not empty.
          const std::uint16_t flags =
              (!k12.empty() || (mode != kModeKoreanToJapanese && !k1.empty())) ? 3 : 0;
          complete(flags, true);
          state = koreanFirst ? kK1 : kK0;
        }
        break;
      case kK12: {
        k12 = line;
        const std::uint16_t flags =
            (!k12.empty() || (mode != kModeKoreanToJapanese && !k1.empty())) ? 3 : 0;
        complete(flags, true);
        // Layout 5 has no k0 line and goes round between k1 and k12, two lines to a record.
        state = layout == 5 ? kK1 : kK0;
        break;
      }
      default:
        break;
    }
  }
  Epilogue();
  PlaceCaret(startRow + 1, (mode == kModeKoreanToJapanese || layout == 5) ? 1 : 0);
  // A record cut short by a line too long is told by that line's warning.
  const bool incomplete = linesInRecord > 0 && tooLongLine == 0;
  int records = 0;
  // Markers are counted over all the lines taken, beyond the point where the store refused too, so
  // that the limit message can set the number read against the number present.
  if (layout == -1) {
    for (const std::string& line : lines) records += line.size() >= 4 && line.compare(0, 4, marker) == 0;
  } else {
    records = total / (layout == 6 || (layout == 5 && mode != kModeKoreanToJapanese) ? 3 : 2);
  }
  ReportAdded(host, added, records, rc, tooLongLine, incomplete);
  lastReadWhole_ = rc >= 0 && tooLongLine == 0 && !incomplete;
  return addressing != kByRow ? added : rowsAdded;
}

// Writes records that ReadBilingual can read with layout -1. The content is gathered in memory and
// written in one call at the end. `first` and `last` are sentence numbers; a negative `last` means
// up to the end.
int CTextSegmenter::WriteBilingual(int type, const std::string& fileName, int first, int last,
                                   int reserved, bool unicode) {
  if (store_ == nullptr || store_->Window() == nullptr) return -1;
  DocumentHost& host = store_->Host();
  if (plat::PathForCreate(fileName).empty()) {
    WarningBoxById(host, kMsgCannotCreateFile);
    return -1;
  }
  // Runs before the count and the texts are fetched, so both are taken from the store after the
  // commit.
  store_->CommitEdit(1);
  FileBytes out(unicode, fileEncoding_, fileForms_);
  auto piece = [&out](std::string_view text, unsigned codePage) { out.Append(text, codePage); };
  const int count = store_->GetSentenceCount();
  if (first < 1) first = 1;
  if (last < 0 || last > count) last = count;
  const bool mode1 = store_->Mode() == kModeKoreanToJapanese;
  for (int s = first; s <= last; ++s) {
    piece(mode1 ? "++/M\n" : "**/M\n", plat::kCpShiftJis);
    // The displayed text keeps every record to its lines: a line break stored inside a text
    // is hidden or shown as a blank.
    auto text = [&](int kind, unsigned cp) {
      std::string line = store_->DisplayedText(s, kind, kBySentence);
      line += '\n';
      piece(line, cp);
    };
    // Type 1 leaves out the Japanese text and gives marker, Korean, back text; type 2 leaves out
    // the back text and gives marker, Japanese, Korean. Those are the three-line records the
    // reader expects in its two modes. Another type writes all three texts.
    if (type != 1) text(kKindJapanese, plat::kCpShiftJis);
    text(kKindKorean, plat::kCpKorean);
    if (type != 2) text(kKindBack, plat::kCpShiftJis);
    const int written = s - first + 1;
    if (written % 10 == 0)
      ShowStatusById(host, kMsgWritingSentence, static_cast<long>(written), static_cast<long>(last - s));
  }
  if (!plat::WriteFileAtomic(fileName, out.bytes())) {
    ReportWriteFailure(host, fileName, kMsgWriteAborted);
    return -1;
  }
  ShowStatusById(host, kMsgSavedAsBilingual);
  return 0;
}

// Hands the texts of a range of rows to `piece` in order, with the blanks that belong between
// them; JoinedText and WriteText share it so that both give the same text. The views point into
// the store's own text, so `piece` must use them before it returns. It may also be handed empty
// views.
void CTextSegmenter::ForEachTextPiece(int kind, int first, int last,
                                      const std::function<void(std::string_view, int)>& piece) {
  const int rows = store_->GetRowCount();
  if (first < 1) first = 1;
  if (last < 0 || last > rows) last = rows;
  auto rowKind = [&](int row) {
    // With kKindOwnSide the kind is chosen row by row from the side the row belongs to; otherwise
    // the same kind holds for the whole range.
    if (!(kind & kKindOwnSide)) return kind;
    return store_->GetSide(row, kByRow) ? static_cast<int>(kKindKorean) : static_cast<int>(kKindJapanese);
  };
  if (kind == store_->SourceKind()) {
    // ASCII sentence ends take two blanks before the next sentence, ':' and ';' one, unless
    // the next text brings its own white space.
    std::string_view pending;
    // The blanks wait in `pending` until the next text is known: "Hi." and "Yes" give "Hi.  Yes",
    // but with a row " " between them the result is "Hi. Yes". Blanks still pending after the last
    // row are dropped.
    for (int r = first; r <= last; ++r) {
      const char* t = store_->GetText(r, kind, kByRow);
      if (t == nullptr || *t == '\0') continue;
      const std::string_view text(t);
      if (!IsBlankChar(static_cast<unsigned char>(text.front()))) piece(pending, kind);
      piece(text, kind);
      const char end = text.back();
      // Looking at the last byte is enough, since the second byte of a double-byte character is
      // not as low as these signs.
      pending = (end == '!' || end == '.' || end == '?') ? "  " : (end == ':' || end == ';') ? " " : "";
    }
  } else if (kind == kKindBack) {
    // A short run of blanks after a Japanese sentence end is the blank the translation put
    // after it, not text of its own.
    static constexpr std::string_view kEnds[] = {"\x81\x42", "\x81\x44", "\x81\x49",
                                                 "\x81\x48", "\x81\x41", "\x81\x43"};
    std::string lastTwo;
    for (int r = first; r <= last; ++r) {
      const char* t = store_->GetText(r, kind, kByRow);
      if (t == nullptr) continue;
      const std::string_view text(t);
      const bool fewBlanks = !text.empty() && text.size() <= 3 &&
                             text.find_first_not_of(' ') == std::string_view::npos;
      bool afterEnd = false;
      for (std::string_view e : kEnds) afterEnd = afterEnd || lastTwo == e;
      // `lastTwo` is left alone here, so a second short run of blanks after the same sentence end
      // is skipped as well. Four blanks or more are written.
      if (fewBlanks && afterEnd) continue;
      piece(text, kind);
      if (!text.empty()) lastTwo = std::string(text.substr(text.size() >= 2 ? text.size() - 2 : 0));
    }
  } else {
    // Translations: one blank between texts, two after an ASCII sentence end, none after a
    // line feed or a blank.
    bool firstRow = true;
    char previous = 0;  // 0: after an empty or missing text
    for (int r = first; r <= last; ++r, firstRow = false) {
      const int k = rowKind(r);
      const char* t = store_->GetText(r, k, kByRow);
      if (t == nullptr || *t == '\0') {
        previous = 0;
        continue;
      }
      const std::string_view text(t);
      if (!firstRow) {
        // An empty row resets `previous`, so the next text gets a single blank: "A.", "" and "B"
        // give "A. B", while "A." and "B" alone give "A.  B". The blanks carry the kind of the
        // text after them and are written in its code page.
        if (previous == '!' || previous == '.' || previous == '?')
          piece("  ", k);
        else if (previous != '\n' && previous != ' ')
          piece(" ", k);
      }
      piece(text, k);
      previous = text.back();
    }
  }
}

// The range 0 to -1 stands for all rows. The result stays in the code pages of the store; no
// conversion takes place.
std::string CTextSegmenter::JoinedText(int kind) {
  if (store_ == nullptr) return {};
  store_->CommitEdit(1);
  std::string text;
  ForEachTextPiece(kind, 0, -1, [&text](std::string_view piece, int) { text += piece; });
  return text;
}

// `first` and `last` are row numbers here, not sentence numbers as in WriteBilingual, and no
// window is needed. Failures of the file give kErrWorkFile, a missing store -1.
int CTextSegmenter::WriteText(const std::string& fileName, int kind, int first, int last,
                              bool unicode) {
  if (store_ == nullptr) return -1;
  DocumentHost& host = store_->Host();
  // Tested before any text is gathered, so a name that cannot be used is reported without the work
  // of converting.
  if (plat::PathForCreate(fileName).empty()) {
    ErrorBeep(host);
    ShowStatusById(host, kMsgFileNotOpened);
    WarningBoxById(host, kMsgFileNotOpened);
    return kErrWorkFile;
  }
  WaitCursor wait(host);
  store_->CommitEdit(1);
  FileBytes out(unicode, fileEncoding_, fileForms_);
  const int sourceKind = store_->SourceKind();
  auto piece = [&](std::string_view text, int textKind) {
    // Source text is read with the code page set for it, if there is one; other pieces go by their
    // kind. A wrong page here would garble the text when the file is Unicode; for a code-page file
    // it has no effect.
    if (textKind == sourceKind && sourceCodePage_ != 0)
      out.Append(text, sourceCodePage_);
    else
      out.Append(text, textKind == kKindKorean ? plat::kCpKorean : plat::kCpShiftJis);
  };
  ForEachTextPiece(kind, first, last, piece);
  if (!plat::WriteFileAtomic(fileName, out.bytes())) {
    ErrorBeep(host);
    ReportWriteFailure(host, fileName, kMsgTextWriteAborted);
    return kErrWorkFile;
  }
  ShowStatusById(host, kMsgSavedAsText);
  return 0;
}

// A dry run of the segmenter that ReadPlainText uses, without line switching or messages; it
// stores nothing and needs no store. Records of blanks alone are counted too, so the number can
// exceed the sentences a read reports.
int CTextSegmenter::CountSentences(const char* text, int length) {
  CJapaneseSegmenter segmenter(false, {}, stackDepth_);
  segmenter.Run(text, length, true);
  return static_cast<int>(segmenter.Records().size());
}

}  // namespace tav::doc
