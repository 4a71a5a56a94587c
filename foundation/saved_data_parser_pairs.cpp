#include "foundation/saved_data_parser_pairs.h"

#include <nlohmann/json.hpp>

namespace Pipwick {
namespace {

std::string Member(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end() || it->is_null()) return "";
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

}  // namespace

bool SavedDataParserPairs::FromJson(const std::string& text, SavedDataParserPairs& out, std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (!j.is_object()) {
    error = "the save data is not a JSON object";
    return false;
  }
  SavedDataParserPairs record;
  auto list = j.find("pairs");
  if (list != j.end() && !list->is_null()) {
    if (!list->is_array()) {
      error = "\"pairs\" is not a list";
      return false;
    }
    record.pairs.reserve(list->size());
    for (auto& entry : *list) {
      if (!entry.is_object()) {
        error = "an entry of \"pairs\" is not an object";
        return false;
      }
      record.pairs.push_back({Member(entry, "k"), Member(entry, "v")});
    }
  }
  out = std::move(record);
  return true;
}

StringDictionary SavedDataParserPairs::ToDictionary() const {
  StringDictionary d;
  for (auto& p : pairs) d.Set(p.k, p.v);
  return d;
}

}  // namespace Pipwick
