// Completion of an ending word by its form code: its normalised surface, its tag and its
// Japanese output code, from the dictionary's ending entries or from the nominal forms; and
// the filling of an ending word with the voice decided by an object particle before it.
#include <string>

#include "engines/k2j/analysis/form_codes.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/dict/dic_manager.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/k2j/words/josa_word.h"

using k2j::Ks;
using k2j::Sjis;

int TSegment::HasNoVoiceEnding(TSegment* segment) {
  if (segment == nullptr) return 0;
  return segment->EndingWord == nullptr || segment->EndingWord->GetVoice() <= 0 ? 1 : 0;
}

void TSegment::MarkCausativeByObject(TSegment* segment, TEomiWord* ending) {
  for (TSegment* s = segment; s != nullptr; s = s->Down) {
    if (s->JosaWord != nullptr && s->JosaWord->IsObjectCase()) {
      ending->SetVoice(2);
      return;
    }
  }
}

int TSegment::FillEndingWord(TEomiWord* ending, TWord* predicate, const std::string& text) {
  if (!ending->ParseEnding(predicate, text)) return 0;
  if (ending->GetVoice() > 0) {
    TSegment* last = GetLastSegment();
    TSegment* target = last;
    if (last != nullptr && last->Text == Text) {
      if (HasNoVoiceEnding(last) == 1) return 0;
      target = last->PrevSegment();
    }
    MarkCausativeByObject(target, ending);
  }
  return 1;
}

int TSegment::CompleteEnding(const std::string& s, int f, TEomiWord* e, int& flag) {
  const std::string s2 = k2j::Tail(s, 2), s4 = k2j::Tail(s, 4);
  switch (f) {
    case 0: return GenNominalEnding(e, s2, 0, flag);
    case 2: return GenNominalEnding(e, s, 2, flag);
    case 3: return GenNominalEnding(e, s2, 3, flag);
    case 4: return GenNominalEnding(e, s2, 4, flag);
    case 5: return GenNominalEnding(e, s, 5, flag);
    case 6: return GenNominalEnding(e, s, 6, flag);
    case 7: return GenNominalEnding(e, s2, 7, flag) || GenNominalEnding(e, s2, 9, flag) ? 1 : 0;
    case 8: return GenNominalEnding(e, s2, 8, flag);
    case 9: return GenNominalEnding(e, s2, 9, flag);
    case 10: return GenNominalEnding(e, s, 0, flag);
    case 11:
      return GenNominalEnding(e, s2, 11, flag) || GenNominalEnding(e, std::string(), 13, flag)
                 ? 1 : 0;
    case 12: return GenNominalEnding(e, s2, 2, flag);
    case 14: return GenNominalEnding(e, s4, 4, flag);
    case 15: return GenNominalEnding(e, s2, 5, flag);
    case 16: return GenNominalEnding(e, std::string(), 16, flag);
    case 20: return GenNominalEnding(e, s, 20, flag);
    case 26: return GenNominalEnding(e, s2, 6, flag);
    case 30: return GenNominalEnding(e, s, 10, flag);
    case 40: return GenNominalEnding(e, s2, 10, flag);
    default:
      return GenNominalEnding(e, s, 1, flag) || GenNominalEnding(e, s, 2, flag) ||
                     GenNominalEnding(e, s, 10, flag)
                 ? 1 : 0;
  }
}

int TSegment::GenNominalEnding(TEomiWord* e, const std::string& x, int m, int& flag) {
  TWord* p = e->GetRelated();
  TAnalysisContext* ctx = Context();
  auto stored = [](int mode) { return mode >= 10 ? mode + 7 : mode; };
  if (x.empty() && (m == 0 || m == 3 || m == 4 || m == 5 || m == 6 || m == 8 || m == 11 ||
                    m == 12 || m == 13 || m == 16 || m == 20)) {
    static const std::string gi = Ks("기"), mieum = Ks("ㅁ"), giene = Ks("기에는"),
                             giwi = Ks("기위"), da = Sjis("だ"), i = Sjis("い");
    e->SetFormCode(stored(m));
    e->SetS(m == 12 ? gi : m == 13 ? mieum : std::string());
    e->SetP(k2j::EndingTag(e->GetFormCode()));
    const std::string pd = p != nullptr ? p->GetD() : std::string();
    const int col = k2j::EndsWith(pd, da) ? 0 : k2j::EndsWith(pd, i) ? 1 : 2;
    std::string d = e->GetD();
    switch (m) {
      case 0:
      case 3: d = col == 0 ? Sjis("lな") : "a"; break;
      case 4: d = "a"; break;
      case 5: break;
      case 6: d = col == 1 ? Sjis("hて") : "h"; break;
      case 8: d = col == 0 ? Sjis("lな") : col == 1 ? "a" : "g"; break;
      case 11: d = col == 0 ? "l" : col == 1 ? Sjis("lさ") : "k"; break;
      case 12: {
        const std::string cur = ctx != nullptr ? ctx->Text : std::string();
        if (col == 0) d = Sjis("lなの");
        else if (col == 2 && (k2j::FindSyllables(cur, giene) >= 0 || k2j::FindSyllables(cur, giwi) >= 0))
          d = "a";
        else d = Sjis("aの");
        break;
      }
      case 13: d = col == 0 ? Sjis("lなこと") : col == 1 ? Sjis("lさ") : Sjis("aこと"); break;
      case 16: d = Sjis("aと"); break;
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
  CDicManager* dic = GetDicManager();
  if (dic == nullptr) return 0;
  const int dClass = p == nullptr ? 0 : p->GetJuckYuck() ? 1 : p->GetDEndingClass();
  TWord scratch;
  if (!dic->LookupPreferred(dClass, m, x, &scratch)) return 0;
  e->SetFormCode(stored(m));
  e->SetAll(scratch);
  return 1;
}
