// The library's translator over the analysis, the word model and the generation: the words of
// a Japanese run are read from the dictionary, longest first, as word nodes of the sentence
// (words without an entry get the analysis's made-up records); at the sentence end come the
// merges, the selection by the rules, the caller's choices, the phrases, and the generation's
// output text and position map.
#include "engines/j2k/pyrand/pipeline_translator.h"

#include <cstdio>
#include <string_view>

#include "engines/j2k/analysis/made_up_record.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/generation/output_assembly.h"
#include "engines/j2k/generation/transliteration.h"
#include "engines/j2k/words/sentence.h"
#include "engines/j2k/words/sentence_owner.h"

namespace j2k {

namespace {

constexpr char kParticleClass = '2';
constexpr char kEndingClass = '5';

// The hits of the longest surface among those that begin the text, in their order; null when
// nothing begins it.
CRecList LongestHits(CRecList hits) {
  std::size_t longest = 0;
  for (const CRecData* h = hits.get(); h != nullptr; h = h->next.get())
    longest = std::max(longest, h->surface.size());
  if (longest == 0) return nullptr;
  CRecList kept;
  CRecList* tail = &kept;
  while (hits) {
    CRecList rest = std::move(hits->next);
    if (hits->surface.size() == longest) {
      *tail = std::move(hits);
      tail = &(*tail)->next;
    }
    hits = std::move(rest);
  }
  return kept;
}

class PipelineTranslator : public SentenceTranslator, public SentenceOwner {
 public:
  explicit PipelineTranslator(const TranslatorResources& resources) : r_(resources) {}

  bool BeginSentence() override {
    sentence_ = std::make_unique<TSentence>(this, r_.cursors, r_.dispatcher);
    return true;
  }

  std::string AnalyzeSegment(JobText& job, int i) override {
    job_ = &job;
    const std::string text = job.tokens[static_cast<std::size_t>(i)].text;
    if (text.empty()) return std::string();
    if (job.tokens[static_cast<std::size_t>(i)].type != kTokenJapanese) {
      AddWholeToken(i, text);
      return std::to_string(text.size());
    }
    for (std::size_t at = 0; at < text.size();) at += ReadWord(text, at, i);
    return std::to_string(text.size());
  }

  void AnalyzeWholeToken(JobText& job, int i) override {
    job_ = &job;
    AddWholeToken(i, job.tokens[static_cast<std::size_t>(i)].text);
  }

  bool LastWordTakesWa() const override {
    const TWordNode* last = sentence_ ? sentence_->GetTail() : nullptr;
    if (last == nullptr) return false;
    for (int c = 0; c < last->GetCandidateCount(); ++c)
      if (last->GetFeatures(c).find("Wa") != std::string::npos) return true;
    return false;
  }

  std::string FinishSentence(JobText& job, int first, int last, int outputOffset,
                             std::string& posMap) override {
    job_ = &job;
    sentence_->MergeKatakanaWords();
    sentence_->MergeCompounds();
    sentence_->ApplyRules(r_.resources);
    ApplyWordChoices(job);
    const std::vector<Phrase> phrases = GroupPhrases();
    SentenceOutput out;
    out.tokens = &job.tokens;
    out.phrases = &phrases;
    out.markers = &job.markers;
    out.positionMap = &posMap;
    out.notify = job.window != 0;
    out.alternatives = job.positionMapOption != 0;
    out.scriptOptions = ScriptOptions();
    out.script = &script_;
    AssembleOutput(out);
    std::string text;
    AppendPositionMap(out, text, first, last, static_cast<int>(job.tokens.size()), outputOffset);
    sentence_.reset();
    return text;
  }

  // ---- what the sentence model asks of its job ----
  CRecList MakeRecData(int tokenIndex, const std::string& text, int flag) override {
    RecordContext context;
    const int n = TokenCount();
    if (tokenIndex > 0 && tokenIndex - 1 < n) context.previousToken = TokenTextView(tokenIndex - 1);
    if (tokenIndex + 1 < n) context.nextToken = TokenTextView(tokenIndex + 1);
    return ::MakeRecData(text, flag != 0, context, ScriptOptions(), script_);
  }

  TWordNode* MakeWordNode(const std::string& source, int start, int tokenIndex, CRecList hits,
                          TSentence*) override {
    if (!hits) return nullptr;
    auto node = std::make_unique<TWordNode>(r_.resources);
    node->SetCandidates(new TCandidateSet(std::move(hits), ' '));
    node->SetSource(source, start, tokenIndex);
    return node.release();
  }

  int TokenCount() const override {
    return job_ != nullptr ? static_cast<int>(job_->tokens.size()) : 0;
  }
  int TokenType(int i) const override {
    return i >= 0 && i < TokenCount() ? job_->tokens[static_cast<std::size_t>(i)].type : 0;
  }
  std::string TokenText(int i) const override { return std::string(TokenTextView(i)); }
  void KatakanaToHangul(std::string& text) override { j2k::KatakanaToHangul(text); }
  std::string KanaToHangul(const std::string& kana) override { return CKanaToHangul().Convert(kana); }

 private:
  KoreanScriptOptions ScriptOptions() const {
    KoreanScriptOptions options;
    if (r_.resources != nullptr) {
      options.hanjaToHangul = r_.resources->HanjaToHangul != 0;
      options.deleteJapanese = r_.resources->DeleteJapan != 0;
    }
    return options;
  }

  // Phrases for the output: a particle, an ending or a word marked to continue its phrase
  // joins the phrase before it; every other word begins one.
  std::vector<Phrase> GroupPhrases() {
    std::vector<Phrase> phrases;
    for (TWordNode* w = sentence_->First(); w != nullptr; w = sentence_->Seek(1)) {
      const std::string code = w->GetClassCode(std::max(w->GetSelected(), 0));
      const bool joins = !code.empty() && (code[0] == kParticleClass || code[0] == kEndingClass);
      if (phrases.empty() || !(joins || w->GetPhraseCode() == kPhraseContinues))
        phrases.emplace_back();
      phrases.back().push_back(w);
    }
    return phrases;
  }

  std::string_view TokenTextView(int i) const {
    if (i < 0 || i >= TokenCount()) return {};
    return job_->tokens[static_cast<std::size_t>(i)].text;
  }

  void AddWholeToken(int i, const std::string& text) {
    TWordNode* node = MakeWordNode(text, 0, i, MakeRecData(i, text, 0), sentence_.get());
    if (node != nullptr) sentence_->AddWord(node, 1);
  }

  // Reads the word at `at` into the sentence; its length in bytes (at least one character).
  int ReadWord(const std::string& text, std::size_t at, int token) {
    const std::string_view rest = std::string_view(text).substr(at);
    CRecList hits;
    if (r_.dictionary != nullptr) r_.dictionary->GetWordInfo(rest, &hits, kFilterAll);
    hits = LongestHits(std::move(hits));
    std::size_t length = hits ? hits->surface.size() : 0;
    if (length == 0) {
      length = UnknownWordLength(rest);
      hits = MakeRecData(token, std::string(rest.substr(0, length)), 0);
    }
    // The node text is the whole run; the word is its span from `at`.
    TWordNode* node = MakeWordNode(text, static_cast<int>(at), token, std::move(hits),
                                   sentence_.get());
    if (node != nullptr) sentence_->AddWord(node, 0);
    return static_cast<int>(length);
  }

  // A word without an entry: a run of katakana (a name or a loanword) is one word, any other
  // character a word of its own.
  static std::size_t UnknownWordLength(std::string_view rest) {
    std::size_t n = 0;
    while (n + 1 < rest.size() && IsKatakanaChar(rest, n)) n += 2;
    if (n > 0) return n;
    return static_cast<unsigned char>(rest[0]) >= 0x80 && rest.size() > 1 ? 2 : 1;
  }

  // The caller window's choices, newest last, select among a word's candidates and endings.
  void ApplyWordChoices(const JobText& job) {
    if (job.choices.empty()) return;
    for (TWordNode* w = sentence_->First(); w != nullptr; w = sentence_->Seek(1)) {
      if (w->GetCandidateCount() < 2 && w->GetEndingCandidateCount() < 2) continue;
      for (const WordChoice& choice : job.choices) {
        for (int c = 0; c < w->GetCandidateCount(); ++c) {
          if (w->GetRecordNumber(c) != choice.wordRecord) continue;
          w->SetSelected(c);
          for (int e = 0; e < w->GetEndingCandidateCount(); ++e)
            if (w->GetEndingRecordNumber(e) == choice.endingRecord) w->SetEndingSelected(e);
        }
      }
    }
  }

  TranslatorResources r_;
  HangulScriptSource script_;
  std::unique_ptr<TSentence> sentence_;
  JobText* job_ = nullptr;
};

}  // namespace

std::unique_ptr<SentenceTranslator> MakePipelineTranslator(const TranslatorResources& resources) {
  return std::make_unique<PipelineTranslator>(resources);
}

}  // namespace j2k
