// The Korean output of a sentence and its position map.
#include "engines/j2k/generation/output_assembly.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engines/common/literal.h"
#include "engines/common/stop_request.h"
#include "engines/j2k/generation/korean_surface.h"
#include "engines/j2k/generation/number_words.h"
#include "engines/j2k/generation/output_words.h"
#include "engines/j2k/generation/particle_choice.h"
#include "engines/j2k/generation/pronoun_forms.h"
#include "engines/j2k/generation/word_spacing.h"

namespace j2k {
namespace {

constexpr std::string_view kJapaneseComma = "\x81\x41";  // 、
constexpr std::string_view kCsMarker = "&#CS";
constexpr std::string_view kAnchorEnd = "</a>";

// 新しい before a noun is the adnominal 새 (새 컴퓨터, 새 버전), not 새로운.
[[gnu::always_inline]] inline bool NewBeforeNoun(const TWordNode& adjective, const std::string& korean) {
  static const std::string kNew = Sjis("新し"), kNewer = Ks("새로운");
  if (!SameText(adjective.GetSurface(), kNew) || !SameText(korean, kNewer)) return false;
  const TWordNode* noun = adjective.Next();
  return noun && noun->GetSelected() >= 0 && noun->GetClassCode(noun->GetSelected()).compare(0, 2, "11") == 0;
}

// Every particle rule that AssembleOutput runs under this test asks first for one surface of
// hiragana, of at most four characters (で, に, が, から, のほうが ...): a word of any other
// surface passes them all by. A rule for a surface of another kind goes outside that test.
bool MayBeRuledParticle(const TWordNode& word) {
  const std::string& surface = word.GetSurface();
  return surface.size() >= 2 && surface.size() <= 8 && static_cast<unsigned char>(surface[0]) == 0x82;
}

// The first character of the class code of a word's selected reading; none without one.
[[gnu::always_inline]] inline char ClassDigitOf(const TWordNode& w) {
  if (w.GetSelected() < 0) return '\0';
  const std::string& c = w.GetClassCode(w.GetSelected());
  return c.empty() ? '\0' : c[0];
}

// ResolveBracketParticles rewrites only a text of four bytes or more with "(" in it ("(이)가"):
// most words' Korean is told apart here by a scan of its few bytes.
[[gnu::always_inline]] inline bool MayHoldBracketNotation(const std::string& korean) {
  if (korean.size() < 4) return false;
  for (const char c : korean)
    if (c == '(') return true;
  return false;
}

// The sentence's last word, the period taken as a word passed over; null without words.
TWordNode* LastWord(const std::vector<Phrase>& phrases) {
  if (phrases.empty() || phrases.back().empty()) return nullptr;
  TWordNode* last = phrases.back().back();
  if (last->GetSurface() == "." && last->Prev()) last = last->Prev();
  return last;
}

// Whether a word's Japanese ends in the question particle か (ですか, ますか, のか ...).
bool EndsInQuestionParticle(const TWordNode& w) {
  static const std::string kKa = Sjis("か");
  const std::string& text = w.SourceText();
  const std::size_t end = std::min(static_cast<std::size_t>(std::max(w.End(), 0)), text.size());
  std::size_t at = std::min(static_cast<std::size_t>(std::max(w.Start(), 0)), end), last = end;
  while (at < end) {  // whole characters, so that a trail byte is never taken for a lead
    last = at;
    const auto b = static_cast<unsigned char>(text[at]);
    at += (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;  // a Shift_JIS lead byte
  }
  return last + kKa.size() == end && text.compare(last, kKa.size(), kKa) == 0;
}

// A sentence that asks (its last word ends in か) ends with "?" in Korean, not with the period
// the Japanese 。 became.
void MarkQuestion(SentenceOutput& job) {
  const TWordNode* last = LastWord(*job.phrases);
  if (!last || last->TokenIndex() < 0 || !EndsInQuestionParticle(*last)) return;
  const std::size_t next = static_cast<std::size_t>(last->TokenIndex()) + 1;
  auto& tokens = *job.tokens;
  if (next < tokens.size() && tokens[next].text == ".") tokens[next].text = "?";
}

// A verb alone in its dictionary form, with no mark after it, is the label of a command (開く
// 열기, 閉じる 닫기): Korean names the command with the nominal in 기, not with 연다.
void NameCommand(const std::vector<TWordNode*>& words, const std::vector<TToken>& tokens) {
  static const std::string kPlain = "4" + Ks("다"), kNominal = "1" + Ks("기");
  if (words.size() != 1) return;
  TWordNode& verb = *words.front();
  if (verb.GetSelected() < 0 || verb.GetClassCode(verb.GetSelected())[0] != '4' || verb.TokenIndex() < 0) return;
  for (std::size_t t = static_cast<std::size_t>(verb.TokenIndex()) + 1; t < tokens.size(); ++t) {
    const int type = tokens[t].type;
    if (type == kTokenLineBreak || type == kTokenEnd) break;
    if (type != kTokenBlank) return;
  }
  const int ending = verb.GetEndingSelected();
  if (ending >= 0 && verb.GetEndingKorean(ending) == kPlain) verb.SetEndingKorean(ending, kNominal);
}

// The soft lead-in -ㄴ데요 (行きたいんですが 가고 싶은데요) ends a sentence; before a comma and
// the clause it leads into it is the connective -ㄴ데 (行きたいんですが、時間がありません 가고
// 싶은데 시간이 없습니다).
// Asked of every word: the last byte of 요 turns nearly all of them away before a full test.
[[gnu::always_inline]] inline void LeadInBeforeAClause(const TWordNode& p, std::string& korean) {
  static const std::string kDeyo = Ks("데요"), kYo = Ks("요"), kComma = Sjis("、");
  if (korean.size() < kDeyo.size() || korean.back() != kDeyo.back()) return;
  const TWordNode* comma = p.Next();
  if (korean.ends_with(kDeyo) && comma != nullptr && comma->GetSurface() == kComma &&
      comma->Next() != nullptr)
    korean.resize(korean.size() - kYo.size());
}

}  // namespace

void AssembleOutput(SentenceOutput& job) {
  auto& tokens = *job.tokens;
  const auto& phrases = *job.phrases;
  std::vector<TWordNode*> ownWords;
  std::vector<TWordNode*>& words = job.words ? *job.words : ownWords;
  words.clear();
  for (const Phrase& phrase : phrases) words.insert(words.end(), phrase.begin(), phrase.end());
  const std::vector<const TWordNode*> takenIn = ShapePronouns(words, LastWord(phrases));
  // Most sentences have no pronoun that took in its particle.
  const auto isTakenIn = [&](const TWordNode* w) {
    return !takenIn.empty() && std::find(takenIn.begin(), takenIn.end(), w) != takenIn.end();
  };
  // Whether the sentence speaks of a temperature or an angle matters only to a 度 and to the
  // number before it: a sentence without one is not asked.
  // A word's right neighbour is mostly the next word of the list, asked in its own turn.
  // 度 is one character: a surface of any other length is told apart without a comparison.
  const std::string& kDo = "度"_sj;
  const auto isDo = [&kDo](const TWordNode* w) {
    if (w == nullptr) return false;
    const std::string& surface = w->GetSurface();
    return surface.size() == kDo.size() && surface[0] == kDo[0] && surface[1] == kDo[1];
  };
  bool hasDo = false;
  for (std::size_t i = 0; i < words.size() && !hasDo; ++i) {
    const TWordNode* next = words[i]->Next();
    hasDo = isDo(words[i]) || (next != (i + 1 < words.size() ? words[i + 1] : nullptr) && isDo(next));
  }
  const bool degrees = hasDo && SpeaksOfDegrees(words);
  NameCommand(words, tokens);
  // The Korean of the word at hand and the rest of its token in Korean script, kept from one
  // word to the next with their storage.
  std::string l, scriptAfter;
  for (auto phrase = phrases.rbegin(); phrase != phrases.rend() && !tav::StopRequested(); ++phrase) {
    for (auto it = phrase->rbegin(); it != phrase->rend(); ++it) {
      TWordNode& p = **it;
      const bool lastOfPhrase = it == phrase->rbegin();
      if (isTakenIn(&p)) continue;  // its span is the pronoun's before it
      if (p.TokenIndex() < 0 || static_cast<std::size_t>(p.TokenIndex()) >= tokens.size()) continue;
      std::string& tokenText = tokens[static_cast<std::size_t>(p.TokenIndex())].text;
      const std::size_t offset = std::min(static_cast<std::size_t>(std::max(p.Start(), 0)), tokenText.size());
      const std::size_t end = std::min(offset + static_cast<std::size_t>(std::max(p.GetLength(), 0)), tokenText.size());
      // The rest of the token after the word, read in place; a Japanese comma after the word
      // takes the rest into Korean script, which is then written back with the word.
      std::string_view after = std::string_view(tokenText).substr(end);
      const bool commaMark = after.substr(0, kJapaneseComma.size()) == kJapaneseComma;
      if (commaMark && job.script) {
        scriptAfter.assign(after);
        ToKoreanScript(scriptAfter, job.scriptOptions, *job.script);
        after = scriptAfter;
      }
      if (p.Prev() != nullptr && SaysOrThinks(p)) QuoteClause(*p.Prev());  // said before its clause is made
      const char* made = MakeKorean(p);
      // Taken by an append onto the emptied text: the string's general assign costs twice as
      // much for a text of a few bytes.
      l.clear();
      if (made == p.KoreanOutput()) l.append(p.KoreanOutputText());  // the usual case: its length known
      else if (made) l.append(made);
      LeadInBeforeAClause(p, l);
      using enum RuledParticle;
      const RuledParticle particle = MayBeRuledParticle(p) ? RuledParticleOf(p) : kNone;
      const bool joinsBecome = particle == kNi && JoinsNounToBecome(p, l);
      if (NewBeforeNoun(p, l)) l = "새"_ks;
      if (particle != kNone) {
        if (particle == kDe && MeansParticle(p, l)) l = "(으)로"_ks;
        if (particle == kDe && HereParticle(p, l)) l = "서"_ks;
        if (particle == kHe && ArrivalParticle(p, l)) l = "에"_ks;
        if (const MovePurpose purpose = particle == kNi ? PurposeOfAMove(p, l) : MovePurpose::kNone;
            purpose != MovePurpose::kNone)
          l = purpose == MovePurpose::kDoing ? "하러"_ks : "(을)를"_ks;
        if ((particle == kGa && MarksObject(p, l)) || (particle == kNi && MarksWhomOneMeets(p, l)) ||
            (particle == kNo && ObjectOfASaying(p, l)))
          l = "(을)를"_ks;
        if ((particle == kWo && ObjectOfAPassive(p, l)) || (particle == kNi && GiverOfAFavour(p, l)))
          l = "(이)가"_ks;
        if (particle == kNi && AgentOfWhatOneWasMadeToDo(p)) l = "(이)가 시켜서"_ks;
        if (particle == kTo && QuotesWhatCameBefore(p, l)) l = "(이)라고"_ks;
        if (particle == kTo && QuotesAClause(p, l)) {
          static const std::string kDa = Sjis("だ");
          TWordNode* copula = p.Prev();
          if (copula->GetSurface() == kDa) {
            WriteOutput(*copula, "(이)라"_ks);
            l = "고"_ks;
          } else {
            l = "고"_ks;
          }
        }
        if (particle == kKara && FromAPerson(p, l)) l = "에게서"_ks;
        if (particle == kKara && FromATime(p, l)) l = "부터"_ks;
      }
      if (degrees && IsDegree(p, l, degrees)) l = "도"_ks;
      // Only a noun of time takes 에: the word's class turns every other word away here.
      if (ClassDigitOf(p) == '1' && TakesTimeParticle(p, l)) l += "에"_ks;
      if (particle == kNi && !ChosenAsParticle(p, l)) WayOrRideParticle(p, l);
      if (particle == kNoHouGa) KeepsTheMoreOfAComparison(p, l);
      if (particle == kHodo && ComparesWith(p, l)) l = "만큼"_ks;
      if (MayHoldBracketNotation(l)) ResolveBracketParticles(l, p);
      // A native count, a day in words and thousands set apart are each made of a number
      // written in digits: a word that begins otherwise is none of them.
      const bool digits = !l.empty() && l[0] >= '0' && l[0] <= '9';
      const bool nativeCount = digits && WriteNativeCount(p, l, degrees);
      const bool dayInWords = digits && WriteDayInWords(p, l);  // written with its 일 (이십오일)
      if (digits) GroupThousands(p, l);
      p.SetOutputLength(static_cast<int>(l.size()));
      // The text made is written back when a rule changed it (or it holds a marker to conjugate).
      if (p.KoreanOutput()[0] != '\0' && (l != p.KoreanOutputText() || l.find('@') != std::string::npos)) WriteOutput(p, l);
      const bool droppedNo = particle == kNo && DropsNo(p);
      if ((l == "," && DropsComma(p)) || droppedNo || joinsBecome) {
        // Left out: nothing of the word in the translation, only the blank it stood for. The
        // particle の is translated into that blank, and the position map says so. The に
        // before 되다 leaves no blank either.
        WriteOutput(p, "");
        l = p.Next() && !joinsBecome ? " " : "";
        p.SetOutputLength(droppedNo ? static_cast<int>(l.size()) : 0);
      } else {
        if (nativeCount) l += ' ';  // 세 권
        else if (!dayInWords) DecideBlank(tokens, p, lastOfPhrase, commaMark, after, l);
        // A pronoun that took in the particle after it (제 책) is set apart from the next word.
        const TWordNode* next = p.Next();
        if (next && isTakenIn(next) && next->Next() && !l.empty() && l.back() != ' ')
          l += ' ';
      }
      if (job.markers) {
        for (MarkerRecord& m : *job.markers) {
          if (m.kind == kMarkerUsed || m.token != p.TokenIndex()) continue;
          const std::string_view marker = m.kind == kMarkerCs ? kCsMarker : kAnchorEnd;
          const TWordNode* left = p.Prev();
          if (m.offset == p.Start() || (m.offset < p.Start() && left && left->Start() < m.offset)) {
            l.insert(0, marker);
          } else if (m.offset > p.Start()) {
            l += marker;
          }
          m.kind = kMarkerUsed;
        }
      }
      if (commaMark && job.script) {
        tokenText.resize(offset);
        tokenText += l;
        tokenText += scriptAfter;
      } else if (end == tokenText.size()) {
        // The token's last word (handled first): its span is the end of the text, which is cut
        // and grown, more cheaply than by the general replacement.
        tokenText.resize(offset);
        tokenText.append(l);
      } else if (l.size() <= end - offset) {
        // A word's Korean is seldom longer than its Japanese: it is written over the span and
        // the rest of the span is cut, which costs less than the general replacement.
        l.copy(tokenText.data() + offset, l.size());
        tokenText.erase(offset + l.size(), end - offset - l.size());
      } else {
        tokenText.replace(offset, end - offset, l);
      }
    }
  }
  MarkQuestion(job);
}

namespace {

// Cuts the blanks that end a text as CutTrailingBlanks does (the blanks that begin characters
// after its last other character), for a text that only grows at its end between cuts: the
// walk over its characters goes on from where the last cut left it.
class TrailingBlankCutter {
 public:
  explicit TrailingBlankCutter(std::string& text) : text_(text) {}

  void Cut() {
    if (at_ > text_.size()) at_ = 0, blanks_ = std::string::npos;
    while (at_ < text_.size()) {
      const auto b = static_cast<unsigned char>(text_[at_]);
      if (b == ' ') {
        if (blanks_ == std::string::npos) blanks_ = at_;
        ++at_;
      } else if (b >= 0x80 && at_ + 1 == text_.size()) {
        return;  // a lead byte that ends the text: a character, whose pair may follow later
      } else {
        blanks_ = std::string::npos;
        at_ += b >= 0x80 ? 2 : 1;
      }
    }
    if (blanks_ == std::string::npos) return;
    text_.resize(blanks_);
    at_ = blanks_;
    blanks_ = std::string::npos;
  }

 private:
  std::string& text_;
  std::size_t at_ = 0;                        // a character boundary walked to
  std::size_t blanks_ = std::string::npos;    // where the blanks that end the walked part begin
};

}  // namespace

void AppendPositionMap(SentenceOutput& job, std::string& sentenceText, int firstToken, int lastToken,
                       int tokenCount, int targetBase) {
  TrailingBlankCutter trailingBlanks(sentenceText);
  auto& tokens = *job.tokens;
  const int last = std::min(lastToken, std::min(tokenCount, static_cast<int>(tokens.size())) - 1);
  const int base = targetBase;
  // The text is the tokens' texts with few blanks more or less: room for them all at once
  // spares the copies of a text grown piece by piece (many of them in a long sentence).
  std::size_t length = sentenceText.size();
  for (int i = std::max(firstToken, 0); i <= last; ++i) length += tokens[static_cast<std::size_t>(i)].text.size();
  sentenceText.reserve(length + 8);
  // The phrases that begin in a token of the sentence, by their token and in their order: each
  // token's records are made from its own, without a walk over every phrase of the sentence.
  std::vector<const Phrase*> byToken;
  if (job.notify && job.phrases && job.positionMap) {
    for (const Phrase& phrase : *job.phrases) {
      if (phrase.empty()) continue;
      const int token = phrase.front()->TokenIndex();
      if (token >= firstToken && token <= last) byToken.push_back(&phrase);
    }
    std::stable_sort(byToken.begin(), byToken.end(), [](const Phrase* a, const Phrase* b) {
      return a->front()->TokenIndex() < b->front()->TokenIndex();
    });
  }
  std::size_t tokenPhrases = 0;  // the first of byToken not before the token at hand
  for (int i = firstToken; i <= last && !tav::StopRequested(); ++i) {
    const TToken& token = tokens[static_cast<std::size_t>(i)];
    const bool wordToken = token.type == kTokenDigits || token.type == kTokenLatin ||
                           token.type == kTokenSymbol || token.type == kTokenJapanese;
    if (wordToken) {
      if (job.notify && job.phrases && job.positionMap) {
        const int tokenBase = base + static_cast<int>(sentenceText.size());
        std::size_t u = 0;
        while (tokenPhrases < byToken.size() && byToken[tokenPhrases]->front()->TokenIndex() < i) ++tokenPhrases;
        for (std::size_t k = tokenPhrases; k < byToken.size() && byToken[k]->front()->TokenIndex() == i; ++k) {
          const Phrase& phrase = *byToken[k];
          for (TWordNode* w : phrase) {
            if (w->TokenIndex() != i) continue;
            const int outLength = w->OutputLength();
            bool recorded = false;
            if (w->GetLength() > 0 && outLength > 0 && w->GetCandidateCount() > 0) {
              const std::size_t at = token.text.find(w->KoreanOutput(), u);
              if (at != std::string::npos) u = at;
              char record[64];
              std::snprintf(record, sizeof record, "%04d,%04d^%04d,%04d#", token.position + w->Start(),
                            w->GetLength(), tokenBase + static_cast<int>(u), outLength);
              *job.positionMap += record;
              recorded = true;
            }
            u += static_cast<std::size_t>(outLength);
            if (job.alternatives && recorded) {
              const std::string kept = w->KoreanOutput();
              const int selected = w->GetSelected();
              const int ending = w->GetEndingSelected();
              auto alternative = [&] {
                w->ClearKoreanOutput();
                const char* made = MakeKorean(*w);
                if (made && *made) *job.positionMap += std::string(made) + "^";
              };
              for (int j = 0; j < w->GetCandidateCount(); ++j) {
                if (j == selected) continue;
                w->SetSelected(j);
                alternative();
              }
              w->SetSelected(selected);
              if (ending >= 0) {
                const std::string endingClass = w->GetEndingClassCode(ending);
                for (int k = 0; k < w->GetEndingCandidateCount(); ++k) {
                  if (k == ending || w->GetEndingClassCode(k) != endingClass) continue;
                  w->SetEndingSelected(k);
                  alternative();
                }
                w->SetEndingSelected(ending);
              }
              WriteOutput(*w, kept);
            }
          }
        }
      }
    } else if (!sentenceText.empty() && i > firstToken &&
               tokens[static_cast<std::size_t>(i - 1)].type != kTokenBlank) {
      trailingBlanks.Cut();
    }
    if (sentenceText.size() >= kCsMarker.size() && sentenceText.back() == kCsMarker.back() &&
        sentenceText.compare(sentenceText.size() - kCsMarker.size(), kCsMarker.size(), kCsMarker) == 0) {
      sentenceText += ' ';
    }
    sentenceText += token.text;
  }
}

}  // namespace j2k
