// Round trips of a send to a window of another process (the peer tool), per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/messages.h"
#include "platform/process_launch.h"

namespace {

void CrossProcessSend(benchmark::State& state) {
  const std::string className = "TavBenchPeer" + std::to_string(::getpid());
  auto peer = plat::LaunchProcess({TAV_PEER_TOOL, "own", className, "--reply", "1",
                                   "--log", "/dev/null"});
  plat::HWND hwnd = 0;
  for (int i = 0; i < 1000 && (hwnd = plat::FindWindow(className)) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!peer || hwnd == 0) {
    state.SkipWithError("the peer did not start");
    return;
  }
  const std::string text = "1234^" + std::string(state.range(0), 'x');
  for (auto _ : state) {
    plat::LRESULT result =
        state.range(0) == 0
            ? plat::SendMessage(hwnd, plat::WM_USER, 1, 2)
            : plat::SendCopyData(hwnd, 0, 889, text.c_str(),
                                 static_cast<std::uint32_t>(text.size() + 1));
    if (result != 1) {
      state.SkipWithError("the peer did not answer");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  plat::PostMessage(hwnd, plat::WM_CLOSE, 0, 0);
  peer->Wait(10000);
}
// 0: a plain message; otherwise WM_COPYDATA with that many bytes of text.
BENCHMARK(CrossProcessSend)->Arg(0)->Arg(4096)->UseRealTime();

}  // namespace
