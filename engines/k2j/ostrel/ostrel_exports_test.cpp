// What libostrel.so shows a program: every C entry and every exported class with the members a
// host calls by name, and nothing else; and that it loads without static thread storage.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engines/common/exported_symbols.h"

namespace {

using tav::test::ExportedClass;

const std::string kLibrary = std::string(TAV_BIN_DIR) + "/libostrel.so";

const std::vector<const char*> kEntries = {
    "K2J_Initialize", "K2J_InitializeEx", "K2J_Terminate", "K2J_TranslateMM", "K2J_TranslateMMEx",
    "K2J_TranslateMMNT", "K2J_TranslateChat", "ZUVK2J_Translate", "K2J_StopTranslation",
    "K2J_FreeMem", "K2J_ReloadUserDict", "K2J_SetPriorDict", "K2J_GetPriorDict",
    "K2J_GetProperty", "K2J_SetProperty", "K2J_InsertUserRecord", "K2J_ModifyUserRecord",
    "K2J_DeleteUserRecord", "K2J_GetUsrDictList", "K2J_GetWordDicType", "K2J_GenSrc",
    "K2J_GenDic", "K2J_SetField", "K2J_SetHnj2han", "K2J_SetDelJPN", "K2J_SetJWin",
    "K2J_GetLastError", "GetAnalCnt", "GetAnalText", "GetWordText", "Code_DetectHTMLFile"};

// The engine's own classes.
const std::vector<ExportedClass> kEngineClasses = {
    {"CK2J_Engine", true,
     {"K2J_Initialize", "K2J_InitializeEx", "K2J_Terminate", "K2J_TranslateMM",
      "K2J_TranslateMM_NoThread", "ZUVK2J_Translate", "K2J_StopTranslation", "K2J_ReloadUserDict",
      "K2J_SetUserPriorDict", "K2J_GetUserPriorDict", "K2J_InsertUserDict", "K2J_ModifyUserDict",
      "K2J_DeleteUserDict", "K2J_GetUsrDictList", "K2J_GetWordDicType", "K2J_GenSrc",
      "K2J_GenDic", "K2J_GetProperty", "K2J_SetProperty", "GetVerbUmiValue",
      "GetIkeiyoUmiValue", "GetDakeiyoUmiValue", "FindValCheckerRule", "SaveValCheckerRule",
      "DeleteRecData", "DeleteValCheckerRule", "GetValCheckerRules", "PackValCheckerRule",
      "K2J_SetDeleteJapan", "K2J_SetHanjaToHangul", "GetMatchLineNo", "Get_Subj1", "Get_Subj2",
      "Get_Subj3", "Get_Qs", "Get_Qs2", "Get_Susul", "Get_KSubj", "Get_Susul2", "Get_KSusul",
      "GetAnalText", "GetWordText", "Read_File", "Write_File", "Code_Detect", "SJIS2KS",
      "Code_DetectHTMLFile", "ChangeCharSet", "SetCheckTopic", "GetRecData", "GetRecDataSub",
      "SaveRecData", "SaveRecDataSub", "DeleteRecDataSub", "GetPostXltRules", "FindPostXltRule",
      "DeletePostXltRule", "SavePostXltRule", "PackPostXltRule", "GetTekiyakuRules",
      "MakeRuleItems", "FindTekiyakuRule", "DeleteTekiyakuRule", "SaveTekiyakuRule",
      "PackTekiyakuRule"}},
    {"CGetFileNames", false,
     {"GetK2jDataDir", "GetMainDBFileName", "GetUserDBFileName", "GetCacheDBFileName",
      "GetTekiRuleFileName", "GetRuleFileName", "GetTopicFileName"}},
    {"CRule", true,
     {"CRule", "InitTopicTable", "GetPostXltRules", "FindPostXltRule", "DeletePostXltRule",
      "SavePostXltRule", "PackPostXltRule", "PostXltReplace", "GetTekiyakuRules",
      "MakeRuleItems", "FindTekiyakuRule", "DeleteTekiyakuRule", "SaveTekiyakuRule",
      "PackTekiyakuRule"}},
    {"TWord", true,
     {"TWord", "Init", "SetAll", "InitWaight", "PopUpMaxValue", "EqualD", "EqualP", "EqualM",
      "EqualG", "GetT", "SetT", "IsT", "Get_PPP", "Get_SSS", "Get_DDD", "Get_NounDDD",
      "Get_Value", "DoComp", "SetField", "DoCompLL", "DoCompLL_Sub", "GetMatchNum"}},
    {"TSenseWord", true,
     {"TSenseWord", "Init", "InitWaight", "PopUpMaxValue", "EqualD", "EqualP", "EqualM", "EqualG",
      "GetT", "IsT", "Get_PPP", "Get_SSS", "Get_NounDDD", "GetMatchNum", "AddSense"}},
    {"TJosaWord", true, {"Get_PPP", "Get_SSS"}},
    {"TEomiWord", true, {"Init", "Get_PPP", "Get_SSS"}},
    {"TYongunWord", true, {"Init", "Get_PPP", "Get_SSS", "SetExtra", "GetExtra"}},
    {"CCWord", true, {"GetRecInfoEx", "SetRecInfoEx"}},
    {"CCYang", true, {"GetRecInfoExYang", "SetRecInfoExYang"}},
    {"CCacheItem", false,
     {"GetSize", "GetAt", "SetAt", "RemoveAt", "RemoveAll", "Add", "SaveFile", "WriteFile"}},
    {"CCacheYItem", false,
     {"GetSize", "GetAt", "SetAt", "InsertAt", "Add", "RemoveAt", "RemoveAll", "SaveFile"}},
    {"CUgan2Cache", false, {"Add", "Delete", "Find"}},
    {"CUgan1Cache", false, {"Add", "Delete", "Find"}},
    {"CPreJosaCache", false, {"Add", "Delete", "Find", "GetAll", "PreFind"}},
    {"CYangSangCache", false, {"Add", "Find"}},
    {"CCacheFiles", false, {"ReadCacheFiles", "Send_Msg"}},
    {"trie_record_jis", true,
     {"trie_record_jis", "SearchRecord", "SearchRecords", "RetrieveRecords", "GetRecInfo",
      "PutRecInfo", "GetProRecInfo", "PutProRecInfo", "NextIndex", "NextProIndex",
      "UserDicSearch", "DeleteRecordsWithSrcAndRecNum", "SaveRecDataBundle", "InsertUserDict",
      "DeleteUserDict", "WordChange", "GetWordInfo"}},
    {"CDicManager", false,
     {"CDicManager", "Load", "Unload", "Search", "RetrieveAll", "GetWordDicType",
      "SetUserPriorDict", "GetUserPriorDict"}},
    {"CRecData", false, {}},
    {"CRecInfo", false, {}},
    {"CProRecInfo", false, {}},
    {"CRecInfoEx", false, {}},
    {"CRecROMTableKJ", false, {}},
    {"CUserRecord", false, {}},
    {"CUserWordList", false, {"CUserWordList"}},
    {"tav::UserWordList<CUserRecord>", false,
     {"Load", "Reload", "Save", "Find", "IndexOf", "Put", "MarkDeleted",
      "GetWordDicType"}},
    {"IK2JRuleWord", false, {}},
    {"IK2JRuleWords", false, {}},
    {"CK2JWIArray", true, {"GetLValueObj", "SetOperatorArray"}},
    {"CK2JEqualOperator", true, {}},
    {"CK2JNotEqualOperator", true, {}},
    {"CK2JAssignOperator", true, {}},
    // The post-translation and applicability rules the rule object keeps.
    {"CPostXltRule", false, {"GetPostXltRuleMem", "Encrypt"}},
    {"CPostXltRuleMem", false, {"GetPostXltRule"}},
    {"CPostXltRules", true,
     {"GetPostXltRules", "FindPostXltRule", "DeletePostXltRule", "SavePostXltRule",
      "PackPostXltRule", "PostXltReplace"}},
    {"CTekiyakuRule", false, {"Encrypt"}},
    {"TTekiyakuRule", false, {}},
    {"TTekiyakuRules", true, {}},
};

TEST(OstrelExports, EveryEntryAndEveryMemberOfTheExportedClassesIsFound) {
  EXPECT_EQ(tav::test::MissingEngineExports(kLibrary, kEntries, kEngineClasses), "");
}

TEST(OstrelExports, NothingElseLeavesTheLibrary) {
  EXPECT_EQ(tav::test::UnlistedEngineExports(kLibrary, kEntries, kEngineClasses), "");
}

// A host opens the engine at run time, often after other libraries that have taken their share of
// the loader's room for static thread storage; the engine must not need any of it. (The C library,
// loaded at start, does ask for it, which shows that the check reads the flag.)
TEST(OstrelExports, NeedsNoStaticThreadStorageToLoad) {
  Dl_info libc{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::strlen), &libc), 0);
  EXPECT_EQ(tav::test::NeedsStaticThreadStorage(libc.dli_fname), std::optional<bool>(true));
  EXPECT_EQ(tav::test::NeedsStaticThreadStorage(kLibrary), std::optional<bool>(false));
}

// The engine's thread-locals are read at a fixed offset only while its thread storage fits its
// share of the loader's room (working objects of any size are reached through tav::PerThread).
// The C library has thread storage too, which shows that the check finds the block.
TEST(OstrelExports, ThreadStorageFitsItsShareOfTheLoadersRoom) {
  Dl_info libc{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::strlen), &libc), 0);
  EXPECT_GT(tav::test::ThreadStorageSize(libc.dli_fname).value_or(0), 0u);
  const std::optional<std::uint64_t> size = tav::test::ThreadStorageSize(kLibrary);
  ASSERT_TRUE(size.has_value());
  EXPECT_LE(*size, tav::test::kEngineThreadStorageRoom);
}

}  // namespace
