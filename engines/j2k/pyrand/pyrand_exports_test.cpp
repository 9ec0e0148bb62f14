// What libpyrand.so shows a program: every C entry and every exported class with the members a
// host calls by name, and nothing else; and that it loads without static thread storage.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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
    "J2K_GetLastError", "Code_DetectHTMLFile",
    // GetJ2KMainDir, a plain C++ function returning the data folder
    "_Z13GetJ2KMainDirB5cxx11v"};

// The engine's own classes.
const std::vector<ExportedClass> kEngineClasses = {
    {"CJ2K_Engine", true,
     {"J2K_Initialize", "J2K_InitializeEx", "J2K_Terminate", "J2K_TranslateMM",
      "J2K_TranslateFM", "J2K_TranslateMM_NoThread", "J2K_StopTranslation", "J2K_SetWord",
      "J2K_ReloadUserDict", "J2K_SetUserPriorDict", "J2K_GetUserPriorDict", "J2K_InsertUserDict",
      "J2K_ModifyUserDict", "J2K_DeleteUserDict", "J2K_GetUsrDictList", "J2K_GetWordDicType",
      "J2K_GenSrc", "J2K_GenDic", "J2K_GetProperty", "J2K_SetHanjaToHangul",
      "J2K_SetDeleteJapan", "Read_File", "Write_File", "ChangeCharSet", "Code_Detect",
      "Code_DetectHTMLFile"}},
    {"j2k::TWordNode", true,
     {"TWordNode", "SetSource", "SetInfo", "SetCandidates", "GetSurface", "GetLength",
      "GetCandidateCount", "GetSelected", "SetSelected", "GetKorean", "SetKorean", "GetClassCode",
      "GetFeatures", "SetFeatures", "GetRecordNumber", "GetInfoType", "GetEndingCandidateCount",
      "GetEndingSelected", "SetEndingSelected", "GetEndingKorean", "SetEndingKorean",
      "GetEndingClassCode", "GetEndingFeatures", "GetEndingRecordNumber", "GetEndingSurface",
      "GetEndingLength", "GetOutputFlag", "GetPhraseCode", "Step", "Evaluate", "EvaluateWith",
      "EvalWord", "EvalText", "MakeKorean",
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
    {"IJ2KRuleWord", true, {}},
    {"CJ2KWIArray", true, {"SetOperatorArray", "SetBaseIndex", "GetLValueObj", "InitRecLevelEnv"}},
    {"CJ2KOperator", false, {}},
    {"CDefRuleTbl", false, {}},
    {"tav::UserWordList<j2k::CUserRecord>", false,
     {"Load", "Reload", "Save", "IndexOf", "Put", "MarkDeleted"}},
};

TEST(PyrandExports, EveryEntryAndEveryMemberOfTheExportedClassesIsFound) {
  EXPECT_EQ(tav::test::MissingEngineExports(kLibrary, kEntries, kEngineClasses), "");
}

TEST(PyrandExports, NothingElseLeavesTheLibrary) {
  EXPECT_EQ(tav::test::UnlistedEngineExports(kLibrary, kEntries, kEngineClasses), "");
}

// A host opens the engine at run time, often after other libraries that have taken their share of
// the loader's room for static thread storage; the engine must not need any of it.
TEST(PyrandExports, NeedsNoStaticThreadStorageToLoad) {
  EXPECT_EQ(tav::test::NeedsStaticThreadStorage(kLibrary), std::optional<bool>(false));
}

// The engine's thread-locals are read at a fixed offset only while its thread storage fits its
// share of the loader's room (working objects of any size are reached through tav::PerThread).
TEST(PyrandExports, ThreadStorageFitsItsShareOfTheLoadersRoom) {
  const std::optional<std::uint64_t> size = tav::test::ThreadStorageSize(kLibrary);
  ASSERT_TRUE(size.has_value());
  EXPECT_LE(*size, tav::test::kEngineThreadStorageRoom);
}

}  // namespace
