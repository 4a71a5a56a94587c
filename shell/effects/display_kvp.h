#pragma once

#include <string>
#include <utility>

/// A key and a value, as lists shown in the scene editor hold them. `Guid` is empty when made from a key
/// and a value.
template <class T>
struct DisplayKVP {
  std::string Key;
  T Value{};
  std::string Guid;

  DisplayKVP() = default;
  DisplayKVP(std::string key, T value) : Key(std::move(key)), Value(std::move(value)) {}
};
