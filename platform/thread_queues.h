// Private to the platform library: how the thread layer reaches the message queues, which
// messages.cpp owns together with the register of live threads.
#pragma once

#include "platform/window_types.h"

namespace plat::detail {

ThreadId PrepareThread();
void AdoptThread(ThreadId id);
void AbandonThread(ThreadId id);
void DestroyThreadWindows();
void EndCurrentThread();
bool WaitForThreadEnd(ThreadId id, int timeoutMs);
bool IsThreadLive(ThreadId id);

}  // namespace plat::detail
