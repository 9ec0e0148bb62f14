// Opening a file into the sentence store, up to the reader of its kind.
#include "editor/document/document_file.h"

#include "editor/document/char_class.h"
#include "editor/document/messages.h"
#include "editor/document/sentence_store.h"
#include "editor/document/sentence_table.h"
#include "editor/document/text_file.h"
#include "editor/document/text_segmenter.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace tav::doc {
namespace {

constexpr int kLanguageKorean = 6;
constexpr int kLanguageJapanese = 2;
constexpr int kLanguageUndetermined = 1;

unsigned OtherCodePage(unsigned codePage) {
  return codePage == plat::kCpKorean ? plat::kCpShiftJis : plat::kCpKorean;
}

// Converts the UTF-16 bytes again with the other code page and keeps that conversion when it
// loses no more characters than the current one (fewer when `strictlyFewer`).
void TryOtherCodePage(std::string_view bytes, bool strictlyFewer, DocumentFileText* file) {
  const unsigned other = OtherCodePage(file->codePage);
  std::string text;
  std::size_t unmapped = 0;
  UnicodeForms forms;
  ConvertFileBytes(bytes, &text, file->encoding, other, false, &unmapped, &forms);
  if (strictlyFewer ? unmapped < file->unmapped : unmapped <= file->unmapped) {
    file->text = std::move(text);
    file->codePage = other;
    file->unmapped = unmapped;
    file->forms = forms;
  }
}

// Offers the mode that fits the language of a plain text. False when the choice was cancelled.
bool OfferFittingMode(DocumentHost& host, const DocumentFileText& file) {
  const int mode = host.TranslationMode();
  ModePreviewRequest request;
  request.previewText = file.text;
  int newMode;
  if (file.language == kLanguageKorean && mode != kModeKoreanToJapanese) {
    request.message = FormatMessageById(kMsgLooksKorean);
    request.buttonCaption = LoadMessage(kStrModeKoreanJapanese);
    request.koreanFont = true;
    newMode = kModeKoreanToJapanese;
  } else if (file.language == kLanguageJapanese && mode == kModeKoreanToJapanese) {
    request.message = FormatMessageById(kMsgLooksJapanese);
    request.buttonCaption = LoadMessage(kStrModeJapaneseKoreanJapanese);
    newMode = kModeJapaneseKoreanJapanese;
  } else if (file.language == kLanguageUndetermined) {
    request.message = FormatMessageById(kMsgLanguageUndetermined);
    request.buttonCaption = LoadMessage(kStrModeJapaneseKoreanJapanese);
    request.twoPanes = true;
    // Every answer sets a mode: the third button is the Korean-to-Japanese one.
    newMode = host.RunModePreview(request) == kPreviewCurrentMode ? kModeKoreanToJapanese
                                                                  : kModeJapaneseKoreanJapanese;
    if (newMode != mode)
      return host.SendModeCommand(newMode == kModeKoreanToJapanese ? kCmdModeKj : kCmdModeJkj);
    return true;
  } else {
    return true;
  }
  const int answer = host.RunModePreview(request);
  if (answer == kPreviewCancel) return false;
  // A mode that stays as it was (its change was cancelled) cancels the open: the text is not
  // read in a mode it does not fit.
  if (answer == kPreviewNewMode)
    return host.SendModeCommand(newMode == kModeKoreanToJapanese ? kCmdModeKj : kCmdModeJkj);
  return true;
}

// The characters of a Unicode file that the code page could not hold became '?': the status
// bar counts them, and a warning names the file, so that nobody saves over it unaware.
void TellReplacedCharacters(DocumentHost& host, std::string_view path,
                            const DocumentFileText& file) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name =
      plat::Utf8ToSjis(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const long count = static_cast<long>(file.unmapped);
  ShowStatusById(host, kMsgCharactersReplaced, count);
  WarningBoxById(host, kMsgFileCharactersReplaced, name.c_str(), count);
}

}  // namespace

bool ReadDocumentFile(std::string_view path, int fileKind, int mode, DocumentFileText* out) {
  *out = DocumentFileText{};
  std::string bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return false;
  out->encoding = DetectFileEncoding(bytes);
  out->codePage = mode == kModeKoreanToJapanese ? plat::kCpKorean : plat::kCpShiftJis;
  ConvertFileBytes(bytes, &out->text, out->encoding, out->codePage,
                   fileKind == kFileKindBilingual, &out->unmapped, &out->forms);
  const bool unicode = IsUnicode(out->encoding);
  if (fileKind != kFileKindText || out->text.empty()) return true;
  // A wrong code page shows in the characters it could not hold; a text of its own that
  // happens to contain "??" does not.
  if (unicode && out->unmapped > 0) TryOtherCodePage(bytes, true, out);
  out->language = DetectTextLanguage(out->text.data(), out->text.size());
  if (unicode && out->language == kLanguageUndetermined) {
    const unsigned before = out->codePage;
    TryOtherCodePage(bytes, false, out);
    if (out->codePage != before)
      out->language = DetectTextLanguage(out->text.data(), out->text.size());
  }
  return true;
}

int OpenDocumentFile(CSentenceStore& store, std::string_view path, int fileKind, int addressing,
                     bool* replaced) {
  if (replaced) *replaced = false;
  DocumentHost& host = store.Host();
  DocumentFileText file;
  if (fileKind != kFileKindBilingual && fileKind != kFileKindText) {
    WarningBoxById(host, kMsgFileKindUnsupported);
    return -1;
  }
  if (!ReadDocumentFile(path, fileKind, store.Mode(), &file)) {
    WarningBoxById(host, kMsgFileNotOpened);
    return kErrFileOpen;
  }
  CTextSegmenter* segmenter = store.Segmenter();
  const int length = static_cast<int>(file.text.size());
  // Everything that can refuse the file or be cancelled comes first: the open document stays
  // until the new one takes its place.
  int position = 0;
  if (fileKind == kFileKindText) {
    if (segmenter->CheckPlainText(length, file.text.c_str()) != 1) return -1;
    if (!file.text.empty() && !OfferFittingMode(host, file)) return -1;
  } else if (const int go = segmenter->CheckBilingual(length, file.text.c_str(), addressing, &position);
             go != 1) {
    return go < 0 ? go : -1;
  }
  store.Clear(true, false);
  if (replaced) *replaced = true;
  if (EditorWindow* w = store.Window()) w->SetCaretPos(1, 0, store.SourceKind(), kBySentence);
  const int result =
      fileKind == kFileKindBilingual
          ? segmenter->ReadBilingual(length, file.text.c_str(), position, 1, addressing, -1, true)
          : segmenter->ReadPlainText(length, file.text.c_str(), 0, addressing, false);
  // A Unicode text read into the other language's code page is written from that one again.
  const unsigned ownCodePage =
      store.SourceKind() == kKindKorean ? plat::kCpKorean : plat::kCpShiftJis;
  segmenter->SetFileEncoding(file.encoding, file.forms,
                             fileKind == kFileKindText && IsUnicode(file.encoding) &&
                                     file.codePage != ownCodePage
                                 ? file.codePage
                                 : 0);
  if (file.unmapped > 0) TellReplacedCharacters(host, path, file);
  if (result < 0) return result;
  return segmenter->LastReadWhole() ? result : kErrOpenedInPart;
}

}  // namespace tav::doc
