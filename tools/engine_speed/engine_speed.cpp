// How fast both engines translate real-shaped text, as a ratio to MeCab with IPAdic analysing
// the Japanese side in the same run, and how their time grows with the length of the input.
//
//   engine_speed [--lines N] [--rounds N] [--shape-bytes N] [--no-shapes]
//
// Part 1, varied text: at least N (default 4,000) distinct lines of each source language (the
// authored sentence lists and their variations), translated one call per line right after the
// engine starts (cold), then again (warm, best of three), and as one text (best of two). MeCab
// parses the Japanese lines the same ways. This is done in rounds (default 3): in each round
// MeCab and both engines start afresh and are measured one after the other, and each engine's
// rates are compared with MeCab's of the same round; the median of the rounds' ratios is printed
// last. Bytes are counted in each engine's code page (KS X
// 1001 for Korean, Shift_JIS for Japanese); MeCab's are the Shift_JIS bytes of the text it
// parsed (it reads UTF-8, which it is given), so that the same text counts the same for MeCab
// and the Japanese-to-Korean engine. MB are 10^6 bytes; seconds are the process's processor time.
// The ratios are given per byte and per character: a Korean line and its Japanese differ in
// bytes more than in characters (a Hangul syllable is two bytes, a kana two, and Japanese
// writes more characters for the same message), so the ratio per character compares what
// both read of the same messages.
//
// Part 1b, program messages: the messages of tools/engine_speed/program_messages.tsv (long
// lines with English words, placeholders and paths), Korean to Ostrel, Japanese to MeCab and
// Pyrand, one call per line, warm (the best of three passes over the lines), in each round.
//
// Part 2, growth: each engine translates inputs of n and 4n bytes (default n = 16,000) of
// several shapes in one call, the two sizes timed in turn over several rounds and the fastest
// call at each size counting; the ratio of the times is printed (linear work gives about 4). MeCab
// is timed the same way on the Japanese shapes, as the machine's own figure for a text four times
// as long.
// The sizes reached are printed: a text is cut after a blank or line break.
//
// The engines come from TAV_BIN_DIR (default: the build's bin folder) and their data from
// TAV_DATA_DIR (default: "dat" there).
#include <mecab.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/tests/varied_text.h"
#include "engines/j2k/include/j2k_api.h"
#include "engines/k2j/include/k2j_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

// The processor time the process spends on `work`: the machines these figures are taken on
// are shared, and wall-clock time there measures the neighbours as much as the work. Every
// translation measured runs on the calling thread.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(const std::function<void()>& work) {
  const double start = CpuSeconds();
  work();
  return CpuSeconds() - start;
}

std::vector<std::string> Split(const std::string& paths) {
  std::vector<std::string> out;
  std::stringstream in(paths);
  for (std::string path; std::getline(in, path, '|');) out.push_back(path);
  return out;
}

std::size_t Bytes(const std::vector<std::string>& lines) {
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size();
  return total;
}

std::string Joined(const std::vector<std::string>& lines, const char* separator) {
  std::string text;
  for (const std::string& line : lines) text += line + separator;
  return text;
}

// One engine library through its C entries (both engines export the same shapes).
class Engine {
 public:
  Engine(const char* name, const char* prefix, const std::string& bin, const std::string& data)
      : name_(name) {
    if (!lib_.Load(bin, std::string("lib") + name + ".so")) {
      error_ = lib_.error();
      return;
    }
    int (*init)(const char*) = nullptr;
    const std::string p = prefix;
    // The two libraries' FreeMem differ in their result only.
    const bool bound = p == "K2J_" ? lib_.Bind("K2J_FreeMem", freeK2j_)
                                   : lib_.Bind("J2K_FreeMem", freeJ2k_);
    if (!bound || !lib_.Bind((p + "InitializeEx").c_str(), init) ||
        !lib_.Bind((p + "Terminate").c_str(), terminate_) || !lib_.Bind((p + "TranslateMMNT").c_str(), translate_)) {
      error_ = "an entry is missing";
      return;
    }
    if (init(data.c_str()) == 0) {
      error_ = "it did not start on " + data;
      return;
    }
    ready_ = true;
  }
  ~Engine() {
    if (ready_) terminate_();
  }
  const char* name() const { return name_; }
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  void Translate(const std::string& text) const {
    char* out = translate_(0, text.c_str(), 0, 0);
    if (out == nullptr) return;
    if (freeK2j_ != nullptr) {
      freeK2j_(out);
    } else {
      freeJ2k_(out);
    }
  }

 private:
  const char* name_;
  plat::SharedLibrary lib_;
  bool ready_ = false;
  std::string error_;
  int (*terminate_)() = nullptr;
  char* (*translate_)(std::uint32_t, const char*, int, int) = nullptr;
  K2J_FreeMem_t freeK2j_ = nullptr;
  J2K_FreeMem_t freeJ2k_ = nullptr;
};

struct Rates {
  double cold = 0, warm = 0, whole = 0;  // bytes per second
};

// The characters of a UTF-8 text (its code points).
std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}
std::size_t Characters(const std::vector<std::string>& utf8) {
  std::size_t n = 0;
  for (const std::string& line : utf8) n += Characters(line);
  return n;
}

// A text measured: its bytes in the engine's code page and its characters.
struct Size {
  std::size_t bytes = 0, characters = 0;
};

// The ratio of an engine's rate to MeCab's counted in characters, from their rates in bytes.
double PerCharacter(double rate, const Size& text, double mecabRate, const Size& mecabText) {
  const double chars = rate * static_cast<double>(text.characters) / static_cast<double>(text.bytes);
  const double mecabChars =
      mecabRate * static_cast<double>(mecabText.characters) / static_cast<double>(mecabText.bytes);
  return chars / mecabChars;
}

// The program messages (Korean, Japanese in UTF-8) of a file of tab-separated pairs.
bool ReadProgramMessages(const std::string& path, std::vector<std::string>* korean,
                         std::vector<std::string>* japanese) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::string all;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) all.append(buffer, n);
  std::fclose(f);
  std::stringstream in(all);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return false;
    korean->push_back(line.substr(0, tab));
    japanese->push_back(line.substr(tab + 1));
  }
  return !korean->empty();
}

// The best of three passes of one call per line over `lines` repeated `times` times, in bytes
// per second.
double WarmRate(const std::function<void(const std::string&)>& translate,
                const std::vector<std::string>& lines, std::size_t bytes, int times) {
  const auto passes = [&] {
    for (int k = 0; k < times; ++k)
      for (const std::string& line : lines) translate(line);
  };
  passes();
  double best = 1e100;
  for (int i = 0; i < 3; ++i) best = std::min(best, Seconds(passes));
  return static_cast<double>(bytes) * times / best;
}

Rates Measure(const std::function<void(const std::string&)>& translate,
              const std::vector<std::string>& lines, std::size_t bytes) {
  Rates rates;
  const auto perLine = [&] {
    for (const std::string& line : lines) translate(line);
  };
  rates.cold = static_cast<double>(bytes) / Seconds(perLine);
  double best = 1e100;
  for (int i = 0; i < 3; ++i) best = std::min(best, Seconds(perLine));
  rates.warm = static_cast<double>(bytes) / best;
  const std::string text = Joined(lines, "\r\n");
  best = 1e100;
  for (int i = 0; i < 2; ++i) best = std::min(best, Seconds([&] { translate(text); }));
  rates.whole = static_cast<double>(bytes) / best;
  return rates;
}

void PrintRates(const char* who, std::size_t lines, std::size_t bytes, const Rates& r,
                const Rates& mecab) {
  std::printf("%-22s %6zu lines %9zu bytes  cold %6.3f MB/s (%.2f)  warm %6.3f MB/s (%.2f)  "
              "one text %6.3f MB/s (%.2f)\n",
              who, lines, bytes, r.cold / 1e6, r.cold / mecab.cold, r.warm / 1e6,
              r.warm / mecab.warm, r.whole / 1e6, r.whole / mecab.whole);
}

// `unit` repeated to about `bytes`: cut after its last blank or line break within the size, or
// else after its last whole unit.
std::string Repeat(const std::string& unit, std::size_t bytes) {
  std::string text;
  while (!unit.empty() && text.size() < bytes) text += unit;
  if (text.size() <= bytes) return text;
  const std::size_t cut = text.find_last_of(" \n", bytes - 1);
  if (cut != std::string::npos && cut > 0) return text.substr(0, cut + 1);
  return text.substr(0, std::max(unit.size(), bytes / unit.size() * unit.size()));
}

// The sentences without their sentence marks, joined by blanks: prose with nothing to split at.
std::string WithoutMarks(const std::vector<std::string>& utf8, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count && i < utf8.size(); ++i) {
    std::string line = utf8[i];
    for (const char* mark : {"。", "．", "？", "！", ".", "?", "!"}) {
      for (std::size_t at; (at = line.find(mark)) != std::string::npos;)
        line.erase(at, std::strlen(mark));
    }
    text += line + " ";
  }
  return text;
}

// How the calls of each shape are timed. The speed of a shared machine drifts over seconds, and
// a call of a few milliseconds is often slowed by its neighbours by more than the difference a
// ratio near the bound is about: the two sizes are timed in turn, in blocks of calls, over
// several rounds, and the fastest call at each size counts (the call left alone). The first call
// of a block is not timed: it pays for what the size before it left (storage a larger text kept
// is trimmed at the end of the next smaller one, and a larger text takes memory anew).
constexpr int kTimedCallsPerBlock = 3;
constexpr int kLeastGrowthRounds = 4;
constexpr int kMostGrowthRounds = 200;
constexpr double kGrowthSeconds = 2.0;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The fastest of kTimedCallsPerBlock timed calls of `work`, after one untimed; `spent` gains
// their time.
double BestOfBlock(const std::function<void()>& work, double& spent) {
  work();
  double best = 1e100;
  for (int i = 0; i < kTimedCallsPerBlock; ++i) {
    const double t = Seconds(work);
    best = std::min(best, t);
    spent += t;
  }
  return best;
}

struct Shape {
  const char* name;
  std::string unit;  // in the engine's code page
};

// The growth table of one translator: `run` is timed on each shape at n and 4n bytes, given as
// `prepare` makes it of the text (the text itself by default).
void Growth(const std::string& title, const std::function<void(const std::string&)>& run,
            const std::vector<Shape>& shapes, std::size_t n,
            const std::function<std::string(const std::string&)>& prepare =
                [](const std::string& text) { return text; }) {
  std::printf("\n%s: one call, n = %zu bytes vs 4n\n", title.c_str(), n);
  for (const Shape& shape : shapes) {
    const std::string smallText = Repeat(shape.unit, n), largeText = Repeat(shape.unit, 4 * n);
    const std::string small = prepare(smallText), large = prepare(largeText);
    run(prepare(shape.unit.substr(0, 200)));
    const double first = Seconds([&] { run(small); });
    if (first > 30) {
      std::printf("  %-28s n: %8.3f s   4n: not run (n took over 30 s)\n", shape.name, first);
      continue;
    }
    double a = 1e100, b = 1e100, spent = 0;
    for (int round = 0; round < kMostGrowthRounds &&
                        (round < kLeastGrowthRounds || spent < kGrowthSeconds);
         ++round) {
      a = std::min(a, BestOfBlock([&] { run(small); }, spent));
      b = std::min(b, BestOfBlock([&] { run(large); }, spent));
    }
    std::printf("  %-28s %7zu: %8.3f ms  %8zu: %8.3f ms   ratio %6.2f%s\n", shape.name,
                smallText.size(), a * 1e3, largeText.size(), b * 1e3, b / a,
                b / a >= 5 ? "   <-- not linear" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 4000, shapeBytes = 16000;
  bool shapes = true;
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--lines" && i + 1 < argc) {
      count = std::strtoul(argv[++i], nullptr, 10);
    } else if (arg == "--shape-bytes" && i + 1 < argc) {
      shapeBytes = std::strtoul(argv[++i], nullptr, 10);
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--no-shapes") {
      shapes = false;
    } else {
      std::fprintf(stderr, "usage: engine_speed [--lines N] [--rounds N] [--shape-bytes N] [--no-shapes]\n");
      return 2;
    }
  }
  const char* binEnv = std::getenv("TAV_BIN_DIR");
  const std::string bin = binEnv != nullptr ? binEnv : TAV_BIN_DIR;
  const char* dataEnv = std::getenv("TAV_DATA_DIR");
  const std::string data = dataEnv != nullptr ? dataEnv : bin + "/dat";

  const auto koreanUtf8 =
      sentence_lists::VariedLines(Split(K2J_LISTS), sentence_lists::SourceLanguage::kKorean, count);
  const auto japaneseUtf8 = sentence_lists::VariedLines(
      Split(J2K_LISTS), sentence_lists::SourceLanguage::kJapanese, count);
  if (koreanUtf8.size() < count || japaneseUtf8.size() < count) {
    std::fprintf(stderr, "engine_speed: the sentence lists gave %zu Korean and %zu Japanese lines\n",
                 koreanUtf8.size(), japaneseUtf8.size());
    return 1;
  }
  std::vector<std::string> korean, japanese;
  for (const std::string& line : koreanUtf8) korean.push_back(plat::Utf8ToKs(line));
  for (const std::string& line : japaneseUtf8) japanese.push_back(plat::Utf8ToSjis(line));
  const Size koreanSize{Bytes(korean), Characters(koreanUtf8)};
  const Size japaneseSize{Bytes(japanese), Characters(japaneseUtf8)};

  // The program messages, each language in its engine's code page.
  std::vector<std::string> messagesKoreanUtf8, messagesJapaneseUtf8;
  if (!ReadProgramMessages(PROGRAM_MESSAGES, &messagesKoreanUtf8, &messagesJapaneseUtf8)) {
    std::fprintf(stderr, "engine_speed: cannot read the program messages %s\n", PROGRAM_MESSAGES);
    return 1;
  }
  std::vector<std::string> messagesKorean, messagesJapanese;
  for (const std::string& line : messagesKoreanUtf8) messagesKorean.push_back(plat::Utf8ToKs(line));
  for (const std::string& line : messagesJapaneseUtf8)
    messagesJapanese.push_back(plat::Utf8ToSjis(line));
  const Size messagesKoreanSize{Bytes(messagesKorean), Characters(messagesKoreanUtf8)};
  const Size messagesJapaneseSize{Bytes(messagesJapanese), Characters(messagesJapaneseUtf8)};
  // Each pass goes over the messages this many times, so that a pass lasts long enough to time.
  constexpr int kMessagePasses = 40;

  // Rounds: MeCab and both engines, each started afresh, measured one after the other; the
  // ratios of a round compare figures taken within a few seconds of each other, and the median
  // round's ratio is the one to read (the speed of a shared machine drifts over a run).
  Rates mecabRates, k2jRates, j2kRates;
  std::vector<double> ratios[6];  // ostrel cold, warm, whole; pyrand cold, warm, whole
  std::vector<double> charRatios[6];  // the same per character
  // Program messages, warm: ostrel per byte, per character; pyrand per byte, per character.
  std::vector<double> messageRatios[4];
  std::printf("Varied text, one call per line; in brackets the ratio to MeCab's rate in the same round\n");
  for (int round = 1; round <= rounds; ++round) {
    mecab_t* mecab = mecab_new2("-d /var/lib/mecab/dic/ipadic-utf8");
    if (mecab == nullptr) {
      std::fprintf(stderr, "engine_speed: MeCab did not start: %s\n", mecab_strerror(nullptr));
      return 1;
    }
    mecabRates = Measure(
        [mecab](const std::string& utf8) {
          const char* parsed = mecab_sparse_tostr(mecab, utf8.c_str());
          if (parsed == nullptr) std::abort();
        },
        japaneseUtf8, Bytes(japanese));
    const double mecabMessages = WarmRate(
        [mecab](const std::string& utf8) {
          if (mecab_sparse_tostr(mecab, utf8.c_str()) == nullptr) std::abort();
        },
        messagesJapaneseUtf8, messagesJapaneseSize.bytes, kMessagePasses);
    mecab_destroy(mecab);
    double k2jMessages = 0, j2kMessages = 0;
    {
      Engine k2j("ostrel", "K2J_", bin, data);
      Engine j2k("pyrand", "J2K_", bin, data);
      for (const Engine* engine : {&k2j, &j2k}) {
        if (!engine->ready()) {
          std::fprintf(stderr, "engine_speed: lib%s.so: %s\n", engine->name(),
                       engine->error().c_str());
          return 1;
        }
      }
      k2jRates = Measure([&](const std::string& s) { k2j.Translate(s); }, korean, Bytes(korean));
      j2kRates = Measure([&](const std::string& s) { j2k.Translate(s); }, japanese, Bytes(japanese));
      k2jMessages = WarmRate([&](const std::string& s) { k2j.Translate(s); }, messagesKorean,
                             messagesKoreanSize.bytes, kMessagePasses);
      j2kMessages = WarmRate([&](const std::string& s) { j2k.Translate(s); }, messagesJapanese,
                             messagesJapaneseSize.bytes, kMessagePasses);
    }
    std::printf("round %d\n", round);
    PrintRates("MeCab 0.996 + IPAdic", japanese.size(), Bytes(japanese), mecabRates, mecabRates);
    std::printf("  (MeCab reads UTF-8: %.3f MB/s warm counted in UTF-8 bytes)\n",
                mecabRates.warm * static_cast<double>(Bytes(japaneseUtf8)) /
                    static_cast<double>(Bytes(japanese)) / 1e6);
    PrintRates("ostrel (Korean, KS)", korean.size(), Bytes(korean), k2jRates, mecabRates);
    PrintRates("pyrand (Japanese, SJIS)", japanese.size(), Bytes(japanese), j2kRates, mecabRates);
    const Rates* engines[2] = {&k2jRates, &j2kRates};
    const Size* sizes[2] = {&koreanSize, &japaneseSize};
    for (int e = 0; e < 2; ++e) {
      ratios[3 * e].push_back(engines[e]->cold / mecabRates.cold);
      ratios[3 * e + 1].push_back(engines[e]->warm / mecabRates.warm);
      ratios[3 * e + 2].push_back(engines[e]->whole / mecabRates.whole);
      charRatios[3 * e].push_back(
          PerCharacter(engines[e]->cold, *sizes[e], mecabRates.cold, japaneseSize));
      charRatios[3 * e + 1].push_back(
          PerCharacter(engines[e]->warm, *sizes[e], mecabRates.warm, japaneseSize));
      charRatios[3 * e + 2].push_back(
          PerCharacter(engines[e]->whole, *sizes[e], mecabRates.whole, japaneseSize));
    }
    std::printf("  per character: ostrel cold %.2f  warm %.2f  one text %.2f; "
                "pyrand cold %.2f  warm %.2f  one text %.2f\n",
                charRatios[0].back(), charRatios[1].back(), charRatios[2].back(),
                charRatios[3].back(), charRatios[4].back(), charRatios[5].back());
    messageRatios[0].push_back(k2jMessages / mecabMessages);
    messageRatios[1].push_back(
        PerCharacter(k2jMessages, messagesKoreanSize, mecabMessages, messagesJapaneseSize));
    messageRatios[2].push_back(j2kMessages / mecabMessages);
    messageRatios[3].push_back(
        PerCharacter(j2kMessages, messagesJapaneseSize, mecabMessages, messagesJapaneseSize));
    std::printf("program messages (%zu lines, %zu/%zu characters), warm: MeCab %.3f MB/s; "
                "ostrel %.3f MB/s (per byte %.2f, per character %.2f); "
                "pyrand %.3f MB/s (per byte %.2f, per character %.2f)\n",
                messagesKorean.size(), messagesKoreanSize.characters,
                messagesJapaneseSize.characters, mecabMessages / 1e6, k2jMessages / 1e6,
                messageRatios[0].back(), messageRatios[1].back(), j2kMessages / 1e6,
                messageRatios[2].back(), messageRatios[3].back());
  }
  std::printf("median of %d rounds, ratio to MeCab (per byte; per character):\n", rounds);
  const char* names[2] = {"ostrel (Korean, KS)", "pyrand (Japanese, SJIS)"};
  for (int e = 0; e < 2; ++e) {
    std::printf("%-22s cold %.2f; %.2f  warm %.2f; %.2f  one text %.2f; %.2f\n", names[e],
                Median(ratios[3 * e]), Median(charRatios[3 * e]), Median(ratios[3 * e + 1]),
                Median(charRatios[3 * e + 1]), Median(ratios[3 * e + 2]),
                Median(charRatios[3 * e + 2]));
  }
  std::printf("program messages, warm: ostrel %.2f; %.2f  pyrand %.2f; %.2f\n",
              Median(messageRatios[0]), Median(messageRatios[1]), Median(messageRatios[2]),
              Median(messageRatios[3]));
  if (!shapes) return 0;
  Engine k2j("ostrel", "K2J_", bin, data);
  Engine j2k("pyrand", "J2K_", bin, data);
  if (!k2j.ready() || !j2k.ready()) {
    std::fprintf(stderr, "engine_speed: an engine did not start again\n");
    return 1;
  }

  std::vector<std::string> shortKorean, shortJapanese;
  for (const std::string& line : korean)
    if (line.size() <= 24) shortKorean.push_back(line);
  for (const std::string& line : japanese)
    if (line.size() <= 24) shortJapanese.push_back(line);
  const std::vector<Shape> koreanShapes = {
      {"prose without marks", plat::Utf8ToKs(WithoutMarks(koreanUtf8, 400))},
      {"one long line of words", plat::Utf8ToKs("파일 폴더 저장 설정 사용자 날씨 학교 친구 ")},
      {"one long Hangul word", plat::Utf8ToKs("데이터베이스서버프로그램")},
      {"many short lines", Joined(shortKorean, "\r\n")},
      {"Latin and digits", "abc123 Def456 x7 2026-12-15 "},
  };
  const std::vector<Shape> japaneseShapes = {
      {"prose without marks", plat::Utf8ToSjis(WithoutMarks(japaneseUtf8, 400))},
      {"one long line of words", plat::Utf8ToSjis("ファイル フォルダ 保存 設定 ユーザー 天気 学校 ")},
      {"one long katakana run", plat::Utf8ToSjis("データベースサーバープログラム")},
      {"half-width katakana", plat::Utf8ToSjis("ﾃﾞｰﾀﾍﾞｰｽｻｰﾊﾞｰ")},
      {"many short lines", Joined(shortJapanese, "\r\n")},
      {"Latin and digits", "abc123 Def456 x7 2026-12-15 "},
  };
  Growth(k2j.name(), [&](const std::string& text) { k2j.Translate(text); }, koreanShapes,
         shapeBytes);
  Growth(j2k.name(), [&](const std::string& text) { j2k.Translate(text); }, japaneseShapes,
         shapeBytes);
  // The same table for MeCab on the Japanese shapes (given as UTF-8, sizes in Shift_JIS bytes),
  // taken in the same run: a ratio above 4 that MeCab shows as well is the machine's (a text
  // four times as long no longer fits the caches it fitted), not the engines' work. MeCab groups
  // an unknown katakana run in time that grows with the square of its length (seconds a call
  // at 4n), so those two shapes are left out.
  std::vector<Shape> mecabShapes;
  for (const Shape& shape : japaneseShapes)
    if (std::strstr(shape.name, "katakana") == nullptr) mecabShapes.push_back(shape);
  mecab_t* mecab = mecab_new2("-d /var/lib/mecab/dic/ipadic-utf8");
  if (mecab == nullptr) {
    std::fprintf(stderr, "engine_speed: MeCab did not start: %s\n", mecab_strerror(nullptr));
    return 1;
  }
  Growth(
      "MeCab 0.996 + IPAdic (reference)",
      [mecab](const std::string& utf8) {
        if (mecab_sparse_tostr(mecab, utf8.c_str()) == nullptr) std::abort();
      },
      mecabShapes, shapeBytes, [](const std::string& sjis) { return plat::SjisToUtf8(sjis); });
  mecab_destroy(mecab);
  return 0;
}
