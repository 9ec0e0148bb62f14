// A library for the loader tests: one visible entry and one hidden function.
extern "C" __attribute__((visibility("default"))) int TestPlugin_Add(int a, int b) { return a + b; }

extern "C" int TestPlugin_Hidden(int a) { return -a; }
