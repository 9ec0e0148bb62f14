// A stand-in of an engine library for the editor's tests. Built once as the Japanese-to-Korean
// engine (STUB_J2K) and once as the Korean-to-Japanese one (STUB_K2J), each also without one of
// its entries (STUB_MISSING_ENTRY). It translates by putting "K:" (to Korean) or "J:" (to
// Japanese) before the text, sends its position map (and, to Korean, the source text) to the
// notify window, and fails on request through the environment:
//   TAV_STUB_FAIL_INIT    "J2K", "K2J" or both: InitializeEx returns 0
//   a text holding "NULL!" gives no translation, one holding "THROW!" makes the call throw
//   TAV_STUB_LONG         a number: the translation is that many bytes long
// Every call is counted in TAV_STUB_LOG (a file), one line per entry called.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/messages.h"

#if defined(STUB_J2K)
#define ENTRY(type, name) extern "C" __attribute__((visibility("default"))) type J2K_##name
#define TAG "J2K"
#define MARK "K:"
#else
#define ENTRY(type, name) extern "C" __attribute__((visibility("default"))) type K2J_##name
#define TAG "K2J"
#define MARK "J:"
#endif

namespace {

bool g_initialised = false;

void Log(const char* what) {
  const char* path = std::getenv("TAV_STUB_LOG");
  if (!path) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s %s\n", TAG, what);
    std::fclose(f);
  }
}

char* Copy(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

}  // namespace

ENTRY(int, Initialize)() { return 1; }
ENTRY(int, InitializeEx)(const char* folder) {
  Log("InitializeEx");
  const char* fail = std::getenv("TAV_STUB_FAIL_INIT");
  if (fail && std::strstr(fail, TAG)) return 0;
  g_initialised = folder != nullptr;
  return g_initialised ? 1 : 0;
}
ENTRY(std::uint32_t, TranslateMM)(std::uint32_t, const char*) { return 0; }
ENTRY(char*, TranslateMMNT)(std::uint32_t window, const char* text, int option, int) {
  Log("TranslateMMNT");
  if (!g_initialised || !text) return nullptr;
  if (std::strstr(text, "NULL!")) return nullptr;
  if (std::strstr(text, "THROW!")) throw std::runtime_error("stub engine fault");
  std::string result = std::string(MARK) + text;
  if (const char* n = std::getenv("TAV_STUB_LONG")) result.assign(std::strtoul(n, nullptr, 10), 'x');
  if (window != 0) {
#if defined(STUB_J2K)
    plat::SendCopyData(window, 0, 1134, text, static_cast<std::uint32_t>(std::strlen(text) + 1));
#endif
    char map[64];
    std::snprintf(map, sizeof map, "0000,%04zu^0000,%04zu#%s", std::strlen(text) % 10000,
                  result.size() % 10000, option ? "alt^" : "");
    plat::SendCopyData(window, 0, 1146, map, static_cast<std::uint32_t>(std::strlen(map) + 1));
  }
  return Copy(result);
}
ENTRY(int, StopTranslation)(std::uint32_t) { return 0; }
ENTRY(int, Terminate)() {
  Log("Terminate");
  g_initialised = false;
  return 0;
}
ENTRY(void, FreeMem)(void* p) { std::free(p); }
ENTRY(void, ReloadUserDict)() { Log("ReloadUserDict"); }
ENTRY(void, SetPriorDict)(const char* codes) { Log(codes ? codes : "(null)"); }
ENTRY(char*, GetPriorDict)() { return Copy("GN"); }
ENTRY(unsigned char, SetProperty)(int, void*, int) { return 0; }
ENTRY(unsigned char, GetProperty)(int, void*, int) { return 0; }
ENTRY(int, DeleteUserRecord)(const char*) { return 0; }
ENTRY(int, InsertUserRecord)(const void*) { return 0; }
#if !defined(STUB_MISSING_ENTRY)
ENTRY(int, ModifyUserRecord)(const void*) { return 0; }
#endif
ENTRY(const void*, GetUsrDictList)() { return static_cast<const void*>(nullptr); }
ENTRY(int, GetWordDicType)(const char* word, const char*) { return word && *word == 'u' ? 1 : -1; }
