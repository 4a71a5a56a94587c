#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_record.h"
#include "engine/log.h"

// The one reader and writer of the house's saved record lists ("TrashList", "GiftList"): one JSON object
// whose single member "list" is an array of records, each written with its members in declared order.

namespace house {

/// A float as the double whose shortest text is the float's own shortest text, so 0.1f is written
/// "0.1" rather than the double's 0.10000000149011612.
inline double ShortestDouble(float f) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
  double d = 0;
  std::from_chars(buffer, end, d);
  return d;
}

/// Writes a record's members in order, floats in their shortest form.
class ListWriter {
 public:
  explicit ListWriter(nlohmann::ordered_json& object) : object_(object) {}
  void operator()(const char* key, float& v) { object_[key] = ShortestDouble(v); }
  template <class V>
  void operator()(const char* key, V& v) {
    object_[key] = v;
  }

 private:
  nlohmann::ordered_json& object_;
};

/// {"list":[...]} of the records, members in declared order.
template <class R>
std::string WriteRecordList(const std::vector<std::shared_ptr<R>>& list) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const auto& record : list) {
    if (!record) continue;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    ListWriter writer(object);
    record->Fields(writer);
    items.push_back(std::move(object));
  }
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  root["list"] = std::move(items);
  return root.dump();
}

/// Reads {"list":[...]} leniently: members missing keep their defaults, numbers written as text and extra
/// members are accepted. Text that is not such an object reads as an empty list with one warning; a record
/// that does not read, or that `keep` refuses, is dropped with one warning each. `who` prefixes the lines.
template <class R, class Keep>
std::vector<std::shared_ptr<R>> ReadRecordList(const std::string& text, const std::string& who, Keep&& keep) {
  std::vector<std::shared_ptr<R>> out;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Warning(who + ": the saved list is not a JSON object; read as empty");
    return out;
  }
  auto it = root.find("list");
  if (it == root.end() || it->is_null()) return out;
  if (!it->is_array()) {
    engine::Log::Warning(who + ": the saved \"list\" is not an array; read as empty");
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    auto record = std::make_shared<R>();
    std::string error;
    if (!engine::json::FromJson((*it)[i], *record, &error)) {
      engine::Log::Warning(who + ": record " + std::to_string(i) + " dropped: " + error);
      continue;
    }
    std::string why;
    if (!keep(*record, why)) {
      engine::Log::Warning(who + ": record " + std::to_string(i) + " dropped: " + why);
      continue;
    }
    out.push_back(std::move(record));
  }
  return out;
}

}  // namespace house
