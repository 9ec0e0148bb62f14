// Segment analysis: the word node of the readings found at one place, by word class (verbs,
// adjectives and adjectival nouns through their inflection, the other words through the noun
// tests and the validity rules), and the made-up records of text without entry.
#include <algorithm>
#include <bitset>

#include "engines/common/literal.h"
#include "engines/j2k/analysis/ending_lookup.h"
#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/analysis/segment_analysis.h"
#include "engines/j2k/analysis/segment_text.h"

namespace j2k {
namespace {

using namespace segment_text;

// The numerals of the noun tests, searched byte-wise: every pair of adjacent bytes of the list
// is marked in a table once, so that a test is one look-up.
bool InNumeralList(std::string_view two) {
  // Built on the first call and kept for the whole run, with one bit for each two-byte value: 一 is
  // 0x88 0xEA, so it sets bit 0x88EA.
  static const std::bitset<1u << 16> kPairs = [] {
    const std::string list = Sjis("兆億万万千百十九八七六六五四三二一○");
    std::bitset<1u << 16> pairs;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) pairs.set(Byte(list, i) << 8 | Byte(list, i + 1));
    return pairs;
  }();
  // The length is tested first because callers pass what stands left of a word, which may be
  // shorter than two bytes.
  return two.size() == 2 && kPairs[Byte(two, 0) << 8 | Byte(two, 1)];
}

// Deletes the hits at the head of the list that match the group of the hit given by length,
// class digit and (when nonzero) fourth class character.
void DropGroup(CRecList& hits, std::size_t length, char digit, char fourth) {
  // Stops at the first hit that differs, so a matching hit further down the list stays. Called
  // with the head's own length and digit, it removes at least the head.
  while (hits && hits->surface.size() == length && ClassDigit(*hits) == digit &&
         (fourth == '\0' || At(hits->class_code, 3) == fourth)) {
    hits = std::move(hits->next);
  }
}

// Hands the hits left over in the node's candidate set back and deletes the node.
CRecList Discard(TWordNode* node) {
  // The hits must be taken out before the delete, since they are reached through the node's own
  // candidate set.
  CRecList rest = node->Candidates() ? node->Candidates()->TakeRemainingHits() : nullptr;
  delete node;
  return rest;
}

void AddFeaturesToAll(TWordNode& node, const char* features) {
  TCandidateSet* set = node.Candidates();
  if (!set) return;
  for (int i = 0; i < set->Count(); ++i) {
    // Disabled candidates are passed over and get no feature.
    if (node.Enabled(i)) set->AddFeatures(i, features);
  }
}

// The feature of a verb read through its passive, causative or potential stem.
void MarkVoice(TWordNode& node) {
  switch (node.GetEndingValue()) {
    case kVoicePassive: AddFeaturesToAll(node, "Pi"); break;
    case kVoiceCausative: AddFeaturesToAll(node, "Sa"); break;
    case kVoicePotential: AddFeaturesToAll(node, "Ka"); break;
    default: break;
  }
}

// A word's information before the token after it is known.
const TWordInfo kNoFollowingToken;

// Korean script of words without entry when the job gives none: nothing is rewritten.
class NoKoreanScript : public KoreanScriptSource {
 public:
  void KatakanaToHangul(std::string&) override {}
  std::string HanjaReading(std::string_view) override { return ""; }
  std::string InterjectionReading(std::string_view) override { return ""; }
};

}  // namespace

CRecList SegmentAnalyzer::MakeSingleRecData(int tokenIndex, std::size_t position, std::size_t length,
                                            int flag) {
  static const std::string kIterationMark = "\x81\x58";  // 々
  // In 人々 with position 2, the record is made from 人 at position 0. Without two bytes before the
  // mark, or after another kind of character, 々 is looked up as itself.
  if (length == 2 && position >= 2 && Segment().compare(position, 2, kIterationMark) == 0 &&
      IsKanjiOrKatakana(Segment(), position - 2)) {
    // The iteration mark reads as the kanji before it.
    CRecList hits = MakeRecData(tokenIndex, Segment().substr(position - 2, 2), flag);
    // The record must carry the text that really stands at this position, not the character its
    // reading was borrowed from.
    if (hits) hits->surface = kIterationMark;
    return hits;
  }
  return MakeRecData(tokenIndex, Segment().substr(position, length), flag);
}

CRecList SegmentAnalyzer::MakeRecData(int tokenIndex, const std::string& text, int flag) {
  static NoKoreanScript noScript;
  RecordContext context;
  if (env_.tokens) {
    const auto& tokens = *env_.tokens;
    const auto i = static_cast<std::size_t>(tokenIndex);
    // The index is tested as a signed number first, because i - 1 would wrap around at 0. With
    // three tokens, index 2 gets tokens[1] as its previous token and no next one.
    if (tokenIndex > 0 && i - 1 < tokens.size()) context.previousToken = tokens[i - 1].text;
    if (tokenIndex >= 0 && i + 1 < tokens.size()) context.nextToken = tokens[i + 1].text;
  }
  // The leading :: reaches the free function, which the member of the same name hides. Only a flag
  // of exactly 1 is passed on as true.
  return ::MakeRecData(text, flag == 1, context, env_.scriptOptions, env_.script ? *env_.script : noScript);
}

// Without a token list the information keeps whatever it held before.
void SegmentAnalyzer::SetNextToken(TWordInfo& info, int tokenIndex) const {
  if (env_.tokens) SetFollowingToken(info, *env_.tokens, tokenIndex);
}

TWordNode* SegmentAnalyzer::NewNode(std::unique_ptr<TWordInfo> info, CRecList hits, char g, const std::string& text,
                                    int offset, int tokenIndex) {
  auto* node = new TWordNode(env_.resources);
  node->SetInfo(std::move(info));
  node->SetCandidates(std::move(hits), g);
  // Compares addresses, not contents: an equal string stored elsewhere takes the other branch.
  if (&text == segment_.get()) {
    node->SetSource(segment_, offset, tokenIndex);  // the words of a segment share its text
  } else {
    node->SetSource(text, offset, tokenIndex);
  }
  return node;
}

TWordNode* SegmentAnalyzer::NewPlainNode(CRecList hits, const std::string& text, int offset, int tokenIndex) {
  TWordNode* node = NewNode(nullptr, std::move(hits), ' ', text, offset, tokenIndex);
  // The information is made in the node's own place, not made apart and copied there.
  node->SetPlainInfo(kNoFollowingToken);
  // Must follow SetPlainInfo, because the node was made with null information and Info() is
  // dereferenced here.
  SetNextToken(*node->Info(), tokenIndex);
  return node;
}

// Takes the hits over and tries them from the head, group by group, until one yields a node, which
// the caller then owns. Null means that every hit was used up without a fitting reading.
TWordNode* SegmentAnalyzer::MakeWordNode(const std::string& text, int offset, int tokenIndex, CRecList hits,
                                         TSentence& sentence) {
  while (hits) {
    const char digit = ClassDigit(*hits);
    // The makers read the fourth class character, so a code of another length is dropped here, as
    // are empty surfaces and class 5.
    if (hits->surface.empty() || hits->class_code.size() != 4 || digit == '5') {
      hits = std::move(hits->next);
      continue;
    }
    TWordNode* node = nullptr;
    // A maker that returns null must have shortened the list, or the loop would meet the same head
    // again. The hits it leaves are tried next, possibly under another class.
    switch (digit) {
      case '4':
        node = MakeVerbNode(text, offset, tokenIndex, hits);
        break;
      case '6':
        // Class 6 is accepted as it stands, with neither the noun tests nor the validity check.
        return NewPlainNode(std::move(hits), text, offset, tokenIndex);
      case '7':
      case '8':
        node = MakeAdjectiveNode(text, offset, tokenIndex, hits, digit);
        break;
      default:
        node = MakePlainNode(text, offset, tokenIndex, hits, sentence, digit);
        break;
    }
    if (node) return node;
  }
  return nullptr;
}

// Works through the verb hits at the head of the list. On failure hits holds what follows them, so
// the caller can go on with the other classes.
TWordNode* SegmentAnalyzer::MakeVerbNode(const std::string& text, int offset, int tokenIndex, CRecList& hits) {
  static const std::string kShi = Sjis("し"), kNi = Sjis("に");
  InflectionAnalysis* inflection = env_.inflection;
  while (hits && ClassDigit(*hits) == '4') {
    if (!inflection) {
      DropGroup(hits, hits->surface.size(), '4', '\0');
      continue;
    }
    // Length and fourth character are saved now because the form analysis is given the list itself
    // and may leave it changed or empty.
    const std::size_t length = hits->surface.size();
    const char fourth = At(hits->class_code, 3);
    std::unique_ptr<TYougoWord> verb = inflection->NewVerb(fourth - '0');
    SetNextToken(*verb, tokenIndex);
    if (!inflection->AnalyzeVerbForm(*verb, text, offset, hits) || !hits) {
      DropGroup(hits, length, '4', fourth);
      continue;
    }
    const int form = verb->form;
    // The form becomes one character counted up from '0': 9 gives '9', 10 gives ':' and 17 gives
    // 'A'. A form outside 0 to 17 gives a blank.
    const char g = form >= 0 && form <= 17 ? static_cast<char>('0' + form) : ' ';
    TWordNode* node = NewNode(std::move(verb), std::move(hits), g, text, offset, tokenIndex);
    bool kept = inflection->AnalyzeVerbEndings(*node, node->Candidates()->RemainingHits()) && node->GetLength() > 0;
    // This one reading of し with the ending に is kept only if に also stands in the text at offset
    // plus the node's length.
    if (kept && node->GetSurface() == kShi && node->GetKorean(0) == "&HT@" && node->GetEndingSurface() == kNi) {
      kept = StartsWith(text, static_cast<std::size_t>(offset + node->GetLength()), kNi);
    }
    if (!kept) {
      // The node took the list over, so its leftover hits come back here and the loop tries the
      // next verb among them.
      hits = Discard(node);
      continue;
    }
    MarkVoice(*node);
    return node;
  }
  // No verb reading fits: the whole conjugated forms of する, くる and 来る.
  if (!inflection) return nullptr;
  // The node shares the segment's text, as the words of a segment do.
  TWordNode* node = inflection->AnalyzeIrregularVerb(
      &text == segment_.get() ? segment_ : std::make_shared<const std::string>(text), offset, tokenIndex);
  // The hits not yet tried go along with the irregular verb. A node without a candidate set has no
  // place for them, so it is deleted and hits stays with the caller.
  if (node && node->Candidates()) {
    node->Candidates()->SetRemainingHits(std::move(hits));
    MarkVoice(*node);
  } else if (node) {
    delete node;
    node = nullptr;
  }
  return node;
}

TWordNode* SegmentAnalyzer::MakeAdjectiveNode(const std::string& text, int offset, int tokenIndex, CRecList& hits,
                                              char classDigit) {
  static const std::string kExcess[] = {Sjis("過ぎ"), Sjis("すぎ"), Sjis("さ過ぎ"), Sjis("さすぎ")};
  if (!env_.inflection) {
    DropGroup(hits, hits->surface.size(), classDigit, '\0');
    return nullptr;
  }
  // The excess forms are looked for right behind the hit's surface: for a hit 高 in 高すぎる, すぎ is
  // found there. The forms with さ need their own entries, as only a prefix is compared.
  const std::size_t after = static_cast<std::size_t>(offset) + hits->surface.size();
  const bool excess =
      std::any_of(std::begin(kExcess), std::end(kExcess), [&](const std::string& e) { return StartsWith(text, after, e); });
  std::unique_ptr<TYougoWord> word = env_.inflection->NewAdjective(classDigit);
  // The form has to be set before the word moves into the node, because the ending analysis below
  // works on the node.
  word->form = excess ? (classDigit == '7' ? kAdjectiveExcess : kAdjectivalNounExcess) : kAdjectivePlain;
  SetNextToken(*word, tokenIndex);
  TWordNode* node = NewNode(std::move(word), std::move(hits), ' ', text, offset, tokenIndex);
  if (env_.inflection->AnalyzeAdjectiveEndings(*node, classDigit) && node->GetLength() > 0) return node;
  hits = Discard(node);
  return nullptr;
}

TWordNode* SegmentAnalyzer::MakePlainNode(const std::string& text, int offset, int tokenIndex, CRecList& hits,
                                          TSentence& sentence, char classDigit) {
  // The test looks only at the head's surface and class digit, so on failure the hits of that
  // length and digit are dropped together.
  if (!CheckNounReading(text, offset, *hits, tokenIndex, sentence.GetTail())) {
    DropGroup(hits, hits->surface.size(), classDigit, '\0');
    return nullptr;
  }
  TWordNode* node = NewPlainNode(std::move(hits), text, offset, tokenIndex);
  if (CheckPlainWord(*node)) return node;
  // NewPlainNode emptied hits, so the list is refilled with what the node did not use.
  hits = Discard(node);
  return nullptr;
}

int SegmentAnalyzer::CheckNounReading(const std::string& text, int offset, const CRecData& head, int tokenIndex,
                                      const TWordNode* lastNode) const {
  const std::string& s = head.surface;
  if (offset < 0 || text.size() < static_cast<std::size_t>(offset) + s.size()) return 0;
  const char digit = ClassDigit(head);
  if (digit == '0' || digit == '2' || digit == '3' || digit == '9') return 1;
  if (digit != '1') return 0;
  const auto at = static_cast<std::size_t>(offset);
  const std::string_view left = std::string_view(text).substr(0, at);
  const std::string_view right = std::string_view(text).substr(at + s.size());
  // True when the last node belongs to the same token and reaches this place: for offset 4, an
  // End() of 4 passes and an End() of 2 does not.
  const bool lastCovers = lastNode && lastNode->TokenIndex() == tokenIndex && lastNode->End() >= offset;

  bool abUnits = s.size() < 6;
  for (std::size_t i = 0; abUnits && i < s.size();) {
    const unsigned char b = Byte(s, i);
    if (b == ' ' || b == '-') {
      ++i;
    } else if (b == 0xAB && i + 1 < s.size()) {
      i += 2;
    } else {
      abUnits = false;
    }
  }
  // A short word made only of 0xAB pairs, blanks and hyphens that touches a further 0xAB pair
  // would cut a run in two, so it must continue from the last node.
  if (abUnits && ((left.size() >= 2 && Byte(left, left.size() - 2) == 0xAB) || Byte(right, 0) == 0xAB)) {
    return lastCovers ? 1 : 0;
  }
  if (s.size() == 2 && Byte(s, 0) >= 0xCA && Byte(s, 0) <= 0xFD) {
    constexpr std::string_view kSquare = "\xA1\xE0", kCircle = "\xA1\xDB";
    const std::string_view l2 = left.size() >= 2 ? left.substr(left.size() - 2) : left;
    const std::string_view r2 = right.substr(0, 2);
    if (l2 == kSquare || r2 == kSquare) return 0;
    auto highUnit = [](std::string_view u) { return u.size() == 2 && Byte(u, 0) >= 0xCA && Byte(u, 0) <= 0xFD; };
    // A single unit of this range passes at once when it stands alone. Beside another such unit,
    // or after the circle, it needs the last node to reach it or a numeral on its left.
    if (!highUnit(l2) && !highUnit(r2) && l2 != kCircle) return 1;
    if (lastCovers) return 1;
    return InNumeralList(l2) ? 1 : 0;
  }
  return 1;
}

int SegmentAnalyzer::CheckPlainWord(const TWordNode& node) const {
  if (node.GetCandidateCount() == 0) return 0;
  const std::string& surface = node.GetSurface();
  const std::string& text = node.SourceText();
  const auto end = static_cast<std::size_t>(node.Start()) + surface.size();
  const std::string_view right = end <= text.size() ? std::string_view(text).substr(end) : std::string_view();
  const char k = At(node.GetClassCode(0), 0);
  if (env_.inflection && !env_.inflection->CheckValidity(right, surface, k, 'X')) return 0;
  // Keeps a number from being split: in 二十日 the word 十日 is refused, since it begins with a numeral
  // and 二 stands before it.
  if (k == '1' && surface.size() == 4 && Byte(surface, 0) >= 0x80 && Byte(surface, 2) >= 0x80 &&
      InNumeralList(surface.substr(0, 2)) && node.Start() >= 2 &&
      InNumeralList(std::string_view(text).substr(static_cast<std::size_t>(node.Start()) - 2, 2))) {
    return 0;
  }
  return 1;
}

}  // namespace j2k
