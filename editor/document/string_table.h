// The editor's string table: message texts by number, kept in UTF-8 in the source.
#pragma once

#include <string_view>

namespace tav::doc {

// The application title, which captions boxes shown without an owner.
constexpr unsigned kStrAppTitle = 57344;
// Shown when a message number has no text.
constexpr unsigned kStrMissingMessage = 41199;

// The UTF-8 text of a message number; empty when the table has none.
std::string_view MessageTextUtf8(unsigned number);

}  // namespace tav::doc
