// The roots of the rule-definition classes: a polymorphic object base, the creation of an
// object by its class, and an owning list.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engines/common/engine_export.h"

class TAV_ENGINE_EXPORT CObject {
 public:
  virtual ~CObject() = default;
};

namespace ruledef {

// A class that creates objects of a base type, as the framework is given for the records and
// fields it makes. A null class, or one that gives null, creates nothing.
template <class Base>
using ClassOf = std::unique_ptr<Base> (*)();

template <class Derived, class Base>
std::unique_ptr<Base> Create() {
  return std::make_unique<Derived>();
}

}  // namespace ruledef

// An owning list: destroying it destroys every item.
template <class T>
class TAV_ENGINE_EXPORT CObjectContainer {
 public:
  CObjectContainer() = default;
  CObjectContainer(CObjectContainer&&) = default;
  CObjectContainer& operator=(CObjectContainer&&) = default;
  virtual ~CObjectContainer() = default;

  const std::vector<std::unique_ptr<T>>& GetArray() const { return items_; }
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  // Null for an index outside the list.
  T* GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[index].get() : nullptr;
  }
  int FindIndex(const T* item) const {
    for (int i = 0; i < GetItemCount(); ++i)
      if (items_[i].get() == item) return i;
    return -1;
  }
  int Append(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return GetItemCount() - 1;
  }
  // Removes the item and hands it to the caller; the following items move down.
  std::unique_ptr<T> TakeItem(int index) {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    std::unique_ptr<T> item = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    return item;
  }
  // Removes and destroys the item.
  void DeleteItem(int index) { TakeItem(index).reset(); }
  int DeleteAllItems() {
    items_.clear();
    return 1;
  }

 protected:
  std::vector<std::unique_ptr<T>> items_;
};
