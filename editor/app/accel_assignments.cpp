// The keyboard-shortcut settings: commands by menu, their keys, and the "User.acl" records.
#include "editor/app/accel_assignments.h"

#include <functional>

#include "editor/app/menu_table.h"

namespace tav::app {
namespace {

// The result uses the bit layout of a key value's high byte, so Ctrl+Shift gives 3. Flags other
// than these three, FVIRTKEY among them, drop out. With Alt the result is at least 4, which the
// constructor takes as outside the table.
std::uint16_t Modifiers(std::uint8_t flags) {
  return static_cast<std::uint16_t>(((flags & FSHIFT) ? 1 : 0) | ((flags & FCONTROL) ? 2 : 0) |
                                    ((flags & FALT) ? 4 : 0));
}

// A menu text without its key text and mnemonic marks: "印刷(&P)...\tCtrl+P" -> "印刷(P)...".
std::string PlainText(std::string text) {
  // Without a tab, find gives npos; the min turns that into the text's length, so erase removes
  // nothing instead of throwing.
  text.erase(std::min(text.size(), text.find('\t')));
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A mark is dropped only when another character than '&' follows it. In "A&&B" the first '&'
    // is kept and the second dropped, which leaves "A&B".
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

std::vector<AccelGroup> MenuCommandGroups() {
  std::vector<AccelGroup> groups;
  for (const MenuNode& top : MainMenu()) {
    AccelGroup group{PlainText(top.text), {}};
    // A std::function, because the lambda has to call itself by name for nested popups.
    std::function<void(const std::vector<MenuNode>&)> walk = [&](const std::vector<MenuNode>& nodes) {
      for (const MenuNode& n : nodes) {
        // A popup adds no entry of its own: its commands join the top-level menu's group at the
        // place where the popup stands. Nodes with command 0 are left out.
        if (n.kind == MenuNode::kPopup) walk(n.children);
        else if (n.command != 0)
          group.commands.push_back({PlainText(n.text), static_cast<std::uint16_t>(n.command), kNoKey});
      }
    };
    walk(top.children);
    groups.push_back(std::move(group));
  }
  return groups;
}

std::string KeyValueText(std::uint16_t value) {
  const auto& names = AccelKeyNames();
  const unsigned index = value & 0xFF, modifiers = value >> 8;
  // kNoKey also ends here, since its high byte is 255, so a command without a key gets an empty
  // text.
  if (index >= names.size() || modifiers > 3) return {};
  return AccelModifierPrefix(static_cast<int>(modifiers)) + names[index].name;
}

std::optional<std::uint16_t> ChordKeyValue(std::uint16_t virtualKey, bool ctrl, bool shift) {
  // One number serves twice: as the column of the key's allowed table and as the high byte of the
  // value. Ctrl alone is 2, so the key at index 5 becomes 0x0205.
  const int combination = (ctrl ? 2 : 0) + (shift ? 1 : 0);
  const auto& names = AccelKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].key != virtualKey) continue;
    // The first entry of the key decides.
    if (!names[i].allowed[combination]) return std::nullopt;
    return static_cast<std::uint16_t>(combination << 8 | i);
  }
  return std::nullopt;
}

AccelAssignments::AccelAssignments(std::vector<AccelGroup> groups, const std::vector<AccelRecord>& current)
    : groups_(std::move(groups)) {
  const auto& names = AccelKeyNames();
  for (const AccelRecord& r : current) {
    const std::uint16_t modifiers = Modifiers(r.flags);
    // Unlike ChordKeyValue, this search goes on past an entry whose key matches but whose
    // modifiers are not allowed.
    std::size_t index = 0;
    // The table names no Alt key.
    while (modifiers <= 3 && index < names.size() &&
           !(names[index].allowed[modifiers] && names[index].key == r.key))
      ++index;
    bool found = false;
    if (modifiers <= 3 && index < names.size()) {
      const auto value = static_cast<std::uint16_t>(modifiers << 8 | index);
      for (std::size_t g = 0; g < groups_.size() && !found; ++g)
        for (std::size_t c = 0; c < groups_[g].commands.size() && !found; ++c) {
          // The first command with the record's id, in group order, takes the key.
          if (groups_[g].commands[c].id != r.command) continue;
          // A command with two keys keeps both; it shows the last.
          groups_[g].commands[c].key = value;
          keys_[value] = {static_cast<int>(g), static_cast<int>(c)};
          found = true;
        }
    }
    // Records without a table key or a command here are held back untouched, so that Records can
    // write them out again.
    if (!found) kept_.push_back(r);
  }
}

std::uint16_t AccelAssignments::KeyOf(int group, int command) const {
  return groups_.at(static_cast<std::size_t>(group)).commands.at(static_cast<std::size_t>(command)).key;
}

std::optional<std::pair<int, int>> AccelAssignments::CommandOf(std::uint16_t key) const {
  const auto it = keys_.find(key);
  if (it == keys_.end()) return std::nullopt;
  return it->second;
}

void AccelAssignments::Assign(int group, int command, std::uint16_t key) {
  // The indexes are checked before anything changes: a wrong one throws while keys_ is still as it
  // was. The reference stays valid below, as Remove resizes neither vector.
  AccelCommand& target = groups_.at(static_cast<std::size_t>(group)).commands.at(static_cast<std::size_t>(command));
  Remove(key);  // the key leaves any other command
  // Only the key shown is let go here; a command that holds two keys keeps the other one in keys_.
  if (target.key != kNoKey) Remove(target.key);
  target.key = key;
  keys_[key] = {group, command};
}

void AccelAssignments::Remove(std::uint16_t key) {
  const auto it = keys_.find(key);
  if (it == keys_.end()) return;
  // Copied first, because erasing the entry invalidates the iterator.
  const auto where = it->second;
  keys_.erase(it);
  // The command shows another key it still has, or none.
  std::uint16_t left = kNoKey;
  // The map runs in ascending order, so the highest remaining key value is the one shown.
  for (const auto& [other, at] : keys_)
    if (at == where) left = other;
  groups_[static_cast<std::size_t>(where.first)].commands[static_cast<std::size_t>(where.second)].key = left;
}

std::vector<AccelRecord> AccelAssignments::Records() const {
  const auto& names = AccelKeyNames();
  std::vector<AccelRecord> records;
  for (const auto& [key, where] : keys_) {
    const unsigned index = key & 0xFF, modifiers = key >> 8;
    // An index past the table or an entry with key 0 yields no record.
    if (index >= names.size() || names[index].key == 0) continue;
    std::uint8_t flags = FVIRTKEY;
    if (modifiers & 4) flags |= FALT;
    if (modifiers & 2) flags |= FCONTROL;
    if (modifiers & 1) flags |= FSHIFT;
    const AccelCommand& c = groups_[static_cast<std::size_t>(where.first)].commands[static_cast<std::size_t>(where.second)];
    records.push_back({flags, names[index].key, c.id});
  }
  records.insert(records.end(), kept_.begin(), kept_.end());
  return records;
}

}  // namespace tav::app
