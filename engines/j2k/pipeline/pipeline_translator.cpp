// The library's translator over the analysis, the word model and the generation: each token's
// words placed by the segment analysis (with the inflection analyses and the validity rules);
// at the sentence end the merges, the selection by the rules, the phrases, the caller's word
// choices, and the generation's output text and position map.
#include "engines/j2k/pipeline/pipeline_translator.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "engines/common/stop_request.h"
#include "engines/j2k/analysis/inflection_analyses.h"
#include "engines/j2k/analysis/phrase_grouping.h"
#include "engines/j2k/analysis/resources.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/made_up_record.h"
#include "engines/j2k/analysis/segment_analysis.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/j2k/analysis/word_choices.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/generation/output_assembly.h"
#include "engines/j2k/generation/transliteration.h"
#include "engines/j2k/words/sentence.h"
#include "engines/j2k/words/sentence_owner.h"

namespace j2k {

namespace {

// Whether a Shift_JIS text holds a kana or kanji character (half-width katakana included).
bool HoldsJapanese(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0xA1 && b <= 0xDF) return true;
    const bool wide = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (wide && i + 1 < text.size()) {
      if (JapaneseCharKind(text.c_str() + i, kKindAll) != kCharNone) return true;
      i += 2;
    } else {
      ++i;
    }
  }
  return false;
}

// Whether a Korean text says nothing but blanks and marks (no Hangul, hanja, letter or digit).
bool SaysNothing(const std::string& korean) {
  for (const char c : korean) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || std::isalnum(b)) return false;
  }
  return true;
}

class PipelineTranslator : public SentenceTranslator, public SentenceOwner {
 public:
  PipelineTranslator(const TranslatorResources& resources, FinishedSentenceHook hook)
      : r_(resources), hook_(std::move(hook)) {}

  // The analysis serves each job anew, over its tokens and the settings of its start; the
  // working storage stays.
  void BeginJob() override {
    EndSentence();
    analyzerJob_ = nullptr;
    job_ = nullptr;
  }

  // The new sentence is made at its first use: a text's last sentence end starts none.
  bool BeginSentence() override {
    EndSentence();
    return true;
  }

  std::string AnalyzeSegment(JobText& job, int i) override {
    Analyzer(job);
    return analyzer_->AnalyzeSegment(i, job.tokens[static_cast<std::size_t>(i)].text, Sentence());
  }

  std::size_t PieceEnd(JobText& job, std::string_view text, std::size_t limit) override {
    Analyzer(job);
    return analyzer_->PieceEnd(text, limit);
  }

  void AnalyzeWholeToken(JobText& job, int i) override {
    Analyzer(job);
    analyzer_->AnalyzeWholeToken(i, Sentence());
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
    Analyzer(job);
    Sentence();  // a sentence end with no word before it ends an empty sentence
    // The sentence's Japanese as it stands before the output rewrites its tokens.
    std::string& source = sentenceSource_;
    source.clear();
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(job.tokens.size()); ++i)
      if (job.tokens[static_cast<std::size_t>(i)].type == kTokenJapanese) source += job.tokens[static_cast<std::size_t>(i)].text;
    // A stopped translation drops the sentence: its passes end early and leave it unfinished.
    const auto stopped = [this] {
      if (!tav::StopRequested()) return false;
      EndSentence();
      return true;
    };
    sentence_->MergeKatakanaWords();
    sentence_->MergeCompounds();
    sentence_->ApplyRules(r_.resources);
    if (stopped()) return std::string();
    TPhraseTree& tree = phraseTree_;
    tree.Build(sentence_.get(), &job.tokens);
    if (stopped()) return std::string();
    ApplyWordChoices(tree, job.tokens, first, last, job.window, job.choices);
    // The phrase lists keep their storage from one sentence to the next.
    std::vector<Phrase>& phrases = phrases_;
    std::size_t phraseCount = 0;
    for (const TPhrase* p = tree.First(); p != nullptr; p = p->next) ++phraseCount;
    // A phrase list let go when a sentence has fewer phrases waits among the spare ones with
    // its storage, for a later sentence with more: a list made anew is allocated again.
    while (phrases.size() > phraseCount) {
      sparePhrases_.push_back(std::move(phrases.back()));
      phrases.pop_back();
    }
    while (phrases.size() < phraseCount) {
      if (sparePhrases_.empty()) {
        phrases.emplace_back();
      } else {
        phrases.push_back(std::move(sparePhrases_.back()));
        sparePhrases_.pop_back();
      }
    }
    std::size_t at = 0;
    for (const TPhrase* p = tree.First(); p != nullptr; p = p->next) {
      Phrase& phrase = phrases[at++];
      phrase.clear();
      phrase.reserve(p->items.size());
      for (const TPhraseItem& item : p->items) phrase.push_back(item.GetNode());
    }
    SentenceOutput out;
    out.tokens = &job.tokens;
    out.phrases = &phrases;
    out.markers = &job.markers;
    out.positionMap = &posMap;
    out.notify = job.window != 0;
    out.alternatives = job.positionMapOption != 0;
    out.scriptOptions = ScriptOptions();
    out.script = &script_;
    out.words = &sentenceWords_;
    AssembleOutput(out);
    if (stopped()) return std::string();
    std::string text;
    AppendPositionMap(out, text, first, last, static_cast<int>(job.tokens.size()), outputOffset);
    if (hook_) hook_(*sentence_);
    EndSentence();
    // Japanese that no word of the translation says anything of (a lone small kana, an
    // adjective's stem without its ending) is written as a word without entry: a non-empty
    // source never gives an empty translation.
    if (SaysNothing(text) && HoldsJapanese(source)) text = WordsWithoutEntry(source) + text;
    return text;
  }

  // ---- what the sentence's merge passes ask of their job ----
  CRecList MakeRecData(int tokenIndex, const std::string& text, int flag) override {
    return analyzerJob_ != nullptr ? analyzer_->MakeRecData(tokenIndex, text, flag) : nullptr;
  }
  TWordNode* MakeWordNode(const std::string& source, int start, int tokenIndex, CRecList hits,
                          TSentence* sentence) override {
    if (analyzerJob_ == nullptr || sentence == nullptr) return nullptr;
    return analyzer_->MakeWordNode(source, start, tokenIndex, std::move(hits), *sentence);
  }
  int TokenCount() const override {
    return job_ != nullptr ? static_cast<int>(job_->tokens.size()) : 0;
  }
  int TokenType(int i) const override {
    return i >= 0 && i < TokenCount() ? job_->tokens[static_cast<std::size_t>(i)].type : 0;
  }
  std::string TokenText(int i) const override {
    return i >= 0 && i < TokenCount() ? job_->tokens[static_cast<std::size_t>(i)].text : std::string();
  }
  void KatakanaToHangul(std::string& text) override { j2k::LoanwordToHangul(text); }
  bool SpellsTheSoundOf(const std::string& katakana, const std::string& korean) override {
    return j2k::SpellsTheSoundOf(katakana, korean);
  }
  std::string KanaToHangul(const std::string& kana) override { return CKanaToHangul().Convert(kana); }

 private:
  TSentence& Sentence() {
    if (!sentence_) sentence_ = std::make_unique<TSentence>(this, r_.cursors, r_.dispatcher);
    return *sentence_;
  }
  // Frees the words of the sentence; the sentence object and its storage serve the next one.
  void EndSentence() {
    if (sentence_) sentence_->Clear();
  }

  // The Korean of a text as words without entry, one per run of one script; a run whose
  // reading is empty keeps its characters as code page 949 holds them.
  std::string WordsWithoutEntry(const std::string& sjis) {
    std::string korean;
    const auto kindAt = [&](std::size_t i) {
      return i + 1 < sjis.size() && static_cast<unsigned char>(sjis[i]) >= 0x80
                 ? JapaneseCharKind(sjis.c_str() + i, kKindHiragana | kKindKatakana | kKindKanji)
                 : kCharNone;
    };
    const auto width = [&](std::size_t i) {
      const auto b = static_cast<unsigned char>(sjis[i]);
      return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < sjis.size() ? 2 : 1;
    };
    for (std::size_t i = 0; i < sjis.size();) {
      const int kind = kindAt(i);
      std::size_t end = i + width(i);
      while (kind != kCharNone && end < sjis.size() && kindAt(end) == kind) end += width(end);
      const std::string run = sjis.substr(i, end - i);
      CRecList record = ::MakeRecData(run, false, RecordContext{}, ScriptOptions(), script_);
      std::string made = record ? record->korean : std::string();
      korean += made.empty() || SaysNothing(made) ? JapaneseToKsText(run) : made;
      i = end;
    }
    return korean;
  }

  KoreanScriptOptions ScriptOptions() const {
    KoreanScriptOptions options;
    if (r_.resources != nullptr) {
      options.hanjaToHangul = r_.resources->HanjaToHangul != 0;
      options.deleteJapanese = r_.resources->DeleteJapan != 0;
    }
    return options;
  }

  // The analysis over the job's tokens, made at its first use and handed to each job at the
  // job's first use (the job's text stays where it is for the job's life).
  void Analyzer(JobText& job) {
    job_ = &job;
    if (analyzerJob_ == &job) return;
    analyzerJob_ = &job;
    if (analyzer_) {
      inflection_->SetTokens(job.tokens);
      analyzer_->SetJob(&job.tokens, ScriptOptions());
      return;
    }
    inflection_ = std::make_unique<InflectionAnalyses>(*r_.dictionary, r_.resources, job.tokens);
    SegmentEnvironment env;
    trie_record_jis* dictionary = r_.dictionary;
    env.lookup = [dictionary](std::string_view text) {
      CRecList hits;
      dictionary->GetWordInfo(text, &hits, kFilterAll);
      return hits;
    };
    env.longest = [dictionary](std::string_view text) { return dictionary->LongestWordInfo(text); };
    env.dictionary = dictionary;
    env.tokens = &job.tokens;
    env.resources = r_.resources;
    env.inflection = inflection_.get();
    env.script = &script_;
    env.scriptOptions = ScriptOptions();
    analyzer_ = std::make_unique<SegmentAnalyzer>(std::move(env));
  }

  TranslatorResources r_;
  FinishedSentenceHook hook_;
  HangulScriptSource script_;
  std::unique_ptr<InflectionAnalyses> inflection_;
  std::unique_ptr<SegmentAnalyzer> analyzer_;
  std::unique_ptr<TSentence> sentence_;
  JobText* job_ = nullptr;
  JobText* analyzerJob_ = nullptr;  // the job the analysis serves; null before a job's first use
  // Working storage of FinishSentence, kept between sentences.
  std::string sentenceSource_;
  TPhraseTree phraseTree_;
  std::vector<Phrase> phrases_;
  std::vector<Phrase> sparePhrases_;  // lists beyond the last sentence's phrases, kept with their storage
  std::vector<TWordNode*> sentenceWords_;
};

}  // namespace

std::unique_ptr<SentenceTranslator> MakePipelineTranslator(const TranslatorResources& resources) {
  return std::make_unique<PipelineTranslator>(resources, nullptr);
}

std::unique_ptr<SentenceTranslator> MakeWatchedPipelineTranslator(
    const TranslatorResources& resources, FinishedSentenceHook hook) {
  return std::make_unique<PipelineTranslator>(resources, std::move(hook));
}

}  // namespace j2k
