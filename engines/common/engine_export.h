// Visibility of the classes both engine libraries export (the rule-definition framework and
// the dictionary core their own classes derive from). Everything else is hidden.
#pragma once

#ifndef TAV_ENGINE_EXPORT
#define TAV_ENGINE_EXPORT __attribute__((visibility("default")))
#endif
