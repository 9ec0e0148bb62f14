// For the one file of each engine library that emits the exported classes' inline members: makes
// the compiler define the constructor and destructor a class declares implicitly, which exist
// only where something uses them, so that they are emitted and exported with the rest of the
// class (and with them the vtable of a class whose virtual members are all inline). Copies and
// moves are left out: a class whose members cannot be copied (a vector of unique pointers) still
// claims to be copyable until its copy is made.
#pragma once

#include <type_traits>

namespace tav {

template <class T>
void UseConstructorAndDestructor() {
  if constexpr (std::is_default_constructible_v<T> && std::is_destructible_v<T>) {
    T made;
    (void)made;
  }
}

// Uses the constructor and destructor of every class named; never called.
template <class... T>
void UseConstructorsAndDestructorsOf() {
  (UseConstructorAndDestructor<T>(), ...);
}

}  // namespace tav
