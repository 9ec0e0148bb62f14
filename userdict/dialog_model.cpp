// The main dialog's decisions.
#include "userdict/dialog_model.h"

#include "platform/message_box.h"
#include "userdict/services.h"
#include "userdict/soraby_strings.h"

namespace soraby {

CSorabyDialogModel::CSorabyDialogModel() : lists_{CUserRecordList(kDirJK), CUserRecordList(kDirKJ)} {}

std::size_t CSorabyDialogModel::WordLimit(int tab) { return Traits(tab).wordBytes; }

unsigned CSorabyDialogModel::WordCodePage(int tab) { return Traits(tab).wordCodePage; }

void CSorabyDialogModel::EnsureLoaded(int tab) {
  CUserRecordList& list = List(tab);
  if (list.IsLoaded()) return;
  const LoadReport report = list.LoadRecords(tab == kDirKJ ? g_strKJDictPath : g_strJKDictPath);
  if (report.status == LoadStatus::kUnreadable) {
    ShowMessageText(FormatString(kStrUnreadableDictionary, list.FileName()),
                    plat::MB_OK | plat::MB_ICONWARNING);
  } else if (report.Damaged()) {
    ShowMessageText(FormatString(kStrDamagedDictionary, list.FileName()),
                    plat::MB_OK | plat::MB_ICONWARNING);
  }
}

int CSorabyDialogModel::Open() {
  SetTab(m_nTab, false);
  const std::string cut = CutToBytes(m_strWord, WordLimit(m_nTab), WordCodePage(m_nTab));
  if (cut != m_strWord) {
    m_strWord = cut;
    ShowMessage(kStrWordCut, plat::MB_OK);
  }
  EnsureLoaded(m_nTab);
  const int row = OnSearch(false);
  ValidateWord();
  return row;
}

void CSorabyDialogModel::SetTab(int tab, bool switching) {
  const int left = m_nTab;
  m_nTab = tab;
  if (!switching || left == tab) return;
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
  if (m_strWord.empty()) return false;
  TextFault where;
  if (IsValidUserText(WordCodePage(m_nTab), false, m_strWord, &where)) return true;
  if (fault) *fault = where;
  ShowMessageText(FormatString(kStrWordLanguageOnly,
                               LoadString(m_nTab == kDirKJ ? kStrKorean : kStrJapanese)),
                  plat::MB_OK | plat::MB_ICONINFORMATION);
  return false;
}

int CSorabyDialogModel::OnDelete() {
  CUserRecordList& list = CurrentList();
  if (!list.HasCheckedRecord()) {
    ShowMessage(kStrCheckToDelete, plat::MB_OK);
    return 0;
  }
  return list.DeleteCheckedRecords(
      [] { return ShowMessage(kStrConfirmDelete, plat::MB_OKCANCEL) == plat::IDOK; });
}

bool CSorabyDialogModel::OnSave(int* blockedTab, int* blockedRow) {
  for (int tab : {kDirJK, kDirKJ}) {
    const int row = List(tab).FindEmptyTranslation();
    if (row < 0) continue;
    ShowMessage(kStrEmptyTranslation, plat::MB_OK);
    if (blockedTab) *blockedTab = tab;
    if (blockedRow) *blockedRow = row;
    return false;
  }
  bool allSaved = true;
  for (int tab : {kDirJK, kDirKJ}) {
    CUserRecordList& list = List(tab);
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
      case SaveStatus::kSavedOverOthersChanges:
        ShowMessageText(FormatString(kStrDictionaryChangedMeanwhile, list.FileName()),
                        plat::MB_OK | plat::MB_ICONWARNING);
        break;
      case SaveStatus::kSaved:
        break;
    }
    if (plat::HWND editor = FindEditorWindow()) {
      SendCopyData(editor, tab == kDirJK ? USERDICT_JK_CHANGED : USERDICT_KJ_CHANGED, "");
    } else {
      WriteRegString(kRegSection, "", tab == kDirJK ? kValueJKModified : kValueKJModified, "1");
    }
    (tab == kDirJK ? m_bSavedJK : m_bSavedKJ) = true;
  }
  return allSaved;
}

bool CSorabyDialogModel::OnClose() {
  if (IsModified()) {
    const int answer =
        ShowMessage(kStrSaveChanges, g_bStartedByEditor ? plat::MB_YESNO : plat::MB_YESNOCANCEL);
    if (answer == plat::IDCANCEL) return false;
    if (answer == plat::IDYES && !OnSave()) return false;
  }
  if (!m_bSavedKJ) WriteRegString(kRegSection, "", kValueKJModified, "-1");
  if (!m_bSavedJK) WriteRegString(kRegSection, "", kValueJKModified, "-1");
  return true;
}

void ExitInstance() {
  if (g_bStartedByEditor) SendCopyData(FindEditorWindow(), USERDICT_TOOL_EXIT, "");
}

}  // namespace soraby
