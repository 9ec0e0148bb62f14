// The keyboard-shortcut settings: the editor's menu commands grouped by top-level menu, the
// keys assigned to them, and the assignments as "User.acl" records. A key value is 16 bits:
// the modifiers in the high byte (bit 0 Shift, bit 1 Ctrl, bit 2 Alt) and the index of the key
// in the key-name table in the low byte.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/app/user_accel.h"

namespace tav::app {

constexpr std::uint16_t kNoKey = 0xFFFF;

struct AccelCommand {
  std::string name;  // UTF-8, as the menu shows it without its mnemonic
  std::uint16_t id = 0;
  std::uint16_t key = kNoKey;
};

struct AccelGroup {
  std::string name;
  std::vector<AccelCommand> commands;
};

// The groups of the main menu: one per top-level menu, its commands in menu order.
std::vector<AccelGroup> MenuCommandGroups();

// The text of a key value ("CTRL+SHIFT+F3"); empty for a value outside the table.
std::string KeyValueText(std::uint16_t value);
// The key value of a key pressed with Ctrl and Shift as given; none when the key-name table
// does not allow that key with those modifiers.
std::optional<std::uint16_t> ChordKeyValue(std::uint16_t virtualKey, bool ctrl, bool shift);

class AccelAssignments {
 public:
  // The groups and the current records: each record's key goes to the command it sends (the
  // keys-only commands' records stay as they are).
  AccelAssignments(std::vector<AccelGroup> groups, const std::vector<AccelRecord>& current);

  const std::vector<AccelGroup>& Groups() const { return groups_; }
  // Key value -> (group, command index), in key-value order.
  const std::map<std::uint16_t, std::pair<int, int>>& Keys() const { return keys_; }
  std::uint16_t KeyOf(int group, int command) const;
  // The command a key is assigned to, if any.
  std::optional<std::pair<int, int>> CommandOf(std::uint16_t key) const;

  // Gives the command the key: the command's old key and the key's old command are let go.
  void Assign(int group, int command, std::uint16_t key);
  // The key leaves its command.
  void Remove(std::uint16_t key);

  // The records of every assignment (flags FVIRTKEY and the modifiers), then the current
  // records that no group's command or no key of the table took, kept as they were.
  std::vector<AccelRecord> Records() const;

 private:
  std::vector<AccelGroup> groups_;
  std::vector<AccelRecord> kept_;
  std::map<std::uint16_t, std::pair<int, int>> keys_;
};

}  // namespace tav::app
