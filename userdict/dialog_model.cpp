// The main dialog's decisions.
#include "userdict/dialog_model.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "userdict/services.h"
#include "userdict/soraby_strings.h"

namespace soraby {

// Holds two record lists, one per direction, with the tab number as index, and decides what each
// user action does to them. Open loads and searches only the current tab's list. SetTab changes
// the tab and the word but loads nothing, so EnsureLoaded has to run before the new tab's list is
// used. OnRegister and OnDelete act on the current list, OnSave and OnClose on both. EnsureLoaded
// leaves a mark in damaged_ that OnSave asks about, and OnSave sets the saved flags that OnClose
// reads.
CSorabyDialogModel::CSorabyDialogModel() : lists_{CUserRecordList(kTabJK), CUserRecordList(kTabKJ)} {}

std::size_t CSorabyDialogModel::WordLimit(int tab) { return Traits(tab).wordBytes; }

unsigned CSorabyDialogModel::WordCodePage(int tab) { return Traits(tab).wordCodePage; }

namespace {
// Copies a damaged dictionary to "<base>_damaged<.ext>" beside it ("_damaged2" and on when
// that name holds other bytes), a name no save writes. The copy's name, or empty.
std::string KeepDamagedOriginal(const std::string& path) {
  std::string bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return {};
  for (int n = 1; n < 100; ++n) {
    const std::string copy = NameWithSuffix(path, n == 1 ? std::string("_damaged") : "_damaged" + std::to_string(n));
    std::string existing;
    if (plat::FileExists(copy)) {
      // A copy with the same bytes is reused, so the same damage met in a later run adds no file.
      // For userdict.kj the names tried are userdict_damaged.kj, then userdict_damaged2.kj, up to
      // 99.
      if (plat::ReadWholeFile(copy, &existing) && existing == bytes) return copy;
      continue;
    }
    return plat::WriteFileAtomic(copy, bytes) ? copy : std::string();
  }
  return {};
}
}  // namespace

void CSorabyDialogModel::EnsureLoaded(int tab) {
  CUserRecordList& list = List(tab);
  if (list.IsLoaded()) return;
  const LoadReport report = list.LoadRecords(tab == kTabKJ ? g_strKJDictPath : g_strJKDictPath);
  if (report.status == LoadStatus::kUnreadable) {
    ShowMessageText(FormatString(kStrUnreadableDictionary, list.FileName()),
                    plat::MB_OK | plat::MB_ICONWARNING);
  } else if (report.Damaged()) {
    // Set whether or not the copy below succeeds, so OnSave asks before overwriting in both cases.
    damaged_[static_cast<std::size_t>(tab)] = true;
    const std::string copy = KeepDamagedOriginal(list.FileName());
    ShowMessageText(copy.empty() ? FormatString(kStrDamagedNotKept, list.FileName())
                                 : FormatString(kStrDamagedDictionary, list.FileName(), copy),
                    plat::MB_OK | plat::MB_ICONWARNING);
  }
}

int CSorabyDialogModel::Open() {
  SetTab(m_nTab, false);
  // The cut comes before the lookup and the validation, so both see the word as a record can hold
  // it.
  const std::string cut = CutToBytes(m_strWord, WordLimit(m_nTab), WordCodePage(m_nTab));
  if (cut != m_strWord) {
    m_strWord = cut;
    ShowMessage(kStrWordCut, plat::MB_OK);
  }
  EnsureLoaded(m_nTab);
  const int row = OnSearch(false);
  // The result is not used: an invalid word brings up its message, but the row found is still
  // returned.
  ValidateWord();
  return row;
}

void CSorabyDialogModel::SetTab(int tab, bool switching) {
  const int left = m_nTab;
  m_nTab = tab;
  // At opening the word must stay: the stored word of the tab is still empty and would replace it.
  if (!switching || left == tab) return;
  // The limit and code page are those of the tab being left, since m_strWord is still in its
  // bytes. Thirty two-byte Korean characters, 60 bytes, are kept as the first 50.
  const std::string cut = CutToBytes(m_strWord, WordLimit(left), WordCodePage(left));
  if (cut != m_strWord) ShowMessage(kStrWordCut, plat::MB_OK);
  m_strTabWord[static_cast<std::size_t>(left)] = cut;
  m_strWord = m_strTabWord[static_cast<std::size_t>(tab)];
}

int CSorabyDialogModel::OnSearch(bool visible) {
  const int row = CurrentList().FindWord(m_strWord);
  if (row < 0 && visible) ShowMessage(kStrNotRegistered, plat::MB_OK);
  return row;
}

CSorabyDialogModel::Register CSorabyDialogModel::OnRegister(int* row, TextFault* fault) {
  if (m_strWord.empty()) return Register::kEmpty;
  // Validation precedes the lookup, so only a valid word can reach InsertNewRecord. For an empty
  // or invalid word `row` keeps the caller's value.
  if (!ValidateWord(fault)) return Register::kInvalid;
  const int found = CurrentList().FindWord(m_strWord);
  if (found >= 0) {
    if (row) *row = found;
    ShowMessage(kStrAlreadyRegistered, plat::MB_OK);
    return Register::kFound;
  }
  const int added = CurrentList().InsertNewRecord(m_strWord);
  if (row) *row = added;
  return Register::kAdded;
}

bool CSorabyDialogModel::ValidateWord(TextFault* fault) {
  // An empty word fails without a message, and `fault` is left alone.
  if (m_strWord.empty()) return false;
  TextFault where;
  if (IsValidUserText(WordCodePage(m_nTab), false, m_strWord, &where)) return true;
  if (fault) *fault = where;
  ShowMessageText(FormatString(kStrWordLanguageOnly,
                               LoadString(m_nTab == kTabKJ ? kStrKorean : kStrJapanese)),
                  plat::MB_OK | plat::MB_ICONINFORMATION);
  return false;
}

int CSorabyDialogModel::OnDelete(int selectedRow) {
  CUserRecordList& list = CurrentList();
  // The same rows serve the question and the deletion, so what goes is what the user was asked
  // about.
  const std::vector<int> rows = list.RowsToDelete(selectedRow);
  if (rows.empty()) {
    ShowMessage(kStrCheckToDelete, plat::MB_OK);
    return 0;
  }
  // The question names the words that go, so that nobody deletes a word unseen.
  constexpr std::size_t kNamedWords = 10;
  std::string question = std::string(LoadString(kStrConfirmDelete)) + "\n";
  for (std::size_t i = 0; i < rows.size() && i < kNamedWords; ++i) {
    question += "\n" + plat::Convert(list.Row(rows[i]).strWord, list.traits().wordCodePage, plat::kCpUtf8);
  }
  // With 13 rows, ten are named and this line gives the number 3.
  if (rows.size() > kNamedWords) question += "\n" + FormatString(kStrMoreWords, std::to_string(rows.size() - kNamedWords));
  if (ShowMessageText(question, plat::MB_OKCANCEL | plat::MB_ICONWARNING) != plat::IDOK) return 0;
  return list.DeleteRows(rows);
}

bool CSorabyDialogModel::OnSave(int* blockedTab, int* blockedRow) {
  // Both lists are checked before either is written, so a gap in the second also keeps the first
  // from being saved.
  for (int tab : {kTabJK, kTabKJ}) {
    const int row = List(tab).FindEmptyTranslation();
    if (row < 0) continue;
    ShowMessage(kStrEmptyTranslation, plat::MB_OK);
    if (blockedTab) *blockedTab = tab;
    if (blockedRow) *blockedRow = row;
    return false;
  }
  bool allSaved = true;
  for (int tab : {kTabJK, kTabKJ}) {
    CUserRecordList& list = List(tab);
    // A file that was damaged when it was opened is written over only when the user says so.
    bool& damaged = damaged_[static_cast<std::size_t>(tab)];
    // Asked only when a write would follow; a read-only run goes on to SaveRecords, which reports
    // it.
    if (damaged && list.IsModified() && !g_bReadOnly) {
      if (ShowMessageText(FormatString(kStrOverwriteDamaged, list.FileName()),
                          plat::MB_YESNO | plat::MB_ICONWARNING) != plat::IDYES) {
        allSaved = false;
        // Declining skips this list only; the other one is still saved.
        continue;
      }
      damaged = false;
    }
    // In this switch `continue` goes on to the next list without a notice, while `break` leads to
    // the notice and the saved flag. Nothing to save does not count as a failure.
    switch (list.SaveRecords(g_bReadOnly)) {
      case SaveStatus::kNothingToSave:
        continue;
      case SaveStatus::kReadOnly:
        ShowMessage(kStrReadOnlySave, plat::MB_OK);
        allSaved = false;
        continue;
      case SaveStatus::kNotLoaded:
        ShowMessageText(FormatString(kStrUnreadableDictionary, list.FileName()),
                        plat::MB_OK | plat::MB_ICONWARNING);
        allSaved = false;
        continue;
      case SaveStatus::kFailed:
        ShowMessageText(FormatString(kStrCannotSaveDictionary, list.FileName()),
                        plat::MB_OK | plat::MB_ICONWARNING);
        allSaved = false;
        continue;
      // The file was written, so this counts as saved and the editor is still told.
      case SaveStatus::kSavedOverOthersChanges:
        ShowMessageText(FormatString(kStrDictionaryChangedMeanwhile, list.FileName()),
                        plat::MB_OK | plat::MB_ICONWARNING);
        break;
      case SaveStatus::kSaved:
        break;
    }
    if (plat::HWND editor = FindEditorWindow()) {
      SendCopyData(editor, tav::contract::UserDictChangedCode(DirectionOfTab(tab)), "");
    } else {
      WriteEditorValue(tab == kTabJK ? kValueJKModified : kValueKJModified, "1");
    }
    (tab == kTabJK ? m_bSavedJK : m_bSavedKJ) = true;
  }
  return allSaved;
}

bool CSorabyDialogModel::OnClose() {
  if (IsModified()) {
    const int answer =
        ShowMessage(kStrSaveChanges, g_bStartedByEditor ? plat::MB_YESNO : plat::MB_YESNOCANCEL);
    if (answer == plat::IDCANCEL) return false;
    // A "No" passes both checks and the changes are dropped.
    if (answer == plat::IDYES && !OnSave()) return false;
  }
  // A direction saved earlier in the run keeps its mark: after saving only Korean to Japanese
  // without an editor, that value stays "1" and the other becomes "-1".
  if (!m_bSavedKJ) WriteEditorValue(kValueKJModified, "-1");
  if (!m_bSavedJK) WriteEditorValue(kValueJKModified, "-1");
  return true;
}

void ExitInstance() {
  if (g_bStartedByEditor) SendCopyData(FindEditorWindow(), tav::contract::USERDICT_TOOL_EXIT, "");
}

}  // namespace soraby
