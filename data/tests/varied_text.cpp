// Varied lines for the speed measurements: list sentences and their variations.
#include "data/tests/varied_text.h"

#include <cctype>
#include <string_view>
#include <unordered_set>

#include "data/tests/sentence_lists.h"

namespace sentence_lists {

namespace {

// What a variation may put around a sentence, per language.
struct Frames {
  std::vector<std::string_view> people;     // "<person>, <sentence>"
  std::string_view personSeparator;
  std::vector<std::string_view> loanwords;  // "[<loanword>] <sentence>"
  std::vector<std::string_view> messages;   // "<prefix><sentence>", {n} for a number
};

const Frames& FramesOf(SourceLanguage language) {
  static const Frames korean = {
      {"민수 씨", "지영 씨", "김 과장님", "박 선생님", "이 대리님", "최 교수님", "한 팀장님"},
      ", ",
      {"업데이트", "네트워크", "프린터", "데이터베이스", "서버", "메모리", "키보드"},
      {"오류 {n}: ", "경고: %s - ", "{0}: ", "[%d] ", "알림 {n}: "},
  };
  static const Frames japanese = {
      {"田中さん", "佐藤さん", "鈴木部長", "山本先生", "中村さん", "小林課長", "加藤さん"},
      "、",
      {"アップデート", "ネットワーク", "プリンター", "データベース", "サーバー", "メモリー",
       "キーボード"},
      {"エラー {n}: ", "警告: %s - ", "{0}: ", "[%d] ", "通知 {n}: "},
  };
  return language == SourceLanguage::kKorean ? korean : japanese;
}

// Every run of ASCII digits replaced by another number, or empty when there is none.
std::string OtherNumbers(const std::string& sentence, unsigned round) {
  std::string out;
  bool changed = false;
  for (std::size_t i = 0; i < sentence.size();) {
    if (!std::isdigit(static_cast<unsigned char>(sentence[i]))) {
      out += sentence[i++];
      continue;
    }
    unsigned long value = 0;
    std::size_t digits = 0;
    for (; i < sentence.size() && std::isdigit(static_cast<unsigned char>(sentence[i])); ++i) {
      value = (value * 10 + static_cast<unsigned>(sentence[i] - '0')) % 100000;
      ++digits;
    }
    // As many digits as before at most, so that dates and times keep their shape.
    unsigned long limit = 1;
    for (std::size_t d = 0; d < digits && limit < 100000; ++d) limit *= 10;
    out += std::to_string((value + 7 * round + 1) % limit);
    changed = true;
  }
  return changed ? out : std::string();
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The variation of `kind` (0-3) and `round` of a sentence; empty when that kind does not fit.
std::string Variation(const Frames& frames, const std::string& sentence, unsigned kind,
                      unsigned round) {
  switch (kind) {
    case 0:
      return OtherNumbers(sentence, round);
    case 1:
      return std::string(frames.people[round % frames.people.size()]) +
             std::string(frames.personSeparator) + sentence;
    case 2:
      return "[" + std::string(frames.loanwords[round % frames.loanwords.size()]) + "] " +
             sentence;
    default:
      return Replace(std::string(frames.messages[round % frames.messages.size()]), "{n}",
                     std::to_string(1000 + 37 * round % 9000)) +
             sentence;
  }
}

}  // namespace

std::vector<std::string> VariedLines(const std::vector<std::string>& listPaths,
                                     SourceLanguage language, std::size_t count) {
  std::vector<std::string> lines;
  std::unordered_set<std::string> seen;
  for (const std::string& path : listPaths) {
    for (const Sentence& s : ReadSentences(path)) {
      if (!s.category.empty() && !s.source.empty() && seen.insert(s.source).second) {
        lines.push_back(s.source);
      }
    }
  }
  const std::size_t authored = lines.size();
  const Frames& frames = FramesOf(language);
  for (unsigned round = 1; lines.size() < count && authored != 0 && round <= 64; ++round) {
    for (std::size_t i = 0; i < authored && lines.size() < count; ++i) {
      std::string line = Variation(frames, lines[i], static_cast<unsigned>(i + round) % 4, round);
      if (!line.empty() && seen.insert(line).second) lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace sentence_lists
