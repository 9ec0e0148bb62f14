// CRule: the engine's rule object. It holds the topic rule table of "topickj.dat" with its
// word array and validator, the applicability rules of "tekikj.dat" and the post-translation
// rules of "postkj.dat", and forwards the engine's rule services to the two collections,
// which answer a rule editor's window. No translation consults it.
#pragma once

#include <memory>
#include <string>

#include "engines/common/ruledef/k2j_dialect.h"
#include "engines/common/ruledef/post_xlt_rules.h"
#include "engines/common/ruledef/tekiyaku_rules.h"
#include "engines/common/ruledef/validator.h"
#include "engines/k2j/include/k2j_export.h"
#include "platform/window_types.h"

class K2J_EXPORT CRule : public CObject {
 public:
  // The rule files of the data folder (which ends with a separator).
  static constexpr const char* kTopicFile = "topickj.dat";
  static constexpr const char* kTekiyakuFile = "tekikj.dat";
  static constexpr const char* kPostXltFile = "postkj.dat";

  // checkTopic nonzero loads the topic rule table. Both collections are made and read from
  // the data folder; without a folder they start empty and have no file.
  explicit CRule(int checkTopic, std::string dataFolder = {});
  CRule(const CRule&) = delete;
  CRule& operator=(const CRule&) = delete;
  ~CRule() override;

  int IsReady() const { return Ready; }
  int GetCheckTopic() const { return CheckTopic; }

  // Loads and parses the topic table; null when its file cannot be read. 1 when loaded.
  int InitTopicTable();
  CRuleTbl* GetTopicTable() const { return TopicTable.get(); }
  CValidator* GetTopicValidator() const { return TopicValidator.get(); }
  TTekiyakuRules* GetTekiyaku() const { return Tekiyaku.get(); }
  CPostXltRules* GetPostXlt() const { return PostXlt.get(); }

  void GetPostXltRules(plat::HWND window);
  void FindPostXltRule(plat::HWND window, const std::string& text);
  // Deletes, then packs the collection.
  void DeletePostXltRule(plat::HWND window, const std::string& text);
  void SavePostXltRule(plat::HWND window, CPostXltRule* rule);
  void PackPostXltRule(plat::HWND window);
  void PostXltReplace(std::string& text);

  void GetTekiyakuRules(plat::HWND window);
  // A parsed rule owned by the caller, or null.
  std::unique_ptr<TTekiyakuRule> MakeRuleItems(const std::string& text);
  void FindTekiyakuRule(plat::HWND window, const std::string& key);
  void DeleteTekiyakuRule(plat::HWND window, const std::string& identity);
  void SaveTekiyakuRule(plat::HWND window, CTekiyakuRule* rule);
  void PackTekiyakuRule(plat::HWND window);

 private:
  // Destroyed in the reverse order: the collections first, then validator, words, table.
  std::unique_ptr<CRuleTbl> TopicTable;
  std::unique_ptr<CK2JWIArray> TopicWords;
  std::unique_ptr<CValidator> TopicValidator;
  std::unique_ptr<CPostXltRules> PostXlt;
  std::unique_ptr<TTekiyakuRules> Tekiyaku;
  std::string DataFolder;
  int CheckTopic = 0;
  int Ready = 0;
};
