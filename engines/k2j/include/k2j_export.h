// Visibility of the Korean-to-Japanese engine's exported classes. Everything else is hidden.
#pragma once

#ifndef K2J_EXPORT
#define K2J_EXPORT __attribute__((visibility("default")))
#endif
