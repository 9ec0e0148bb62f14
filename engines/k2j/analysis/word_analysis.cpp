// Per-word analysis entry points: the phrase and whole-word look-ups of a Korean word, the
// sense word that carries the dictionary senses of a noun-like word, and the chunk hits. Beside
// what word_analysis.h declares, it defines the members of the exported TSenseWord that fill a
// sense word from the dictionaries and place it in a new segment (FillSenses, TakeSenses,
// PlaceInNewSegment; declared in words/sense_word.h): they take the analysis context, which
// the word model may not call.
#include "engines/k2j/analysis/word_analysis.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engines/k2j/analysis/korean_text.h"
#include "engines/common/per_thread.h"
#include "engines/k2j/analysis/phrase_hit.h"
#include "engines/k2j/analysis/reading_fits.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/sense_word.h"

using k2j::Ks;

namespace k2j {

TWord& LastPhraseHit() { return tav::PerThread<TWord, struct LastPhraseHitTag>(); }

}  // namespace k2j

namespace {

// Places the sense word that the manager's whole-word look-up built in a new segment.
void PlaceLookedUpSenses(TSenseWord& word, TAnalysisContext* ctx) {
  if (ctx == nullptr || word.GetSenseCount() == 0) return;
  auto placed = std::make_unique<TSenseWord>(word);
  placed->SetJuckYuck(ctx->GetFollowsNumber() ? 1 : 0);
  if (placed->TakeSenses(placed->GetSense(0).GetS(), nullptr, ctx, 0))
    TSenseWord::PlaceInNewSegment(std::move(placed), ctx);
}

}  // namespace

namespace {

// A greeting of parting made of a verb that takes an object (또 봐요 またね, 내일 봐요 また
// 明日, 또 만나요 また会いましょう) is no greeting after an object of its sentence: 영화를 또
// 봐요 watches the film again, 친구를 또 만나요 meets the friend (were 映画をまたね,
// 友達をまた会いましょう). The sentence so far is walked back to its last sentence mark.
bool VerbOfGreetingHasObject(const TAnalysisContext& ctx, const TWord& phrase) {
  static const std::string see = Ks("봐요"), meet = Ks("만나요");
  const std::string& text = phrase.GetS();
  if (!text.ends_with(see) && !text.ends_with(meet)) return false;
  for (TSegment* s = ctx.Sentence.LastSegment; s != nullptr; s = s->PrevSegment()) {
    if (s->Text == "." || s->Text == "?" || s->Text == "!") return false;
    if (k2j::reading::EndsWithObjectParticle(s)) return true;
  }
  return false;
}

// The phrase look-up of a run head, then (but for the last word of a run, or where the last
// look-up found nothing more to ask) the whole-word one. `wordOf` gives the word the hit goes
// into; it is asked for only when a look-up may find one.
template <typename WordOf>
int LookUpRunHead(TAnalysisContext* ctx, CDicManager* dic, std::string_view key, int chunkIndex,
                  int wordsLeft, WordOf wordOf) {
  int r;
  if (dic->PhraseMayBegin(key) && dic->FindPhrase(key, wordOf()) &&
      !VerbOfGreetingHasObject(*ctx, *wordOf())) {
    k2j::LastPhraseHit() = *wordOf();
    r = 1;
  } else if (key.size() > 32 || wordsLeft == 1) {
    r = -1;
  } else if ((ctx->GetLastLookupResult() == 0 || ctx->GetLastLookupResult() == 1) &&
             chunkIndex <= ctx->GetRunEnd()) {
    r = 0;
  } else {
    dic->set_sense_placer(PlaceLookedUpSenses);
    r = dic->LookupWord('A', key, wordOf(), ctx, 1) ? 2 : 0;
  }
  ctx->SetLastLookupResult(r);
  return r;
}

}  // namespace

int k2j::LookupEojeol(TAnalysisContext& context, std::string_view key, TWord* word, int chunkIndex,
                                   int wordsLeft) {
  CDicManager* dic = context.GetContextDicManager();
  if (dic == nullptr || word == nullptr) return 0;
  return LookUpRunHead(&context, dic, key, chunkIndex, wordsLeft, [word] { return word; });
}

int k2j::LookupEojeol(TAnalysisContext& context, std::string_view key, std::string* matched,
                      int chunkIndex, int wordsLeft) {
  CDicManager* dic = context.GetContextDicManager();
  if (dic == nullptr || matched == nullptr) return 0;
  // The hit goes into a word of the thread's that only dictionary hits ever fill: a hit writes
  // every text and the rule number of it and leaves its marks at zero, as a new word's are, so
  // the word reads as a new one would, without one made and freed for every look-up. It is
  // reached only for a look-up that may find something (most find no phrase to begin).
  auto hitWord = []() -> TWord* { return &tav::PerThread<TWord, struct EojeolHitTag>(); };
  const int r = LookUpRunHead(&context, dic, key, chunkIndex, wordsLeft, hitWord);
  if (r > 0) *matched = hitWord()->GetS();
  return r;
}

int k2j::LookupSenses(TAnalysisContext& context, const std::string& text, TSegment* segment,
                      int mode) {
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr) return 0;
  const int follows = ctx->GetFollowsNumber() ? 1 : 0;
  if (TSenseWord* word = segment != nullptr ? segment->SenseWord : nullptr) {
    word->SetJuckYuck(follows);
    return word->FillSenses(text, segment, ctx, mode) != 0 ? 1 : 0;
  }
  // Most words asked about have no senses: the senses are looked for in a word of the stack
  // (a new word as Init leaves it), and only a word that has some goes to a segment, as a
  // copy that shares them.
  TSenseWord word;
  word.SetJuckYuck(follows);
  if (word.FillSenses(text, segment, ctx, mode) == 0) return 0;
  TSenseWord::PlaceInNewSegment(std::unique_ptr<TSenseWord>(new TSenseWord(word)), ctx);
  return 1;
}

int TSenseWord::FillSenses(const std::string& text, TSegment* segment, TAnalysisContext* ctx,
                           int mode) {
  CDicManager* dic = ctx != nullptr ? ctx->GetContextDicManager() : nullptr;
  if (dic == nullptr) return 0;
  static const std::string deung = Ks("등"), deul = Ks("들");
  static const std::string deungD = k2j::Sjis("等"), deulD = k2j::Sjis("たち");
  // One walk of the dictionary tells which of the word and its base without 들 or 등 may
  // have entries; the others are not looked up.
  TAnalysisContext::TAnalysisContext::ExactLengthsOfWord& kept = ctx->WordExactLengths;
  std::uint64_t stored = 0;
  if (mode != 2 && kept.on && kept.known && text.size() <= kept.text.size() &&
      kept.text.compare(0, text.size(), text) == 0) {
    // The word being read, walked by its chunk look-up (LookupChunkSegments), or a beginning
    // of it (a noun before its particle): its walk tells the lengths up to the text's, as
    // the dictionary answers a beginning of the text it walked.
    stored = text.size() >= 63 ? kept.lengths
                               : kept.lengths & ((std::uint64_t{2} << text.size()) - 1);
  } else if (mode != 2) {
    stored = dic->ExactHitLengths(text);
    if (mode == 1 && kept.on) {
      kept.text = text;
      kept.lengths = stored;
      kept.known = true;
    }
  }
  if (mode != 2) {
    const SharedHits hits = dic->ExactHits(text, stored);
    std::size_t count = 0;
    for (const CRecData* h = hits->head.get(); h != nullptr; h = h->next.get()) ++count;
    if (count > 0 && Senses == nullptr) {
      // A word without senses takes the hits as they come: each would go after the ones
      // before it (their weights are all 0), so they are set all at once.
      TWordArray made;
      made.reserve(count);
      for (const CRecData* h = hits->head.get(); h != nullptr; h = h->next.get())
        CDicManager::CopyHit(*h, &made.emplace_back());
      SetSensesInOrder(std::move(made));
    } else if (count > 0) {
      TWord hit;
      for (const CRecData* h = hits->head.get(); h != nullptr; h = h->next.get()) {
        CDicManager::CopyHit(*h, &hit);
        AddSense(hit);
      }
    }
  }
  // The last two bytes, whole syllable or not (a word of one byte has none).
  const std::string_view last =
      text.size() >= 2 ? std::string_view(text).substr(text.size() - 2) : std::string_view();
  const bool plural = last == deung || last == deul;
  static const std::string none;
  const std::string& tailD = last == deung ? deungD : last == deul ? deulD : none;
  if (mode != 2 && GetSenseCount() == 0 && plural && text.size() >= 4) {
    const std::string_view base = std::string_view(text).substr(0, text.size() - 2);
    const SharedHits hits = dic->ExactHits(base, stored);
    TWord hit;
    for (const CRecData* h = hits->head.get(); h != nullptr; h = h->next.get()) {
      CDicManager::CopyHit(*h, &hit);
      hit.SetS(hit.GetS() + std::string(last));
      hit.SetD(hit.GetD() + tailD);
      AddSense(hit);
    }
  }
  if (GetSenseCount() > 0) return TakeSenses(text, segment, ctx, 0);
  if (mode != 1 && text.size() > 3) {
    // The walk above tells the first parts too (mode 2 made none, but the word's exact look-up
    // may have).
    std::uint64_t first = mode != 2 ? stored : ~std::uint64_t{0};
    if (mode == 2 && kept.on && kept.known && kept.text == text) first = kept.lengths;
    if (plural)
      return SplitCompound(text.substr(0, text.size() - 2), segment, ctx, std::string(last), tailD,
                           first);
    return SplitCompound(text, segment, ctx, std::string(), std::string(), first);
  }
  return 0;
}

int TSenseWord::TakeSenses(const std::string& text, TSegment* segment, TAnalysisContext* ctx,
                           int compound) {
  if (GetSenseCount() == 0 || text != GetSense(0).GetS()) return 0;
  int chosen = 0;
  if (JuckYuck) {
    for (int i = 0; i < GetSenseCount(); ++i)
      if (GetSense(i).GetG().find("KACn") != std::string::npos) {
        chosen = i;
        break;
      }
  }
  SetAll(GetSense(chosen));
  Compound = compound;
  return segment == nullptr && ctx == nullptr ? 0 : 1;
}

void TSenseWord::PlaceInNewSegment(std::unique_ptr<TSenseWord> word, TAnalysisContext* ctx) {
  TSegment* seg = ctx->Sentence.NewSegment();
  seg->Kind = kSegmentWord;
  // The senses stay with the word, which the segment holds from here on.
  const std::string& text = word->GetSense(0).GetS();
  seg->SetSingleWord(std::move(word));
  ctx->Sentence.SetSegmentText(seg, text);
}

namespace {

// Whether the kept walk of the word being read tells that the dictionary has no entry of any
// class for the whole of `text`, while no walk of the dictionary's hits is under way: a class
// look-up of it would find nothing, and with nothing under way it would leave nothing that a
// later look-up reads (each starts afresh), so it need not be made. Most words read have
// endings and are no key at all.
bool WalkRulesOutWord(const std::string& text, CDicManager* dic, const TAnalysisContext& ctx) {
  const TAnalysisContext::TAnalysisContext::ExactLengthsOfWord& kept = ctx.WordExactLengths;
  return kept.on && kept.known && text.size() < 64 && !(kept.lengths >> text.size() & 1) &&
         dic->AtRest() && kept.text == text;
}

}  // namespace

int k2j::LookupChunkSegments(TAnalysisContext& context, const std::string& text) {
  CDicManager* dic = context.GetContextDicManager();
  TAnalysisContext* ctx = &context;
  if (dic == nullptr || ctx == nullptr) return 0;
  // The word the driver reads is walked once, here at its first look-up: the look-ups of it
  // and of its beginnings that follow (these by their class letters, its senses, its noun)
  // read that walk, and skip the keys it rules out.
  // What it gives is kept for the word's own exact look-up: only the lengths up to the
  // word's are ever read, and the dictionary answers a beginning of the text it walked last
  // with those.
  if (context.WordExactLengths.on) {
    std::uint64_t lengths = dic->ExactHitLengths(text);
    if (text.size() < 63) lengths &= (std::uint64_t{2} << text.size()) - 1;
    TAnalysisContext::ExactLengthsOfWord& kept = context.WordExactLengths;
    kept.text = text;
    kept.lengths = lengths;
    kept.known = true;
    if (WalkRulesOutWord(text, dic, context)) return 0;
  }
  int made = 0;
  TWord hit;
  while (dic->NextHit('H', '=', text, &hit)) {
    TSegment* seg = ctx->Sentence.NewSegment();
    auto word = NewWord<TSenseWord>();
    word->SetAll(hit);
    seg->Kind = kSegmentClassH;
    seg->Output = hit.GetD();
    seg->SetSingleWord(std::move(word));
    ctx->Sentence.SetSegmentText(seg, hit.GetS());
    made = 1;
  }
  return made;
}

int k2j::LookupChunkSenses(TAnalysisContext& context, const std::string& text, TSegment* segment,
                           int addFlag) {
  CDicManager* dic = context.GetContextDicManager();
  TAnalysisContext* ctx = &context;
  if (dic == nullptr || ctx == nullptr) return 0;
  if (WalkRulesOutWord(text, dic, context)) return 0;
  int used = 0;
  TWord hit;
  while (dic->NextHit('C', '=', text, &hit)) {
    if (addFlag) {
      if (segment == nullptr || segment->SenseWord == nullptr) continue;
      TWord w = hit;
      w.SetW(0);
      segment->SenseWord->AddSense(w);
    } else {
      TSegment* seg = ctx->Sentence.NewSegment();
      auto word = NewWord<TSenseWord>();
      word->SetAll(hit);
      seg->Kind = kSegmentClassC;
      seg->Output = hit.GetD();
      seg->SetSingleWord(std::move(word));
      ctx->Sentence.SetSegmentText(seg, hit.GetS());
    }
    used = 1;
  }
  return used;
}

int k2j::FollowsSymbolChunk(TAnalysisContext& context) {
  TAnalysisContext* ctx = &context;
  if (ctx == nullptr) return 0;
  context.NeighbourLooks |= TAnalysisContext::kLooksForSymbol;
  TSegment* s = ctx->Sentence.LastSegment;
  if (s != nullptr && s->Text == ctx->WordText) s = s->PrevSegment();
  if (s == nullptr || s->Kind != kSegmentWord || s->FirstWord == nullptr) return 0;
  const std::string g = s->FirstWord->GetG();
  return k2j::StartsWith(g, "KAC") && !k2j::StartsWith(g, "KACn") ? 1 : 0;
}
