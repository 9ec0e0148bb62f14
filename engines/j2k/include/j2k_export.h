// Visibility of the Japanese-to-Korean engine's exported classes. Everything else is hidden.
#pragma once

#ifndef J2K_EXPORT
#define J2K_EXPORT __attribute__((visibility("default")))
#endif
