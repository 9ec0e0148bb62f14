// The Japanese of a segment, made from its word chain with the output codes applied, and the
// texts of a segment's words that the modality merge reads and writes.
#include "engines/k2j/pipeline/segment_output.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/words/eomi_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/segment.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/k2j/words/word.h"
#include "engines/k2j/words/yongun_word.h"

namespace k2j {

namespace {
// The word whose extra text stands for the predicate: the last of the run of predicate
// words that follows it along NextW.
TYongunWord* LastPredicateOfRun(TYongunWord* w) {
  if (w == nullptr) return nullptr;
  TYongunWord* last = w;
  for (TWord* n = w->GetNextW(); n != nullptr; n = n->GetNextW()) {
    auto* y = dynamic_cast<TYongunWord*>(n);
    if (y == nullptr) break;
    last = y;
  }
  return last;
}
}  // namespace

std::string SenseD(const TSegment& s) { return s.SenseWord ? s.SenseWord->GetD() : std::string(); }
std::string WordS(const TSegment& s) { return s.SenseWord ? s.SenseWord->GetS() : std::string(); }
std::string EndingS(const TSegment& s) {
  return s.EndingWord ? s.EndingWord->GetS() : std::string();
}

std::string PredicateExtra(const TSegment& s) {
  TYongunWord* y = LastPredicateOfRun(s.PredicateWord);
  return y ? y->GetExtra() : std::string();
}
void SetPredicateExtra(TSegment& s, const std::string& extra) {
  if (TYongunWord* y = LastPredicateOfRun(s.PredicateWord)) y->SetExtra(extra);
}

bool MatchWordPair(const TSegment& seg, const std::string& pattern) {
  std::string s = seg.SenseWord ? seg.SenseWord->GetS() : std::string();
  s += seg.PredicateWord ? seg.PredicateWord->GetS() : std::string();
  return pattern == s;
}

std::string_view EndingKey(std::string_view s) {
  while (!s.empty() && (s.back() == ',' || s.back() == '.' || s.back() == '?')) s.remove_suffix(1);
  return s;
}

// Equal texts have equal keys: comparing the keys alone is enough.
bool MatchEnding(const TSegment& seg, const std::string& pattern) {
  if (seg.EndingWord == nullptr) return false;
  return EndingKey(pattern) == EndingKey(seg.EndingWord->GetS());
}

bool MarkAfter(TSegment& segment, std::string_view marks, bool endCounts) {
  const TSegment* next = segment.NextSegment();
  if (next == nullptr || next->GetText().empty()) return endCounts;
  return marks.find(next->GetText()[0]) != std::string_view::npos;
}

}  // namespace k2j

namespace {

bool IsCodeLetterAt(const std::string& s, std::size_t at) {
  return at < s.size() && s[at] >= 'a' && s[at] <= 'l';
}
bool IsCodeLetter(const std::string& s) { return IsCodeLetterAt(s, 0); }

bool OutputEndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether the Korean of a segment gives in the honorific (주시, 주셔, 주실, 주신): the one who
// gives is honoured, the listener or another, never the speaker.
bool GivesInHonorific(const std::string& korean) {
  static const std::string forms[] = {k2j::Ks("주시"), k2j::Ks("주셔"), k2j::Ks("주실"),
                                      k2j::Ks("주신")};
  for (std::size_t at = 0; at + 4 <= korean.size(); at += 2)
    for (const std::string& f : forms)
      if (korean.compare(at, f.size(), f) == 0) return true;
  return false;
}

// A verb made with the auxiliary 주다 whose Japanese gives to another (도와주 手伝ってあげる)
// asked of the listener (도와 주세요): the listener gives to the speaker, so あげる becomes
// くれる, which the request then absorbs (手伝ってください, as 기다려 주세요 待ってください).
// Where the giver is honoured it is くださる (알려 주시겠어요? 教えてくださいませんか, 알려 주셔서
// 教えてくださって), but くれる before a wish, which asks what the listener will do (도와
// 주실래요? 手伝ってくれますか).
void GiveToSpeakerInRequest(std::string& h, const TWord* ending, const std::string& korean) {
  struct GenerationTexts {
    std::string request = k2j::Sjis("ください");
    std::string te = k2j::Sjis("てあげる"), de = k2j::Sjis("であげる");
    std::string give = k2j::Sjis("あげる"), receive = k2j::Sjis("くれる");
    std::string receiveHonoured = k2j::Sjis("くださる"), wish = k2j::Sjis("たい");
  };
  static const GenerationTexts t;
  const std::string& p = ending->GetP();
  const std::string& d = ending->GetD();
  // Asked of every coded word: an ending's tag (KN) is looked at first, then whether the text
  // so far gives at all, then the bytes of ください or the Korean.
  if (p.size() < 2 || p[0] != 'K' || p[1] != 'N' ||
      !(OutputEndsWith(h, t.te) || OutputEndsWith(h, t.de)))
    return;
  const bool request = d.size() >= 1 + t.request.size() && d[2] == t.request[1] &&
                       d[1] == t.request[0] && d.compare(1, t.request.size(), t.request) == 0;
  if (request)
    h.replace(h.size() - t.give.size(), t.give.size(), t.receive);
  else if (GivesInHonorific(korean))
    h.replace(h.size() - t.give.size(), t.give.size(),
              d.find(t.wish) != std::string::npos ? t.receive : t.receiveHonoured);
}

// The kinds of segment whose words the generation writes out.
bool ProducesJapanese(int kind) {
  switch (kind) {
    case kSegmentWord: case kSegmentClassH: case kSegmentClassC: case kSegmentPredicateParticle:
    case kSegmentNounParticle: case kSegmentPredicate: case kSegmentNounCopula:
    case kSegmentPhrase:
      return true;
    default:
      return false;
  }
}


}  // namespace

namespace {

// The Japanese of the segment's words without its suffix (see GenerateOutput), written into
// `h` in place of what it held. Made within its callers: every segment's output is written
// here, and a call of its own would save and restore as much as a short segment's words take.
[[gnu::always_inline]] inline void WriteWords(TSegment& seg, int n, std::string& h) {
  struct Markers {
    std::string notMarker = k2j::Sjis("iない");     // 5 bytes
    std::string cannotMarker = k2j::Sjis("eない");  // 5 bytes: the potential
  };
  static const Markers markers;
  const std::string& notMarker = markers.notMarker;
  const std::string& cannotMarker = markers.cannotMarker;
  // Both markers are as long: a D must be longer to hold one.
  const std::size_t markerSize = notMarker.size();
  h.clear();
  // A word's D as the output reads it; only a sense other than the chosen one is made.
  std::string other;
  for (TWord* w = seg.FirstWord; w != nullptr; w = w->GetNextW()) {
    // A negation marker at the end of a D moves to the front of the next word's D. Both
    // markers end in ない: most D end otherwise, and are passed at their last byte.
    if (TWord* const after = w->GetNextW(); after != nullptr) {
      const std::string& d = w->GetD();
      if (d.size() > markerSize && d.back() == notMarker.back()) {
        for (const std::string* marker : {&notMarker, &cannotMarker}) {
          if (OutputEndsWith(d, *marker)) {
            w->SetD(d.substr(0, d.size() - marker->size()));
            after->SetD(*marker + after->GetD());
            break;
          }
        }
      }
    }
    if (n > 0) other = w->Get_NounDDD(n);
    const std::string& g = n > 0 ? other : w->GetD();
    if (IsCodeLetter(g)) {
      GiveToSpeakerInRequest(h, w, seg.Text);
      // A moved marker before a coded D ("iない" + "aです"): the marker conjugates the text
      // so far, then the word's own code conjugates the negative ("食べない" + "です"); applied
      // at once, the own code letter would be left in the output.
      bool twoCodes = false;
      if (n <= 0) {
        for (const std::string* marker : {&notMarker, &cannotMarker}) {
          const std::string& d = w->GetD();
          if (d.size() <= markerSize) break;
          // A marker is told by its code letter first: most coded D begin otherwise.
          if (d[0] == (*marker)[0] && d.compare(0, marker->size(), *marker) == 0 &&
              IsCodeLetterAt(d, marker->size())) {
            const std::string own = d.substr(marker->size());
            w->SetD(*marker);
            k2j::AppendOutputCodeOf(h, w);
            w->SetD(own);
            k2j::AppendOutputCodeOf(h, w);
            twoCodes = true;
            break;
          }
        }
      }
      if (!twoCodes) k2j::AppendOutputCodeOf(h, w);
    } else {
      h += g;
    }
    // A D left with a marker before its rest conjugates the text so far by the marker.
    if (const std::string& d = w->GetD(); d.size() <= markerSize || !IsCodeLetter(d)) continue;
    for (const std::string* marker : {&notMarker, &cannotMarker}) {
      const std::string& d = w->GetD();
      if (d[0] == (*marker)[0] && d.compare(0, marker->size(), *marker) == 0) {
        std::string rest = d.substr(marker->size());
        w->SetD(rest);
        if (h.size() >= rest.size()) h.resize(h.size() - rest.size());
        k2j::AppendOutputCodeOf(h, w);
        break;
      }
    }
  }
}

}  // namespace

std::string k2j::GenerateOutput(TSegment& seg, int n) {
  if (seg.FirstWord == nullptr || !ProducesJapanese(seg.Kind)) {
    seg.Output.clear();
    return seg.Suffix;
  }
  WriteWords(seg, n, seg.Output);
  std::string h = seg.Output;
  if (!seg.Suffix.empty()) h += seg.Suffix.str();
  return h;
}

void k2j::GenerateOutputText(TSegment& seg, std::string& out) {
  if (seg.FirstWord == nullptr || !ProducesJapanese(seg.Kind)) {
    out = seg.Suffix.str();
    return;
  }
  WriteWords(seg, 0, out);
  if (!seg.Suffix.empty()) out += seg.Suffix.str();
}

bool k2j::ListsAlternatives(const TSegment& seg) {
  const int k = seg.Kind;
  return k == kSegmentWord || k == kSegmentPredicateParticle || k == kSegmentNounParticle ||
         k == kSegmentPredicate || k == kSegmentNounCopula;
}

std::string k2j::GenerateAlternatives(const TSegment& seg) {
  TSenseWord* sense = seg.SenseWord;
  if (sense == nullptr || sense->GetSenseCount() <= 1 || seg.FirstWord == nullptr) return {};
  if (!ListsAlternatives(seg)) return {};
  std::string rest;
  // The words keep their codes: the segment's output is made from them too.
  for (TWord* w = seg.FirstWord; w != nullptr; w = w->GetNextW()) {
    if (w == sense) continue;
    std::string g = w->Get_DDD();
    if (IsCodeLetter(g))
      rest = k2j::ConjugatedBy(std::move(rest), *w);
    else
      rest += g;
  }
  if (!rest.empty()) rest = k2j::HangulToKatakana(rest);
  std::string out;
  const std::string chosen = sense->GetD();
  for (int i = 0; i < sense->GetSenseCount(); ++i) {
    if (sense->GetSense(i).GetD() == chosen) continue;
    std::string a = sense->Get_NounDDD(i);
    if (!a.empty()) a = k2j::HangulToKatakana(a);
    out += "^" + a + rest + seg.Suffix;
  }
  return out;
}
