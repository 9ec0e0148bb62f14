// Completion of an ending word by its form code: its normalised surface, its tag and its
// Japanese output code, from the dictionary's ending entries or from the nominal forms; and
// the filling of an ending word with the voice decided by an object particle before it.
#include "engines/k2j/analysis/ending_completion.h"

#include <string>

#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"

using k2j::Ks;
using k2j::Sjis;

namespace {

// 1 when the segment has no ending word or one without a voice.
int HasNoVoiceEnding(TSegment* segment) {
  if (segment == nullptr) return 0;
  return segment->EndingWord == nullptr || segment->EndingWord->GetVoice() <= 0 ? 1 : 0;
}

// The causative voice for the ending when a reading of the segment ends in an object
// particle.
void MarkCausativeByObject(TSegment* segment, TEomiWord* ending) {
  for (TSegment* s = segment; s != nullptr; s = s->Down) {
    if (s->JosaWord != nullptr && s->JosaWord->IsObjectCase()) {
      ending->SetVoice(2);
      return;
    }
  }
}

}  // namespace

int k2j::FillEndingWord(TAnalysisContext& context, TEomiWord* ending, TWord* predicate,
                        const std::string& text) {
  if (!ending->ParseEnding(predicate, text)) return 0;
  if (ending->GetVoice() > 0) {
    context.NeighbourLooks |= TAnalysisContext::kLooksAtMore;
    TSegment* last = context.Sentence.LastSegment;
    TSegment* target = last;
    if (last != nullptr && last->Text == context.WordText) {
      if (HasNoVoiceEnding(last) == 1) return 0;
      target = last->PrevSegment();
    }
    MarkCausativeByObject(target, ending);
  }
  return 1;
}

namespace {

// The form code an ending completed in form `mode` keeps.
int StoredForm(int mode) { return mode >= 10 ? mode + 7 : mode; }

// An ending filled from the dictionary's entry: its counters start at zero, as those of a word
// fresh from the dictionary do.
void TakeEndingEntry(TEomiWord* e, int mode) {
  e->SetFormCode(StoredForm(mode));
  e->SetMULTY(0);
  e->SetJuckYuck(0);
  e->SetTotPoint(0);
  e->SetPoint(0);
  e->SetW(0);
  e->SetID(0);
}

// GenNominalEnding of `x` in form 1, else 2, else 10: the entries of the three are read in one
// walk of the key (most endings have the entry of none, or of one past the first).
int FirstOfForms(TAnalysisContext* ctx, TEomiWord* e, const std::string& x, int& flag) {
  static const std::string i = Ks("이"), eop = Ks("없");
  TWord* p = e->GetRelated();
  // Form 1 of 이 after 없 is made without the dictionary.
  if (x == i && p != nullptr && p->GetS() == eop)
    return k2j::GenNominalEnding(ctx, e, x, 1, flag);
  CDicManager* dic = ctx != nullptr ? ctx->GetContextDicManager() : nullptr;
  if (dic == nullptr) return 0;
  const int dClass = p == nullptr ? 0 : p->GetJuckYuck() ? 1 : p->GetDEndingClass();
  static constexpr int kForms[] = {1, 2, 10};
  const int place = dic->LookupPreferredOf(dClass, {kForms[0], kForms[1], kForms[2]}, x, e);
  if (place < 0) return 0;
  TakeEndingEntry(e, kForms[place]);
  return 1;
}

}  // namespace

int k2j::CompleteEnding(TAnalysisContext& context, const std::string& s, int f, TEomiWord* e,
                        int& flag) {
  const std::string s2 = k2j::Tail(s, 2), s4 = k2j::Tail(s, 4);
  auto gen = [&](const std::string& x, int m) { return GenNominalEnding(&context, e, x, m, flag); };
  switch (f) {
    case 0: return gen(s2, 0);
    case 2: return gen(s, 2);
    case 3: return gen(s2, 3);
    case 4: return gen(s2, 4);
    case 5: return gen(s, 5);
    case 6: return gen(s, 6);
    case 7: return gen(s2, 7) || gen(s2, 9) ? 1 : 0;
    case 8: return gen(s2, 8);
    case 9: return gen(s2, 9);
    case 10: return gen(s, 0);
    case 11:
      return gen(s2, 11) || gen(std::string(), 13) ? 1 : 0;
    case 12: return gen(s2, 2);
    case 14: return gen(s4, 4);
    case 15: return gen(s2, 5);
    case 16: return gen(std::string(), 16);
    case 20: return gen(s, 20);
    case 26: return gen(s2, 6);
    case 30: return gen(s, 10);
    case 40: return gen(s2, 10);
    default:
      return FirstOfForms(&context, e, s, flag);
  }
}

int k2j::GenNominalEnding(TAnalysisContext* ctx, TEomiWord* e, const std::string& x,
                                       int m, int& flag) {
  TWord* p = e->GetRelated();
  auto stored = StoredForm;
  if (x.empty() && (m == 0 || m == 3 || m == 4 || m == 5 || m == 6 || m == 8 || m == 11 ||
                    m == 12 || m == 13 || m == 16 || m == 20)) {
    static const std::string gi = Ks("기"), mieum = Ks("ㅁ"), giene = Ks("기에는"),
                             giwi = Ks("기위"), da = Sjis("だ"), i = Sjis("い");
    // The output codes, converted once: a conversion costs more than the rest of the fill.
    static const std::string lNa = Sjis("lな"), hTe = Sjis("hて"), lSa = Sjis("lさ"),
                             lNaNo = Sjis("lなの"), aNo = Sjis("aの"), lNaKoto = Sjis("lなこと"),
                             aKoto = Sjis("aこと"), aTo = Sjis("aと");
    e->SetFormCode(stored(m));
    e->SetS(m == 12 ? gi : m == 13 ? mieum : std::string());
    e->SetP(k2j::EndingTag(e->GetFormCode()));
    const std::string pd = p != nullptr ? p->GetD() : std::string();
    const int col = k2j::EndsWith(pd, da) ? 0 : k2j::EndsWith(pd, i) ? 1 : 2;
    std::string d = e->GetD();
    switch (m) {
      case 0:
      case 3: d = col == 0 ? lNa : "a"; break;
      case 4: d = "a"; break;
      case 5: break;
      case 6: d = col == 1 ? hTe : "h"; break;
      case 8: d = col == 0 ? lNa : col == 1 ? "a" : "g"; break;
      case 11: d = col == 0 ? "l" : col == 1 ? lSa : "k"; break;
      case 12: {
        const std::string cur = ctx != nullptr ? ctx->WordText : std::string();
        if (col == 0) d = lNaNo;
        else if (col == 2 && (k2j::FindSyllables(cur, giene) >= 0 || k2j::FindSyllables(cur, giwi) >= 0))
          d = "a";
        else d = aNo;
        break;
      }
      case 13: d = col == 0 ? lNaKoto : col == 1 ? lSa : aKoto; break;
      case 16: d = aTo; break;
      case 20:
        if (e->IsPast()) d = "g";
        else if (col == 2 && ctx != nullptr && ctx->GetNextChunkType() == 11) d = "h";
        else d = "a";
        break;
      default: break;
    }
    e->SetD(d);
    flag = 0;
    return 1;
  }
  static const std::string i = Ks("이"), eop = Ks("없");
  if (m == 1 && x == i && p != nullptr && p->GetS() == eop) {
    e->SetFormCode(1);
    e->SetS(i);
    e->SetD("h");
    e->SetP("KN11");
    return 1;
  }
  CDicManager* dic = ctx != nullptr ? ctx->GetContextDicManager() : nullptr;
  if (dic == nullptr) return 0;
  const int dClass = p == nullptr ? 0 : p->GetJuckYuck() ? 1 : p->GetDEndingClass();
  // The entry is copied straight into the ending word (the look-up writes nothing when it finds
  // none).
  if (!dic->LookupPreferred(dClass, m, x, e)) return 0;
  TakeEndingEntry(e, m);
  return 1;
}
