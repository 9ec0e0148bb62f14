// The editor's translation run against the engine alone, on the same 5,000 distinct Korean
// sentences: the loop (one posted command per step through the message queue and the
// toolkit's loop), the engine's notifications, the store and the redraws of the window
// against K2J_TranslateMMNT called in a plain loop. Run it on a display:
//   platform/wx/with_xvfb.sh build/bench/tavlin2_benchmark
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>

#include <filesystem>
#include <memory>

#include "editor/app/engine_binding.h"
#include "editor/app/wx/korean_corpus.h"
#include "editor/app/wx/main_frame.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/wx/gui_loop.h"

namespace tav::app::wxui {
namespace {

// Serves both as the exact corpus size that Setup demands and as the factor in the sentence rates,
// so the two cannot drift apart.
constexpr std::size_t kSentences = 5000;

// Prepares in its constructor what the benchmarks share. The order matters: the environment is set
// before the toolkit and the engines start, so that they see the temporary folders. A failed step
// leaves `ok` false, and each benchmark then skips itself with an error.
struct Setup {
  Setup() {
    ::setenv("TAVLIN_HOME", TAV_BIN_DIR, 1);
    // A writable array, not a literal pointer, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/tavbench-XXXXXX";
    root = ::mkdtemp(pattern);
    ::setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    std::filesystem::create_directories(root + "/run");
    std::filesystem::create_directories(root + "/config");
    // Replaces the folder's permissions with access for the owner alone, as a runtime directory is
    // required to have.
    std::filesystem::permissions(root + "/run", std::filesystem::perms::owner_all);
    // Static, so that the argument strings stay valid after the constructor returns.
    static char name[] = "tavlin2_benchmark";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    // Starts the toolkit without entering its main loop; the benchmarks dispatch events themselves
    // when they need to.
    ok = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    pump = std::make_unique<plat::gui::GuiMessagePump>([](int) {});
    ok = ok && BindEngines(std::string(TAV_BIN_DIR) + "/");
    sentences = KoreanSentences(TAV_SOURCE_DIR, kSentences);
    std::string text;
    // One sentence per line, so the editor's input file carries the same sentences that the engine
    // benchmarks pass one at a time.
    for (const std::string& s : sentences) text += s + "\r\n";
    file = root + "/korean.txt";
    // A corpus that comes out short counts as a failure, since the rates are computed from the
    // fixed number and not from the size of the list.
    ok = ok && sentences.size() == kSentences && plat::WriteFileAtomic(file, text);
    settings.SetProgramFolder(std::string(TAV_BIN_DIR) + "/");
  }
  std::string root, file;
  bool ok = false;
  std::unique_ptr<plat::gui::GuiMessagePump> pump;
  std::vector<std::string> sentences;
  AppSettings settings;
};

// The static local is built on the first call and shared by later ones, so the toolkit and the
// engines start once, whichever benchmark runs first.
Setup& S() {
  static Setup setup;
  return setup;
}

// The baseline: the window argument is 0, so no window receives notifications, and nothing but the
// call and the byte count is in the loop.
void BM_EngineAlone(benchmark::State& state) {
  Setup& s = S();
  if (!s.ok) return state.SkipWithError("no display, engines or sentences");
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& sentence : s.sentences) {
      auto result = K2JEngine().Translate(0, sentence, 1);
      // Keeps the compiler from dropping a translation whose result is not used.
      benchmark::DoNotOptimize(result);
      bytes += sentence.size();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  // The rate divides the total by the elapsed time: 4 iterations are 20,000 sentences, and over 2
  // seconds that gives 10,000 per second.
  state.counters["sentences/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kSentences), benchmark::Counter::kIsRate);
}

// The engine alone again, sending its notifications (the position map) to a window that
// only takes them: the part of the editor's run that the engine itself spends on them.
void BM_EngineNotifying(benchmark::State& state) {
  Setup& s = S();
  if (!s.ok) return state.SkipWithError("no display, engines or sentences");
  // Created before the timed loop and destroyed after it, so neither is measured. The procedure
  // answers WM_COPYDATA with 0 without reading the data and leaves other messages to the default
  // handling.
  const plat::HWND window = plat::CreateWindow(
      [](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        return m == plat::WM_COPYDATA ? plat::LRESULT{0} : plat::DefWindowProc(h, m, w, l);
      });
  for (auto _ : state) {
    for (const std::string& sentence : s.sentences) {
      auto result = K2JEngine().Translate(window, sentence, 1);
      benchmark::DoNotOptimize(result);
    }
  }
  plat::DestroyWindow(window);
  state.counters["sentences/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kSentences), benchmark::Counter::kIsRate);
}

void BM_EditorLoop(benchmark::State& state) {
  Setup& s = S();
  if (!s.ok) return state.SkipWithError("no display, engines or sentences");
  // On the heap, because the toolkit deletes the frame itself after Destroy().
  MainFrame* frame = new MainFrame(s.settings, doc::kModeKoreanToJapanese);
  frame->Show();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Loading is not part of the measurement. The file is opened anew in each iteration, and the
    // events this leaves behind are dispatched before the clock runs again, so they are not
    // charged to the translation.
    state.PauseTiming();
    frame->OpenFile(s.file);
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    state.ResumeTiming();
    // The command only starts the run. The steps advance while events are processed, so the loop
    // below yields until the frame reports that it has finished.
    frame->OnCommand(kCmdTranslateToEnd);
    while (frame->IsTranslating()) wxTheApp->Yield(true);
    for (const std::string& sentence : s.sentences) bytes += sentence.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["sentences/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kSentences), benchmark::Counter::kIsRate);
  frame->Editor().Store().ClearModified();
  // A top-level window is only scheduled for deletion here, hence the pending events are
  // dispatched once more before returning.
  frame->Destroy();
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
}

// Real time is used for all three, so the rates compare elapsed time, including any spent waiting
// outside this process's own computing. Each runs for at least two seconds.
BENCHMARK(BM_EngineAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EngineNotifying)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EditorLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace tav::app::wxui

// Supplies the application object that wxEntryStart creates in Setup, without defining a main
// function.
wxIMPLEMENT_APP_NO_MAIN(wxApp);
