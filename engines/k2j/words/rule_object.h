// CRule: the engine's rule object. It holds the topic rule table, its validator and the
// post-translation and applicability rule collections, and forwards the engine's rule
// services to them.
//
// This is the least rule object the engine needs to start: the rule-definition framework
// that parses "topickj.dat" and the two collections are not part of this library, so no
// member is ever set, and a service whose collection is unset does nothing (MakeRuleItems
// gives null).
#pragma once

#include <string>

#include "engines/k2j/words/export.h"
#include "platform/window_types.h"

class CPostXltRule;
class CTekiyakuRule;
class TTekiyakuRule;

class K2J_EXPORT CRule {
 public:
  // checkTopic nonzero asks for the topic rule table of the data folder's "topickj.dat".
  explicit CRule(int checkTopic);
  CRule(const CRule&) = delete;
  CRule& operator=(const CRule&) = delete;
  virtual ~CRule();

  int IsReady() const { return Ready; }
  int GetCheckTopic() const { return CheckTopic; }

  void GetPostXltRules(plat::HWND window);
  void FindPostXltRule(plat::HWND window, const std::string& text);
  void DeletePostXltRule(plat::HWND window, const std::string& text);
  void SavePostXltRule(plat::HWND window, CPostXltRule* rule);
  void PackPostXltRule(plat::HWND window);

  void GetTekiyakuRules(plat::HWND window);
  TTekiyakuRule* MakeRuleItems(const std::string& text);
  void FindTekiyakuRule(plat::HWND window, const std::string& text);
  void DeleteTekiyakuRule(plat::HWND window, const std::string& text);
  void SaveTekiyakuRule(plat::HWND window, CTekiyakuRule* rule);
  void PackTekiyakuRule(plat::HWND window);

 private:
  // Loads the topic rule table; the rule-definition framework provides it.
  int InitTopicTable();

  // Owned when set; nothing in this library sets them.
  void* TopicTable = nullptr;
  void* WordInfo = nullptr;
  void* Validator = nullptr;
  void* TekiyakuRules = nullptr;
  void* PostXltRules = nullptr;
  int CheckTopic = 0;
  int Ready = 0;
};
