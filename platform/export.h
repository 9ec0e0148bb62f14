// Visibility of the platform library's interface. Everything else in every library is hidden.
#pragma once

#define PLAT_API __attribute__((visibility("default")))
