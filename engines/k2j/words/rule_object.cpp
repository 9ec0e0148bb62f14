#include "engines/k2j/words/rule_object.h"

CRule::CRule(int checkTopic) : CheckTopic(checkTopic) {
  if (CheckTopic) InitTopicTable();
  Ready = 1;
}

CRule::~CRule() = default;

int CRule::InitTopicTable() { return 0; }

// Each service needs its collection; none is ever set here, so they do nothing.
void CRule::GetPostXltRules(plat::HWND) {}
void CRule::FindPostXltRule(plat::HWND, const std::string&) {}
void CRule::DeletePostXltRule(plat::HWND, const std::string&) {}
void CRule::SavePostXltRule(plat::HWND, CPostXltRule*) {}
void CRule::PackPostXltRule(plat::HWND) {}

void CRule::GetTekiyakuRules(plat::HWND) {}
TTekiyakuRule* CRule::MakeRuleItems(const std::string&) { return nullptr; }
void CRule::FindTekiyakuRule(plat::HWND, const std::string&) {}
void CRule::DeleteTekiyakuRule(plat::HWND, const std::string&) {}
void CRule::SaveTekiyakuRule(plat::HWND, CTekiyakuRule*) {}
void CRule::PackTekiyakuRule(plat::HWND) {}
