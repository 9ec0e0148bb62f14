// The tasks each thread runs as it ends, kept by its only thread-local with a destructor.
#include "engines/common/per_thread.h"

#include <vector>

namespace tav {

namespace {

thread_local bool t_tasksDone = false;  // the calling thread's tasks have all run

// The calling thread's tasks, run by its only thread-local with a destructor.
struct ThreadEndTasks {
  std::vector<void (*)()> tasks;
  ~ThreadEndTasks() {
    // A task may register another (freeing an object can reach a thread's first use of
    // another): it is run as well, before the ones registered earlier.
    while (!tasks.empty()) {
      void (*task)() = tasks.back();
      tasks.pop_back();
      task();
    }
    t_tasksDone = true;
  }
};

thread_local ThreadEndTasks t_tasks;

}  // namespace

bool AtThreadEnd(void (*task)()) {
  if (t_tasksDone) return false;
  t_tasks.tasks.push_back(task);
  return true;
}

}  // namespace tav
