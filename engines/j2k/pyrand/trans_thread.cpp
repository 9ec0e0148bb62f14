// Translation jobs: the start handler, the token loop of both drivers, the sentence end and
// the notifications.
#include "engines/j2k/pyrand/trans_thread.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "engines/common/engine_notify.h"
#include "engines/common/literal.h"
#include "engines/common/message_pump.h"
#include "engines/common/stop_request.h"
#include "engines/j2k/analysis/ending_lookup.h"
#include "engines/j2k/analysis/japanese_chars.h"
#include "engines/j2k/analysis/symbol_conversion.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/generation/engine_constants.h"
#include "engines/j2k/pyrand/engine.h"

namespace {

constexpr const char* kMarker = "&#CS";

// A sentence that runs on without an end is translated in pieces of about this many source
// bytes, each ending at a token boundary (a run never ends inside a word): what a sentence
// holds while it is analysed grows with its length, a few hundred bytes for each of its bytes,
// and a line of megabytes would take gigabytes. Sentences up to this length come out as they
// always did.
constexpr std::int32_t kLongSentenceBytes = 16384;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k) {
    char a = text[k];
    char b = prefix[k];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view text, std::string_view other) {
  return text.size() == other.size() && StartsWithNoCase(text, other);
}

void MakeEmptyMarkup(TToken& t) {
  t.type = kTokenMarkup;
  t.text.clear();
}

enum class Handling { kIgnore, kSegment, kWordIfBracketOrPercent, kSymbol, kJapanese, kEnd, kMarkup };

Handling HandlingOf(int type) {
  switch (type) {
    case 1: case 2: case 15: case 16:
      return Handling::kSegment;
    case 4: case 5: case 8:
      return Handling::kWordIfBracketOrPercent;
    case 18: case 20: case 22:
      return Handling::kSymbol;
    case 24:
      return Handling::kJapanese;
    case 3: case 6: case 9: case 17: case 23: case 26: case 78:
      return Handling::kEnd;
    case 77:
      return Handling::kMarkup;
    default:
      return Handling::kIgnore;
  }
}

}  // namespace

CJ2K_TransThread::CJ2K_TransThread(std::unique_ptr<j2k::SentenceTranslator> translator)
    : translator_(std::move(translator)) {}

CJ2K_TransThread::~CJ2K_TransThread() = default;

void CJ2K_TransThread::Renew() {
  translator_->BeginJob();
  text_.tokens.clear();
  text_.markers.clear();
  text_.positionMapOption = 0;
  text_.window = 0;
  text_.choices.clear();
  stopped_ = 0;
  lock_ = nullptr;
  keepResult_ = 0;
  result_.clear();
  posMap_.clear();
  outputLength_ = 0;
  engine_ = nullptr;
  source_.clear();
  startTime_ = 0;
  pumpMessages_ = false;
  driver_ = kDocumentDriver;
  handle_ = 0;
}

void CJ2K_TransThread::OnTranslate(plat::WPARAM driver) {
  std::unique_lock<plat::CriticalSection> guard;
  if (lock_ != nullptr) guard = std::unique_lock<plat::CriticalSection>(*lock_);
  // Only an asynchronous job handles its worker's queue between tokens; the caller of a
  // synchronous run is not re-entered.
  pumpMessages_ = GetHandle() != 0;
  bool failed = false;
  try {
    if (driver == kSentenceDriver)
      RunSentences();
    else
      RunDocument();
  } catch (...) {
    failed = true;
  }
  if (!failed) return;
  stopped_ = 1;
  try {
    if (!keepResult_) Notify(tav::TRN_SENTENCE, "");
  } catch (...) {
  }
  guard = {};
  // A sentence job leaves the list as it would have at its end.
  if (driver == kSentenceDriver && engine_ != nullptr && GetHandle() != 0)
    engine_->KillThread(GetHandle());
}

void CJ2K_TransThread::RunSentences() {
  RunTokens(/*document=*/false);
  if (engine_ != nullptr && GetHandle() != 0) engine_->KillThread(GetHandle());
}

void CJ2K_TransThread::RunDocument() {
  RunTokens(/*document=*/true);
  Notify(tav::TRN_POSMAP, posMap_);
}

void CJ2K_TransThread::Notify(std::uint32_t code, const std::string& text) {
  tav::SendTextNote(text_.window, GetHandle(), code, text);
}

void CJ2K_TransThread::NotifyProgress(int a, int b) {
  if (text_.window == 0) return;  // nobody to tell: spare the formatting
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%d", a, b);
  Notify(tav::TRN_PROGRESS, buf);
}

bool CJ2K_TransThread::Break() { return stopped_.exchange(1) == 0; }

void CJ2K_TransThread::SendStopNotes(plat::HWND window, plat::ThreadId handle) {
  tav::SendTextNote(window, handle, tav::TRN_STOPPED, std::to_string(handle));
}

void CJ2K_TransThread::End() {
  if (keepResult_)
    Notify(tav::TRN_END, std::to_string(GetHandle()) + "@@" + result_);
  else
    Notify(tav::TRN_END, "TRN_END");
  text_.tokens.clear();
}

void CJ2K_TransThread::SplitSource(bool document) {
  text_.tokens.clear();
  Tokenize(source_, text_.tokens, j2k::GetTrimSwitch() != 0);
  MoveCutsToWordEnds();
  source_.clear();
  for (TToken& t : text_.tokens) {
    t.position = static_cast<std::int32_t>(source_.size());
    source_ += t.text;
  }
  Notify(tav::TRN_SOURCE, source_);
  if (document) Notify(tav::TRN_TOKENS, std::to_string(text_.tokens.size()));
  text_.markers.clear();
}

// The tokenizer cuts a Japanese run that holds no word boundary at its length limit, which
// can fall inside a word (プロ|グラム). The words of that piece past the last one that ends in
// it go to the front of the next piece, so that each piece is analysed as whole words.
void CJ2K_TransThread::MoveCutsToWordEnds() {
  auto& tokens = text_.tokens;
  // A stop ends the walk: what it leaves is never translated.
  for (std::size_t i = 0; i + 1 < tokens.size() && !stopped_.load(); ++i) {
    TToken& piece = tokens[i];
    TToken& next = tokens[i + 1];
    if (piece.type != kTokenJapanese || next.type != kTokenJapanese || piece.text.size() < kTokenRunLimit)
      continue;
    const std::size_t limit = piece.text.size();
    const std::string text = piece.text + next.text.substr(0, j2k::trie_record_jis::kMaxSourceField);
    const std::size_t end = translator_->PieceEnd(text_, text, limit);
    if (end == 0 || end >= limit) continue;
    next.text.insert(0, piece.text, end, std::string::npos);
    piece.text.resize(end);
  }
}

// A stop that comes before the loop starts still counts: the flag is never cleared.
void CJ2K_TransThread::RunTokens(bool document) {
  // The passes over a whole sentence read the flag too: a stop ends them at once.
  tav::StopFlagScope stopScope(stopped_);
  result_.clear();
  result_.reserve(source_.size() * (source_.size() > 1024 ? 2 : 3));
  posMap_.clear();
  outputLength_ = 0;
  afterCut_ = false;
  Notify(tav::TRN_START, "TRN_START");
  if (!translator_->BeginSentence()) return;
  SplitSource(document);
  const int n = static_cast<int>(text_.tokens.size());
  int reported = 0;
  int first = 0;
  for (int i = 0; i < n && !stopped_.load(); ++i) {
    const int percent = static_cast<int>(static_cast<long long>(i) * 100 / n);
    if (percent != reported) {
      reported = percent;
      NotifyProgress(i + 1, n - 1);
    }
    if (pumpMessages_) tav::PumpOneMessage();
    JoinRuns(i);
    const int type = text_.tokens[static_cast<std::size_t>(i)].type;
    HandleToken(i, document);
    bool ends = HandlingOf(type) == Handling::kEnd;
    if (HandlingOf(type) == Handling::kMarkup) {
      const std::string& t = text_.tokens[static_cast<std::size_t>(i)].text;
      ends = EqualsNoCase(t, "<LI>") || EqualsNoCase(t, "<BR>");
    }
    const bool cut = !ends && CutsLongSentence(first, i);
    if (ends || cut) {
      EndSentence(first, i, document, cut && !RunGoesOn(i));
      first = i + 1;
      if (!translator_->BeginSentence()) break;
    }
    if (document && text_.window != 0) Notify(tav::TRN_TOKEN_DONE, std::to_string(i));
  }
  translator_->BeginSentence();  // drops what is left of the last sentence
  stopped_ = 1;
}

void CJ2K_TransThread::JoinRuns(int i) {
  auto& tokens = text_.tokens;
  const int n = static_cast<int>(tokens.size());
  if (tokens[static_cast<std::size_t>(i)].type != kTokenJapanese || i + 2 >= n) return;
  TToken& run = tokens[static_cast<std::size_t>(i)];
  TToken& tag = tokens[static_cast<std::size_t>(i + 1)];
  TToken& after = tokens[static_cast<std::size_t>(i + 2)];
  const bool afterJoins =
      after.type == kTokenJapanese || after.type == kTokenWideBlank || after.type == kTokenBlank;
  if (afterJoins && (tag.text == "</a>" || tag.text == "</A>")) {
    text_.markers.push_back({i, static_cast<int>(run.text.size()), j2k::kMarkerAnchorEnd});
    if (after.type == kTokenJapanese) run.text += after.text;
    MakeEmptyMarkup(tag);
    MakeEmptyMarkup(after);
    return;
  }
  while (CanJoinAcrossMarkers(i + 1)) JoinAcrossMarkers(i + 1);
}

bool CJ2K_TransThread::CanJoinAcrossMarkers(int k) const {
  bool marker = false;
  for (std::size_t j = static_cast<std::size_t>(k); j < text_.tokens.size(); ++j) {
    const TToken& t = text_.tokens[j];
    if (t.type == kTokenJapanese) return marker;
    if (t.type == kTokenMarkup) {
      marker = marker || t.text == kMarker;
      continue;
    }
    if (t.type != kTokenBlank && t.type != kTokenWideBlank) return false;
  }
  return false;
}

void CJ2K_TransThread::JoinAcrossMarkers(int k) {
  if (k < 1) return;
  TToken& run = text_.tokens[static_cast<std::size_t>(k - 1)];
  for (std::size_t j = static_cast<std::size_t>(k); j < text_.tokens.size(); ++j) {
    TToken& t = text_.tokens[j];
    if (t.type == kTokenMarkup && t.text == kMarker) {
      text_.markers.push_back({k - 1, static_cast<int>(run.text.size()), j2k::kMarkerCs});
      MakeEmptyMarkup(t);
    } else if (t.type == kTokenBlank || t.type == kTokenWideBlank) {
      MakeEmptyMarkup(t);
    } else if (t.type == kTokenMarkup) {
      continue;
    } else if (t.type == kTokenJapanese) {
      run.text += t.text;
      MakeEmptyMarkup(t);
      return;
    } else {
      return;
    }
  }
}

void CJ2K_TransThread::ConvertSymbol(int i) {
  std::string& text = text_.tokens[static_cast<std::size_t>(i)].text;
  const bool minus = MinusAfterWords(i);
  if (!text.empty()) text = ConvertJapaneseSymbols(text);
  CutTrailingBlanks(text);
  if (minus) text.insert(0, " ");
}

// A minus sign between Japanese words and a number: Japanese writes it against the word before
// (気温は-3度), Korean sets the signed number apart as a word of its own (기온은 -3도).
bool CJ2K_TransThread::MinusAfterWords(int i) const {
  static const std::string kMinus[] = {"-", j2k::Sjis("－"), j2k::Sjis("―")};
  const auto& tokens = text_.tokens;
  const auto at = static_cast<std::size_t>(i);
  if (i < 1 || at >= tokens.size() || tokens[at - 1].type != kTokenJapanese) return false;
  auto digitFirst = [](const std::string& t) {
    return !t.empty() && std::isdigit(static_cast<unsigned char>(t[0])) != 0;
  };
  const std::string& text = tokens[at].text;
  if (text.size() > 1 && text[0] == '-') return digitFirst(text.substr(1));  // -3 read as one run
  if (at + 1 >= tokens.size()) return false;
  const TToken& number = tokens[at + 1];
  const bool numberRun =
      number.type == kTokenDigits || number.type == kTokenLatin || number.type == kTokenJapanese;
  return numberRun && digitFirst(number.text) &&
         std::find(std::begin(kMinus), std::end(kMinus), text) != std::end(kMinus);
}

// A run of digits with a range, ratio or time sign in it (1-3, 1/3, 10:30), or the bracket or
// sign that opens a placeholder ({0}, [1], ${HOME}), written against the particle before it (範囲は1-3です,
// 値は{0}です), or against a katakana noun (ファイル1-3): Korean sets it apart (범위는 1-3입니다,
// 값은 {0}입니다, 파일 1-3).
bool CJ2K_TransThread::NumberOrPlaceholderAfterParticle(int i) const {
  const auto& tokens = text_.tokens;
  const auto at = static_cast<std::size_t>(i);
  if (i < 1 || at >= tokens.size() || tokens[at - 1].type != kTokenJapanese) return false;
  const std::string& text = tokens[at].text;
  const std::string& before = tokens[at - 1].text;
  if (text.empty() || (std::isdigit(static_cast<unsigned char>(text[0])) == 0 && text != "{" && text != "[" && text[0] != '$'))
    return false;
  std::size_t last = 0;
  for (std::size_t c = 0; c < before.size(); c += j2k::CharLength(std::string_view(before).substr(c))) last = c;
  const int kind = last + 2 == before.size() ? JapaneseCharKind(before.c_str() + last, kKindAll) : kCharNone;
  return kind == kCharHiragana || kind == kCharKatakana;
}

bool CJ2K_TransThread::TakeAsWord(int i) const {
  const std::string& t = text_.tokens[static_cast<std::size_t>(i)].text;
  return t == "(" || t == ")";
}

void CJ2K_TransThread::HandleToken(int& i, bool document) {
  TToken& token = text_.tokens[static_cast<std::size_t>(i)];
  switch (HandlingOf(token.type)) {
    case Handling::kSegment:
      if (translator_->AnalyzeSegment(text_, i).empty()) translator_->AnalyzeWholeToken(text_, i);
      break;
    case Handling::kWordIfBracketOrPercent:
      if (TakeAsWord(i) || token.text.find('%') != std::string::npos)
        translator_->AnalyzeWholeToken(text_, i);
      else if (MinusAfterWords(i) || NumberOrPlaceholderAfterParticle(i))
        token.text.insert(0, " ");
      break;
    case Handling::kSymbol:
      ConvertSymbol(i);
      if (TakeAsWord(i) || token.text == "?" || token.text == "%")
        translator_->AnalyzeWholeToken(text_, i);
      break;
    case Handling::kEnd:
      ConvertSymbol(i);
      if (TakeAsWord(i) || token.text == "?") translator_->AnalyzeWholeToken(text_, i);
      break;
    case Handling::kJapanese:
      HandleJapaneseRun(i);
      break;
    case Handling::kMarkup:
    case Handling::kIgnore:
      break;
  }
}

// A lone hiragana between "<A" and "</A>" is one word (a link's label); a full-width blank
// after a word that takes "Wa" becomes a plain blank and is passed over.
void CJ2K_TransThread::HandleJapaneseRun(int& i) {
  auto& tokens = text_.tokens;
  const int n = static_cast<int>(tokens.size());
  const std::string& text = tokens[static_cast<std::size_t>(i)].text;
  const bool linkLabel = JapaneseCharKind(text.c_str(), kKindAll) == kCharHiragana &&
                         text.size() == 2 && i > 0 && i + 1 < n &&
                         StartsWithNoCase(tokens[static_cast<std::size_t>(i - 1)].text, "<A") &&
                         StartsWithNoCase(tokens[static_cast<std::size_t>(i + 1)].text, "</A>");
  if (linkLabel)
    translator_->AnalyzeWholeToken(text_, i);
  else
    translator_->AnalyzeSegment(text_, i);
  if (i + 1 < n && tokens[static_cast<std::size_t>(i + 1)].type == kTokenWideBlank &&
      translator_->LastWordTakesWa()) {
    tokens[static_cast<std::size_t>(i + 1)].text = " ";
    ++i;
  }
}

// Whether a sentence that begins at token first follows a sentence end with nothing between
// them (文です。次の文): Japanese writes no blank there, Korean does.
bool CJ2K_TransThread::FollowsSentenceEnd(int first) const {
  if (first < 1 || static_cast<std::size_t>(first) >= text_.tokens.size()) return false;
  const TToken& end = text_.tokens[static_cast<std::size_t>(first - 1)];
  const TToken& next = text_.tokens[static_cast<std::size_t>(first)];
  // The end token's text is already in the output's code page.
  static const std::string kStops[] = {".", "?", "!", j2k::Ks("。"), j2k::Ks("．"), j2k::Ks("？"), j2k::Ks("！")};
  bool stop = false;
  for (const std::string& s : kStops) stop = stop || end.text.ends_with(s);
  const bool endType = end.type == kTokenJapaneseStop || end.type == kTokenAsciiStop;
  const bool wordNext = next.type == kTokenJapanese || next.type == kTokenBracket ||
                        next.type == kTokenDigits || next.type == kTokenLatin;
  return stop && endType && wordNext;
}

// A run of letters or digits that the tokenizer cut for its length goes on in the next token:
// the pieces of a sentence cut there join without a blank, as the words of one sentence do.
bool CJ2K_TransThread::RunGoesOn(int i) const {
  const auto& tokens = text_.tokens;
  const auto at = static_cast<std::size_t>(i);
  if (at + 1 >= tokens.size()) return false;
  const TToken& run = tokens[at];
  const TToken& next = tokens[at + 1];
  auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return run.text.size() >= kTokenRunLimit && next.type == run.type && !run.text.empty() &&
         !next.text.empty() && alnum(run.text.back()) && alnum(next.text.front());
}

bool CJ2K_TransThread::CutsLongSentence(int first, int i) const {
  const auto& tokens = text_.tokens;
  if (static_cast<std::size_t>(i) + 1 >= tokens.size()) return false;
  return tokens[static_cast<std::size_t>(i) + 1].position - tokens[static_cast<std::size_t>(first)].position >=
         kLongSentenceBytes;
}

// A sentence that a stop cut short is left out, with its position-map records. The sentences
// of one translated text are set apart by a blank where the source has none, and so are the
// pieces of a long sentence (unless a run goes on across the cut); a sentence sent on its own
// never begins with one.
void CJ2K_TransThread::EndSentence(int first, int last, bool document, bool cut) {
  if (stopped_.load()) return;
  const bool continues = afterCut_;
  afterCut_ = cut;
  const bool kept = keepResult_ || document;
  const bool blank = kept && !result_.empty() && result_.back() != ' ' && result_.back() != '\n' &&
                     (continues || FollowsSentenceEnd(first));
  const std::size_t mapped = posMap_.size();
  const std::string output =
      translator_->FinishSentence(text_, first, last, outputLength_ + (blank ? 1 : 0), posMap_);
  if (stopped_.load()) {
    posMap_.resize(mapped);
    return;
  }
  const bool apart = blank && !output.empty() && output.front() != ' ' && output.front() != '\n';
  if (apart) {
    result_ += ' ';
    ++outputLength_;
  }
  outputLength_ += static_cast<int>(output.size());
  if (kept)
    result_ += output;
  else
    Notify(tav::TRN_SENTENCE, output);
  text_.markers.clear();
}
