// The engine's rule services for an outside rule editor: each forwards to the rule object,
// whose collections answer the editor's window, and does nothing until the engine is
// initialised with its dictionary manager and rule object.
#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/words/rule_object.h"

// Yields the rule object only when initialised_ is set and a dictionary manager exists. Each
// service below tests the result for null, so a call that comes too early sends nothing to the
// window and changes no rule. The pointer is borrowed: rule_ keeps ownership, so use it within the
// call and do not store it.
CRule* CK2J_Engine::RuleServices() const {
  return initialised_ && manager_ != nullptr ? rule_.get() : nullptr;
}

void CK2J_Engine::GetPostXltRules(plat::HWND window) {
  if (CRule* rule = RuleServices()) rule->GetPostXltRules(window);
}
void CK2J_Engine::FindPostXltRule(plat::HWND window, const std::string& source) {
  if (CRule* rule = RuleServices()) rule->FindPostXltRule(window, source);
}
void CK2J_Engine::DeletePostXltRule(plat::HWND window, const std::string& source) {
  if (CRule* rule = RuleServices()) rule->DeletePostXltRule(window, source);
}
// The record travels as a raw pointer. Callers may pass one on their own stack, so nothing behind
// this call may take ownership of it.
void CK2J_Engine::SavePostXltRule(plat::HWND window, CPostXltRule* record) {
  if (CRule* rule = RuleServices()) rule->SavePostXltRule(window, record);
}
void CK2J_Engine::PackPostXltRule(plat::HWND window) {
  if (CRule* rule = RuleServices()) rule->PackPostXltRule(window);
}

void CK2J_Engine::GetTekiyakuRules(plat::HWND window) {
  if (CRule* rule = RuleServices()) rule->GetTekiyakuRules(window);
}
// Answers by return value instead of through a window. The caller owns the result and must test
// it, since null is what comes back before initialisation.
std::unique_ptr<TTekiyakuRule> CK2J_Engine::MakeRuleItems(const std::string& text) {
  CRule* rule = RuleServices();
  return rule ? rule->MakeRuleItems(text) : nullptr;
}
void CK2J_Engine::FindTekiyakuRule(plat::HWND window, const std::string& key) {
  if (CRule* rule = RuleServices()) rule->FindTekiyakuRule(window, key);
}
// The identity is the rule's eight-digit hex checksum, not the key that FindTekiyakuRule takes.
void CK2J_Engine::DeleteTekiyakuRule(plat::HWND window, const std::string& identity) {
  if (CRule* rule = RuleServices()) rule->DeleteTekiyakuRule(window, identity);
}
void CK2J_Engine::SaveTekiyakuRule(plat::HWND window, CTekiyakuRule* record) {
  if (CRule* rule = RuleServices()) rule->SaveTekiyakuRule(window, record);
}
void CK2J_Engine::PackTekiyakuRule(plat::HWND window) {
  if (CRule* rule = RuleServices()) rule->PackTekiyakuRule(window);
}
