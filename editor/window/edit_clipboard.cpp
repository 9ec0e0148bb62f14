// The editor clipboard's copy, cut, paste, split paste, document paste and whole-document copy.
#include "editor/window/edit_clipboard.h"

#include <cstring>

#include "editor/document/char_class.h"
#include "editor/document/code_conversion.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_rows.h"
#include "editor/document/sentence_table.h"
#include "editor/window/quote_marks.h"
#include "editor/window/window_messages.h"
#include "platform/codepage.h"

namespace tav::win {

namespace {
// Moves text between the editor's selection and the clipboard, with a private layout code and a
// locale set beside the text. Copying builds the payload before the clipboard is opened, and
// cutting is that copy followed by a range delete. Pasting reads the layout code first: it decides
// whether the bytes are taken as they are, normalised or converted from Unicode, and it can be
// handed on to the store with the text. The document paste checks the clipboard, prepares the
// store and caret, then goes through the ordinary paste, which opens the clipboard again. Calls
// that change the text commit the open edit and discard the undo state first.
constexpr int kSplitPieceLimit = 1024;
const char* const kSentenceEnds[] = {"\x81\x42", "\x81\x44", "\x81\x48", "\x81\x49"};  // 。．？！

// Lowest byte first: 1042 (0x0412) in 4 bytes gives 12 04 00 00.
std::string Little(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

// The cast to 16 signed bits brings kClipPart back: it is stored as FF FF and reads as -1, not
// 65535. Data shorter than two bytes counts as plain text.
std::int16_t ReadCode(const std::string& bytes) {
  if (bytes.size() < 2) return kClipPlain;
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]) |
                                   (static_cast<unsigned char>(bytes[1]) << 8));
}

// Looking at the last byte alone is enough for double-byte text, since trail bytes in both code
// pages start at 0x40 or above, beyond these three characters.
bool EndsSentence(const std::string& text) {
  if (text.empty()) return false;
  const char last = text.back();
  return last == '!' || last == '.' || last == '?';
}
}  // namespace

CEditClipboard::CEditClipboard(NEdit2& editor, Clipboard& clipboard)
    : editor_(editor), clipboard_(clipboard) {}

// Switching stripping off leaves the stored marks as they were. At most 19 bytes of marks are
// kept, the same limit Paste puts on marks from the settings.
void CEditClipboard::SetQuoteStrip(bool on, std::string marks) {
  quoteStrip_ = on;
  if (on) quoteMarks_ = marks.substr(0, 19);
}

// Touches nothing but its three outputs, so Copy can give up on -1 or 0 with the old clipboard
// contents intact.
int CEditClipboard::BuildCopy(std::string* text, int* code, int* locale) {
  TextPos a, b;
  const int state = editor_.GetSelection(&a, &b);
  if (state == kSelNone || state == kSelSentences || a.sentence > b.sentence) return -1;
  text->clear();
  *locale = (state & kSelKind1) || ((state & kSelCorrespondence) && a.kind == 1 && b.kind == 1)
                ? kLocaleKorean
                : kLocaleJapanese;
  // Whole texts: the offsets of the two ends play no part. The kinds are written in the order 0,
  // 1, 12 within each sentence, each ending in CR LF, and ClipboardTextToUtf8 relies on that order
  // to tell which code page a line is in.
  if (state & kSelMulti) {
    std::vector<int> kinds;
    if (state & kSelKind0) kinds.push_back(0);
    if (state & kSelKind1) kinds.push_back(1);
    if (state & kSelKind12) kinds.push_back(12);
    for (int s = a.sentence; s <= b.sentence; ++s)
      for (int kind : kinds) text->append(editor_.Pane().GetSentenceText(s, kind)).append("\r\n");
    const bool k0 = state & kSelKind0, k1 = state & kSelKind1, k12 = state & kSelKind12;
    *code = k0 && k1 && k12 ? kClipTriple
            : k0 && k1      ? kClipPair01
            : k1 && k12     ? kClipPair112
            : k0            ? kClipJapanese
            : k1            ? kClipKorean
                            : kClipBack;
    // Each kind adds at least a line end per sentence, so the text is empty just when no kind bit
    // was set.
    return text->empty() ? 0 : 1;
  }
  // A partial copy must lie within one text of one sentence, with its ends in order.
  if (a.sentence != b.sentence || a.kind != b.kind || a.offset > b.offset) return -1;
  *code = kClipPart;
  if (b.offset - a.offset < 1 || !editor_.Pane().IsShown(a.kind)) return 0;
  const std::string whole = editor_.Pane().GetSentenceText(a.sentence, a.kind);
  // The store's text may be shorter than the selection's offsets. A start past the end yields
  // nothing, and substr clamps an end that is too far.
  if (a.offset >= static_cast<int>(whole.size())) return 0;
  *text = whole.substr(a.offset, b.offset - a.offset);
  return 1;
}

int CEditClipboard::Copy() {
  std::string text;
  int code = 0, locale = 0;
  const int built = BuildCopy(&text, &code, &locale);
  // Neither result opens the clipboard or shows a status message.
  if (built <= 0) return built;
  doc::WaitCursor wait(Host());
  bool ok = clipboard_.Open();
  if (ok) {
    // Emptied before the new formats are set, so that no format of an earlier copy stays beside
    // the new text.
    clipboard_.Empty();
    ok = clipboard_.Set(ClipFormat::kText, text);
    clipboard_.Set(ClipFormat::kLocale, Little(static_cast<std::uint32_t>(locale), 4));
    // Set stands before "&& ok", so the code is written even after the text was refused, while the
    // refusal still makes the whole copy fail. The result for the locale is not counted.
    ok = clipboard_.Set(ClipFormat::kPrivate, Little(static_cast<std::uint16_t>(code), 2)) && ok;
    clipboard_.Close();
  }
  if (!ok) {
    // The text did not reach the clipboard: say so, never report success.
    doc::ErrorBeep(Host());
    ShowWindowStatus(Host(), kMsgCopyFailed);
    return -1;
  }
  ShowWindowStatus(Host(), kMsgCopyDone);
  return 1;
}

int CEditClipboard::Cut() {
  // The open edit goes into the store first, so that the copy and the deletion work on the same
  // text.
  Store().CommitEdit(1);
  Store().DiscardUndo();
  const int copied = Copy();
  // A failed copy ends here, before the deletion, so text that did not reach the clipboard stays
  // in the document.
  if (copied < 0) return copied;
  TextPos a, b;
  const int state = editor_.GetSelection(&a, &b);
  if (state == kSelNone || state == kSelSentences) return -1;
  const int rc = Store().DeleteRange(a.sentence, a.offset, a.kind, b.sentence, b.offset, b.kind, doc::kBySentence);
  if (rc < 0) {
    doc::ErrorBeep(Host());
    ShowWindowStatus(Host(), kMsgCutFailed);
  } else {
    ShowWindowStatus(Host(), kMsgCutDone);
  }
  return rc;
}

// Asks for the plain text format even where Paste will go on to read the Unicode one, so a
// clipboard with Unicode alone is not pasteable.
int CEditClipboard::CanPaste() {
  const int state = editor_.GetSelectionState();
  if ((state & kSelMulti) || state == kSelSentences) return 0;
  return clipboard_.Has(ClipFormat::kText) ? 1 : 0;
}

int CEditClipboard::Paste(bool reread, bool split) {
  auto fail = [&] {
    doc::ErrorBeep(Host());
    ShowWindowStatus(Host(), kMsgPasteFailed);
    return -1;
  };
  // Checked before the edit is committed, so a refused paste leaves the document as it was.
  if (CanPaste() != 1) return fail();
  Store().CommitEdit(1);
  Store().DiscardUndo();
  TextPos a, b;
  if (editor_.GetSelection(&a, &b) != kSelNone) {
    const int rc = Store().DeleteRange(a.sentence, a.offset, a.kind, b.sentence, b.offset, b.kind, doc::kBySentence);
    if (rc < 0) return rc;
  }
  // Read after the deletion, because the insertion point must fit the text that is left.
  const TextPos caret = editor_.GetCaretPos();
  if (!clipboard_.Open()) return fail();
  const auto privateData = clipboard_.Get(ClipFormat::kPrivate);
  // -2 stands for no private data at all and has to differ from kClipPart, which is -1.
  const int c = privateData ? ReadCode(*privateData) : -2;
  const bool koreanForeign = caret.kind == doc::kKindKorean && c == -2;
  std::string text;
  if (koreanForeign && clipboard_.Has(ClipFormat::kUnicode)) {
    const std::string utf16 = clipboard_.Get(ClipFormat::kUnicode).value_or("");
    std::u16string wide;
    // Low byte first: 5C D5 becomes U+D55C. The condition i + 1 < size drops an odd last byte.
    // Trailing nulls are removed afterwards so that the terminator does not end up in the text.
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
      wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(utf16[i]) |
                                           (static_cast<unsigned char>(utf16[i + 1]) << 8)));
    while (!wide.empty() && wide.back() == u'\0') wide.pop_back();
    text = doc::FromUnicodeMarked(wide, plat::kCpKorean);
  } else {
    std::string raw = clipboard_.Get(ClipFormat::kText).value_or("");
    // Cuts at the first null, so a terminator and whatever follows it are not pasted.
    raw.resize(std::strlen(raw.c_str()));
    // Codes 0 to 6 except 3 name whole-text layouts. Code 3, an unknown code and absent private
    // data end up in NormalizeText.
    if (c >= kClipJapanese && c <= kClipTriple && c != kClipPlain)
      text = raw;  // the editor's own copy: its bytes go back exactly
    else if (c == kClipPart)
      text = raw;
    else
      doc::NormalizeText(&text, raw.data(), raw.size(), caret.kind == doc::kKindKorean);
  }
  const bool strip = settings_ ? settings_->QuoteStrip() : quoteStrip_;
  const std::string marks = settings_ ? settings_->QuoteMarks().substr(0, 19) : quoteMarks_;
  // The test for empty marks is needed: StripQuoteMarks returns an empty string when given no
  // marks, which would lose the whole paste. Text without private data going into a Korean text
  // keeps its quotation marks.
  if (!koreanForeign && strip && !marks.empty()) text = StripQuoteMarks(text, marks);
  // The marker -2 is never handed on: with reread on, missing private data becomes kClipPlain.
  // With reread off the store gets 0 whatever was copied.
  const int code = reread ? (privateData ? c : kClipPlain) : 0;
  clipboard_.Close();
  if (text.empty()) return -1;
  int rc;
  if (split)
    rc = InsertSplit(text, caret.kind);
  else
    rc = Store().InsertText(caret.sentence, caret.offset + caret.extra, caret.kind, text.c_str(),
                            static_cast<int>(text.size()), code, doc::kBySentence);
  if (rc < 0) {
    doc::ErrorBeep(Host());
    ShowWindowStatus(Host(), kMsgPasteFailed);
  } else {
    ShowWindowStatus(Host(), kMsgPasteDone);
  }
  return rc;
}

// Cuts the text into sentences and adds them as rows from row 0 on, in front of what the store
// already holds. The text goes into kind 0 whatever kind is given; the kind just selects the code
// page for stepping.
int CEditClipboard::InsertSplit(const std::string& text, int kind) {
  // Steps by whole characters, so a trail byte is never taken for the start of a sentence end.
  const unsigned codePage = kind == doc::kKindKorean ? plat::kCpKorean : plat::kCpShiftJis;
  std::string piece;
  int row = 0, rc = 0;
  auto add = [&](const std::string& k0, const std::string& k1, const std::string& k12,
                 std::uint16_t flags) {
    rc = Store().AddSentence(row, k0.c_str(), k1.c_str(), k12.c_str(), flags, 0, doc::kByRow, nullptr, true);
    ++row;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Flushes at 1022 bytes. A piece of 1021 can still take a two-byte character and reach 1023,
    // so a piece stays below the limit and no character is split.
    if (piece.size() + 2 >= kSplitPieceLimit) {
      add(piece, "", "", 0);
      piece.clear();
    }
    bool end = false;
    for (const char* e : kSentenceEnds)
      if (text.compare(i, 2, e) == 0) end = true;
    // The sentence end stays with the sentence it closes.
    if (end) {
      piece.append(text, i, 2);
      add(piece, "", "", 0);
      piece.clear();
      i += 2;
      continue;
    }
    // A tab or line feed becomes a row of its own, with the mark in the three kinds. The piece
    // before it is flushed first to keep the order; when that piece is empty, no blank row is
    // added.
    if (b == '\t' || b == '\n') {
      if (!piece.empty()) add(piece, "", "", 0);
      piece.clear();
      const std::string mark(1, static_cast<char>(b));
      add(mark, mark, mark, doc::kFlagLineBreak);
      ++i;
      continue;
    }
    // A lead byte that is the last byte of the text counts as one byte, so the index never passes
    // the end.
    const std::size_t len = plat::IsLeadByte(codePage, b) && i + 1 < text.size() ? 2 : 1;
    piece.append(text, i, len);
    i += len;
  }
  if (!piece.empty()) add(piece, "", "", 0);
  editor_.RepaintAll(true);
  return rc;
}

int CEditClipboard::PasteDocument(bool replace, bool split) {
  if (!clipboard_.Open()) return -1;
  const std::string raw = clipboard_.Get(ClipFormat::kText).value_or("");
  // Closed here because Paste opens the clipboard itself.
  clipboard_.Close();
  const std::string text(raw.c_str());
  // Has to come before Clear: with nothing worth pasting, the existing document must survive.
  if (text.empty() || text == "\r\n") return -1;
  const int kind = Host().TranslationMode() == doc::kModeKoreanToJapanese ? 1 : 0;
  int target = 1;
  if (replace) {
    Store().Clear(false, false);
    // The caret needs a sentence to stand in after Clear. A split paste puts its rows in front of
    // this empty one, which remains as the last row.
    Store().AddSentence(0, "", "", "", 0, 0, doc::kByRow, nullptr, false);
    editor_.SetCaretPos(TextPos{1, 0, 0, kind}, doc::kBySentence, false);
    // Paste deletes whatever is selected and refuses some selections, so none may be left over
    // from the old document.
    editor_.ClearSelection(false);
  } else {
    // The caret goes to the end of the last sentence, and the target is the number after it: with
    // 4 sentences, 5.
    const int last = Store().GetSentenceCount();
    editor_.SetCaretPos(TextPos{last, Store().GetCharCount(last, kind, 1, false), 0, kind}, doc::kBySentence, false);
    target = last + 1;
  }
  // Splitting applies when replacing only, since InsertSplit counts its rows from the top of the
  // document.
  const int rc = Paste(true, replace && split);
  editor_.SetCaretPos(TextPos{target, 0, 0, kind}, doc::kBySentence, false);
  editor_.Painter().SetScrollRange(Store().GetSentenceCount(), -1);
  Store().MarkModified();
  return rc;
}

// Joins the rows without a separator: line breaks come from line feeds within the texts, widened
// to CR LF, and two spaces follow a row that ends in '!', '.' or '?'. A count of 0, a negative one
// or one beyond the rows means the whole document.
std::string CEditClipboard::GetAllText(int kind, int count) {
  const int rows = Store().GetRowCount();
  const int last = count > 0 && count < rows ? count : rows;
  std::string out;
  for (int r = 1; r <= last; ++r) {
    const char* t = Store().GetText(r, kind, doc::kByRow);
    const std::string text = t ? t : "";
    for (char ch : text) {
      if (ch == '\n') out.push_back('\r');
      out.push_back(ch);
    }
    if (EndsSentence(text)) out.append("  ");
    if (r % 10 == 0) ShowWindowStatus(Host(), kMsgSaving, static_cast<long>(r), static_cast<long>(last - r));
  }
  return out;
}

// Sets no layout code, so a later Paste handles this text like text from another program. An empty
// result returns before the clipboard is opened and leaves its contents alone.
int CEditClipboard::CopyAllText(int count) {
  std::string text;
  {
    doc::WaitCursor wait(Host());
    text = GetAllText(doc::kKindKorean, count);
  }
  if (text.empty()) return -1;
  if (!clipboard_.Open()) return -1;
  clipboard_.Empty();
  // Korean bytes: the language goes with them, so that a reader that wants Unicode gets
  // Hangul, not the bytes read in the Japanese code page.
  const bool ok = clipboard_.Set(ClipFormat::kText, text) &&
                  clipboard_.Set(ClipFormat::kLocale, Little(static_cast<std::uint32_t>(kLocaleKorean), 4));
  clipboard_.Close();
  return ok ? 1 : -1;
}

std::string ClipboardTextToUtf8(const std::string& text, int code, int locale) {
  std::vector<unsigned> cycle;
  switch (code) {
    case kClipKorean: cycle = {plat::kCpKorean}; break;
    case kClipPair01: cycle = {plat::kCpShiftJis, plat::kCpKorean}; break;
    case kClipPair112: cycle = {plat::kCpKorean, plat::kCpShiftJis}; break;
    case kClipTriple: cycle = {plat::kCpShiftJis, plat::kCpKorean, plat::kCpShiftJis}; break;
    case kClipPart:
    case kClipPlain:  // plain text is in the code page of the language given with it
      cycle = {locale == kLocaleKorean ? plat::kCpKorean : plat::kCpShiftJis};
      break;
    // Whole kind-0 and kind-12 texts come here; both are Japanese. Each branch fills the cycle, so
    // the modulo below never divides by zero.
    default: cycle = {plat::kCpShiftJis}; break;
  }
  std::string out;
  std::size_t line = 0;
  // With "<=", text ending in a line feed gets one more, empty line, which adds nothing. Setting i
  // to end + 1 then ends the loop.
  for (std::size_t i = 0; i <= text.size();) {
    std::size_t end = text.find('\n', i);
    if (end == std::string::npos) end = text.size();
    out += plat::Convert(std::string_view(text).substr(i, end - i), cycle[line % cycle.size()],
                         plat::kCpUtf8);
    if (end < text.size()) out.push_back('\n');
    ++line;
    i = end + 1;
  }
  return out;
}

}  // namespace tav::win
