// What libpyrand.so shows a program: every C entry and every exported class with the members a
// host calls by name, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/exported_symbols.h"

namespace {

using tav::test::ExportedClass;

const std::string kLibrary = std::string(TAV_BIN_DIR) + "/libpyrand.so";

const std::vector<const char*> kEntries = {
    "J2K_Initialize", "J2K_InitializeEx", "J2K_Terminate", "J2K_TranslateMM", "J2K_TranslateMMEx",
    "J2K_TranslateMMNT", "J2K_TranslateChat", "J2K_TranslateFM", "J2K_StopTranslation",
    "J2K_SetWord", "J2K_FreeMem", "J2K_ReloadUserDict", "J2K_SetPriorDict", "J2K_GetPriorDict",
    "J2K_GetProperty", "J2K_SetProperty", "J2K_InsertUserRecord", "J2K_ModifyUserRecord",
    "J2K_DeleteUserRecord", "J2K_GetUsrDictList", "J2K_GetWordDicType", "J2K_GenSrc",
    "J2K_GenDic", "J2K_SetField", "J2K_SetHnj2han", "J2K_SetDelJPN", "J2K_SetJWin",
    "J2K_GetLastError", "Code_DetectHTMLFile"};

// The engine's own classes.
const std::vector<ExportedClass> kEngineClasses = {
    {"CJ2K_Engine", true,
     {"J2K_Initialize", "J2K_InitializeEx", "J2K_Terminate", "J2K_TranslateMM",
      "J2K_TranslateFM", "J2K_TranslateMM_NoThread", "J2K_StopTranslation", "J2K_SetWord",
      "J2K_ReloadUserDict", "J2K_SetUserPriorDict", "J2K_GetUserPriorDict", "J2K_InsertUserDict",
      "J2K_ModifyUserDict", "J2K_DeleteUserDict", "J2K_GetUsrDictList", "J2K_GetWordDicType",
      "J2K_GenSrc", "J2K_GenDic", "J2K_GetProperty", "J2K_SetHanjaToHangul",
      "J2K_SetDeleteJapan", "Code_Detect", "Code_DetectHTMLFile"}},
    {"j2k::TWordNode", false,
     {"TWordNode", "SetSource", "SetInfo", "SetCandidates", "GetSurface", "GetLength",
      "GetCandidateCount", "GetSelected", "SetSelected", "GetKorean", "SetKorean", "GetClassCode",
      "GetFeatures", "SetFeatures", "GetRecordNumber", "GetInfoType", "GetEndingCandidateCount",
      "GetEndingSelected", "SetEndingSelected", "GetEndingKorean", "SetEndingKorean",
      "GetEndingClassCode", "GetEndingFeatures", "GetEndingRecordNumber", "GetEndingSurface",
      "GetEndingLength", "GetOutputFlag", "GetPhraseCode", "Step", "Evaluate", "EvaluateWith",
      "SemanticUnder"}},
    {"j2k::TCandidateSet", false,
     {"TCandidateSet", "GetKorean", "SetKorean", "GetClassCode", "GetFeatures"}},
    {"j2k::TCandidate", false, {}},
    {"j2k::trie_record_jis", true,
     {"trie_record_jis", "GetWordInfo", "GetWordInfo2", "RetrieveRecords", "SearchRecord",
      "GetRecInfoData", "PutRecInfo", "NextIndex", "InsertRecord", "UpdateARecord",
      "DeleteUserRecord", "DeleteFirstRec", "AppendRecord", "UserDicSearch", "Data2Inf",
      "WordChange", "GetGobiInfValue", "isCorrectPartCode", "SaveMatchRec", "GenSrc", "GenDic",
      "InsertUserDict", "DeleteUserDict", "FindStartWith", "CheckMatchAChar", "GetNearWordInfo",
      "SetProgressCtrl"}},
    {"j2k::CJ2KTrieParameters", false, {}},
    {"j2k::CRecData", true, {"GetRule"}},
    {"j2k::CRecInfo", false, {"CRecInfo"}},
    {"j2k::CUserRecord", false, {}},
    {"j2k::CUserRecord2", false, {}},
    {"j2k::CUserWordList", false, {"Search"}},
    {"j2k::CUserWordList2", false,
     {"CUserWordList2", "Load", "Reload", "Write", "Put", "Remove", "IndexOf", "FindBySource",
      "Search"}},
    {"IJ2KRuleWord", false, {}},
    {"CJ2KWIArray", true, {"SetOperatorArray", "SetBaseIndex", "GetLValueObj", "InitRecLevelEnv"}},
    {"CJ2KOperator", false, {}},
    {"CDefRuleTbl", false, {}},
};

// The rule-definition framework and the dictionary core both engines carry.
const std::vector<ExportedClass> kSharedClasses = {
    {"CObject", true, {}},
    {"CObjectContainer", false, {}},
    {"CHierarchicalObject", true,
     {"InsertChild", "SetNodeInfo", "GetNodeInfo", "SetFlag", "GetFlag", "SetBitFlag", "ClearBitFlag",
      "GetXlated"}},
    {"CLayerData", true, {}},
    {"CSemanticData", true, {}},
    {"CLayerDataContainer", false, {}},
    {"CRuleTbl", true, {"Init", "LoadFromString", "LoadFromFile", "AppendItem", "DecryptLine"}},
    {"CRuleRec", true, {"LoadFromString", "AppendItem", "GetHeader", "GetComment"}},
    {"CDefRuleRec", true, {}},
    {"CSemanticRuleRec", true, {"GetHeader"}},
    {"CRuleFld", true, {"LoadFromString"}},
    {"CDefRuleFld", true, {}},
    {"CParser", true, {}},
    {"CDefParser", true, {"GetNextToken"}},
    {"CRuleFldObjectFactory", true, {}},
    {"CLocInfo", false, {"GetData", "GetTopLayerValue", "GetValue"}},
    {"CRuleFldObject", true, {}},
    {"CRFOOperator", true, {}},
    {"CRFOValue", true, {}},
    {"CRFOLeftValue", true, {"GetVarName", "GetLocInfo"}},
    {"CRFORightValue", true, {}},
    {"CRFOValueSet", true, {}},
    {"CRFOTempResult", true, {"GetValue", "SetValue"}},
    {"COperator", true, {"Evaluate"}},
    {"CDefOrOperator", true, {}},
    {"CDefAndOperator", true, {}},
    {"CDefEqualOperator", true, {}},
    {"CDefNotEqualOperator", true, {}},
    {"CWIArray", true,
     {"GetLValueObj", "SetBaseIndex", "InitRecLevelEnv", "GetBaseIndex", "GetOperatorArray"}},
    {"CValidator", true,
     {"ValidateRecLevel", "ValidateFldLevel", "SetWIArray", "SetRuleTbl", "GetWIArray", "GetRuleTbl",
      "FindFirstMatch", "FindNextMatch", "GetRuleScope"}},
    {"CDefValidator", true, {"ValidateFldLevel"}},
    {"CValidityRule", false, {"GetValidityRuleMem", "Encrypt"}},
    {"CValidityRuleMem", false, {"GetValidityRule"}},
    {"tav::CTrieParameters", false, {}},
    {"tav::DoubleArrayTrie", true,
     {"FirstLoadDatabase", "loadDatabase", "saveDatabase", "P_DA_SEAR", "zuvP_DA_SEAR",
      "S_DA_ADD", "REC_LA_ADD", "REC_LA_ADD2", "LA_change", "suf_sear", "code", "inv_code"}},
    {"tav::RecordTrie", true, {}},
    
    {"tav::GuardedEngine", true, {}},
    {"tav::UserWordList<j2k::CUserRecord>", false, {"Load", "Reload", "Save", "IndexOf", "Put", "MarkDeleted"}},
};

std::vector<ExportedClass> AllClasses() {
  std::vector<ExportedClass> all = kEngineClasses;
  all.insert(all.end(), kSharedClasses.begin(), kSharedClasses.end());
  return all;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + "\n";
  return out;
}

TEST(PyrandExports, EveryEntryAndEveryMemberOfTheExportedClassesIsFound) {
  EXPECT_EQ(Joined(tav::test::MissingExports(kLibrary, kEntries, AllClasses())), "");
}

TEST(PyrandExports, NothingElseLeavesTheLibrary) {
  EXPECT_EQ(Joined(tav::test::UnlistedExports(kLibrary, kEntries, AllClasses())), "");
}

}  // namespace
