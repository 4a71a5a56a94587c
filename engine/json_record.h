#pragma once

#include <cctype>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

/// Plain records read from and written to JSON text whose member names are the wire keys.
///
/// A record lists its fields once, in a member template that both the reader and the writer call:
///
///   struct AppConfigAd {
///     int campaign_id = 0;
///     bool enabled = false;
///     std::optional<std::string> key;          // absent until the document has it
///     template <class F> void Fields(F& f) {
///       f("campaign_id", campaign_id);
///       f("enabled", enabled);
///       f("key", key);
///     }
///   };
///
/// Reading: a key that is missing, or whose value is null, leaves the field's default; keys the record does
/// not list are ignored. Field types are bool, int, int64_t, float, double, std::string, records,
/// std::vector of any of these and std::optional of any of these (nested to any depth). Values convert as a
/// lenient JSON reader does: numbers written as text ("5", "1.5"), bools written as 0/1 or "true"/"false",
/// numbers and bools read into a text field as their JSON text. A value that does not convert (a text into
/// an int, a number out of range, an object where a list belongs) fails the whole read with a message
/// naming its path, and the record given to the reader is left as it was.
///
/// Writing: every field is written, absent optionals as null, in the order the record lists them.
struct FieldProbe {
  template <class V>
  void operator()(const char*, V&) {}
};

template <class T>
concept Record = requires(T& t, FieldProbe& probe) { t.Fields(probe); };

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

inline std::string TypeName(const nlohmann::json& j) { return j.type_name(); }

inline bool ParseInt64(const std::string& text, int64_t& out) {
  size_t used = 0;
  try {
    long long v = std::stoll(text, &used, 10);
    while (used < text.size() && std::isspace(static_cast<unsigned char>(text[used]))) ++used;
    if (used != text.size()) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

inline bool ParseDouble(const std::string& text, double& out) {
  // Invariant culture: '.' is the decimal point whatever the C locale says.
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
  } catch (...) {
    return false;
  }
}

bool ReadValue(const nlohmann::json& j, bool& out, const std::string& path, std::string& error);
bool ReadValue(const nlohmann::json& j, int& out, const std::string& path, std::string& error);
bool ReadValue(const nlohmann::json& j, int64_t& out, const std::string& path, std::string& error);
bool ReadValue(const nlohmann::json& j, double& out, const std::string& path, std::string& error);
bool ReadValue(const nlohmann::json& j, float& out, const std::string& path, std::string& error);
bool ReadValue(const nlohmann::json& j, std::string& out, const std::string& path, std::string& error);

template <Record R>
bool ReadValue(const nlohmann::json& j, R& out, const std::string& path, std::string& error);
template <class V>
bool ReadValue(const nlohmann::json& j, std::optional<V>& out, const std::string& path, std::string& error);
template <class V>
bool ReadValue(const nlohmann::json& j, std::vector<V>& out, const std::string& path, std::string& error);

class Reader {
 public:
  Reader(const nlohmann::json& object, const std::string& path, std::string& error)
      : object_(object), path_(path), error_(error) {}
  template <class V>
  void operator()(const char* key, V& field) {
    if (!ok_) return;
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return;
    if (!ReadValue(*it, field, path_.empty() ? std::string(key) : path_ + "." + key, error_)) ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  const nlohmann::json& object_;
  const std::string& path_;
  std::string& error_;
  bool ok_ = true;
};

template <Record R>
bool ReadValue(const nlohmann::json& j, R& out, const std::string& path, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object at " + (path.empty() ? std::string("the top") : path) + ", found " + TypeName(j);
    return false;
  }
  Reader reader(j, path, error);
  out.Fields(reader);
  return reader.ok();
}

template <class V>
bool ReadValue(const nlohmann::json& j, std::optional<V>& out, const std::string& path, std::string& error) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  V value{};
  if (!ReadValue(j, value, path, error)) return false;
  out = std::move(value);
  return true;
}

template <class V>
bool ReadValue(const nlohmann::json& j, std::vector<V>& out, const std::string& path, std::string& error) {
  if (!j.is_array()) {
    error = "expected a list at " + path + ", found " + TypeName(j);
    return false;
  }
  std::vector<V> items;
  items.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    V item{};
    if (!j[i].is_null() && !ReadValue(j[i], item, path + "[" + std::to_string(i) + "]", error)) return false;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

using Ordered = nlohmann::ordered_json;
inline Ordered WriteValue(bool v) { return v; }
inline Ordered WriteValue(int v) { return v; }
inline Ordered WriteValue(int64_t v) { return v; }
inline Ordered WriteValue(double v) { return v; }
inline Ordered WriteValue(float v) { return v; }
inline Ordered WriteValue(const std::string& v) { return v; }
template <Record R>
Ordered WriteValue(const R& record);
template <class V>
Ordered WriteValue(const std::optional<V>& v);
template <class V>
Ordered WriteValue(const std::vector<V>& v);

template <class V>
Ordered WriteValue(const std::optional<V>& v) {
  return v ? WriteValue(*v) : Ordered(nullptr);
}
template <class V>
Ordered WriteValue(const std::vector<V>& v) {
  Ordered out = Ordered::array();
  for (const auto& item : v) out.push_back(WriteValue(item));
  return out;
}

class Writer {
 public:
  explicit Writer(Ordered& object) : object_(object) {}
  template <class V>
  void operator()(const char* key, V& field) {
    object_[key] = WriteValue(static_cast<const V&>(field));
  }

 private:
  Ordered& object_;
};

template <Record R>
Ordered WriteValue(const R& record) {
  Ordered object = Ordered::object();
  Writer writer(object);
  // The writer only reads the fields; `Fields` is declared non-const so one list serves both directions.
  const_cast<R&>(record).Fields(writer);
  return object;
}

}  // namespace detail

/// Reads `out` from a parsed value. False (with `error` set, `out` untouched) when the value is not an
/// object or a field does not convert.
template <Record T>
bool FromJson(const nlohmann::json& value, T& out, std::string* error = nullptr) {
  std::string message;
  T record{};
  if (!detail::ReadValue(value, record, "", message)) {
    if (error) *error = message;
    return false;
  }
  out = std::move(record);
  return true;
}

/// Reads `out` from JSON text. False when the text does not parse (with the parser's message), is the JSON
/// value null (with an empty message: there is no record), or does not fit the record.
template <Record T>
bool FromText(std::string_view text, T& out, std::string* error = nullptr) {
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  if (value.is_null()) {
    if (error) error->clear();
    return false;
  }
  return FromJson(value, out, error);
}

/// The record's JSON text, fields in the order the record lists them. `indent` < 0 writes one line.
/// Text that is not valid UTF-8 cannot be written: the result is then empty and `error` says why.
template <Record T>
std::string ToText(const T& record, int indent = -1, std::string* error = nullptr) {
  detail::Ordered object = detail::WriteValue(record);
  try {
    return object.dump(indent);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return {};
  }
}

}  // namespace engine::json
