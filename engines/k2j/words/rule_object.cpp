// The engine's rule object: its tables and collections, and the services it forwards.
#include "engines/k2j/words/rule_object.h"

#include "engines/common/ruledef/rule_parser.h"

using namespace ruledef;

// Ready becomes 1 whatever the files gave, so it tells that the objects exist, not that any rules
// were loaded.
CRule::CRule(int checkTopic, std::string dataFolder)
    : DataFolder(std::move(dataFolder)), CheckTopic(checkTopic) {
  // Runs in the body, once DataFolder is set, because InitTopicTable builds its path from that
  // member.
  if (CheckTopic) InitTopicTable();
  PostXlt = std::make_unique<CPostXltRules>();
  Tekiyaku = std::make_unique<TTekiyakuRules>();
  if (!DataFolder.empty()) {
    // Plain concatenation: "/data/" gives "/data/postkj.dat", while "/data" would give
    // "/datapostkj.dat".
    PostXlt->Load(DataFolder + kPostXltFile);
    Tekiyaku->Load(DataFolder + kTekiyakuFile);
  }
  Ready = 1;
}

CRule::~CRule() = default;

// The word array and the validator are made even when there is no folder or no table, so a return
// of 0 still leaves a validator, built on a null table.
int CRule::InitTopicTable() {
  // The validator was created from raw pointers to the table and the words, so on a repeated call
  // it must go before either of them is replaced.
  TopicValidator.reset();
  TopicTable.reset();
  if (!DataFolder.empty()) {
    const std::string path = DataFolder + kTopicFile;
    TopicTable = CreateRuleTable(path.c_str(), kLoadFromFile | kParse, DefParser, RuleTable,
                                 SemanticRecord, DefField);
  }
  TopicWords = std::make_unique<CK2JWIArray>(this);
  TopicValidator = CreateValidator(DefValidator, TopicWords.get(), TopicTable.get());
  return TopicTable ? 1 : 0;
}

void CRule::GetPostXltRules(plat::HWND window) { PostXlt->GetPostXltRules(window); }
void CRule::FindPostXltRule(plat::HWND window, const std::string& text) {
  PostXlt->FindPostXltRule(window, text);
}
// The pack runs whether or not the delete found a rule, so the window gets the answers of both
// steps.
void CRule::DeletePostXltRule(plat::HWND window, const std::string& text) {
  PostXlt->DeletePostXltRule(window, text);
  PostXlt->PackPostXltRule(window);
}
void CRule::SavePostXltRule(plat::HWND window, CPostXltRule* rule) {
  PostXlt->SavePostXltRule(window, rule);
}
void CRule::PackPostXltRule(plat::HWND window) { PostXlt->PackPostXltRule(window); }
void CRule::PostXltReplace(std::string& text) { PostXlt->PostXltReplace(text); }

void CRule::GetTekiyakuRules(plat::HWND window) { Tekiyaku->GetTekiyakuRules(window); }
// Calls a static function: the new rule is not entered in Tekiyaku, and text after an embedded NUL
// is lost through c_str().
std::unique_ptr<TTekiyakuRule> CRule::MakeRuleItems(const std::string& text) {
  return TTekiyakuRules::MakeRuleItems(text.c_str());
}
void CRule::FindTekiyakuRule(plat::HWND window, const std::string& key) {
  Tekiyaku->FindTekiyakuRule(window, key);
}
void CRule::DeleteTekiyakuRule(plat::HWND window, const std::string& identity) {
  Tekiyaku->DeleteTekiyakuRule(window, identity);
}
void CRule::SaveTekiyakuRule(plat::HWND window, CTekiyakuRule* rule) {
  Tekiyaku->SaveTekiyakuRule(window, rule);
}
void CRule::PackTekiyakuRule(plat::HWND window) { Tekiyaku->PackTekiyakuRule(window); }
