// The save file as the store reads it: any bytes as the main file, then a start-up on them. The reader's
// one-pass scan must agree with a plain tree reading of the same text, and the check the write task makes
// must say yes exactly when the reader reads.
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "foundation/saved_data.h"
#include "foundation/saved_data_parser_pairs.h"
#include "fuzz/fuzz_process.h"

namespace {

using Pipwick::SavedDataParserPairs;

std::string Member(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end() || it->is_null()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// The record as a JSON tree gives it; false when the tree reading refuses the text.
bool TreeReading(const std::string& text, std::vector<Pipwick::SavedDataParserPair>& pairs) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  auto list = j.find("pairs");
  if (list == j.end() || list->is_null()) return true;
  if (!list->is_array()) return false;
  for (auto& entry : *list) {
    if (!entry.is_object()) return false;
    pairs.push_back({Member(entry, "k"), Member(entry, "v")});
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = pawlings_fuzz::Text(data, size);

  SavedDataParserPairs record;
  std::string error, validateError;
  bool read = SavedDataParserPairs::FromJson(text, record, error);
  bool valid = SavedDataParserPairs::Validate(text, validateError);
  std::vector<Pipwick::SavedDataParserPair> expected;
  bool tree = TreeReading(text, expected);
  if (read != tree) pawlings_fuzz::Fail("the reader and the tree reading disagree on whether the text reads");
  if (valid != read) pawlings_fuzz::Fail("the write task's check and the reader disagree");
  if (!read && error != validateError) pawlings_fuzz::Fail("the check and the reader give different messages");
  if (read) {
    if (record.pairs.size() != expected.size()) pawlings_fuzz::Fail("the reader found another number of pairs");
    for (size_t i = 0; i < expected.size(); ++i)
      if (record.pairs[i].k != expected[i].k || record.pairs[i].v != expected[i].v)
        pawlings_fuzz::Fail("pair " + std::to_string(i) + " reads differently");
  }

  // The start-up on these bytes as the main file: a store from them, or from nothing, and one save.
  pawlings_fuzz::FreshProcess();
  engine::Files::WriteText(pawlings_fuzz::DataFolder() + "/" + Pipwick::SavedData::SAVED_DATA_FILE, text);
  Pipwick::SavedData::Init();
  engine::TaskPool::WaitIdle();
  if (!Pipwick::SavedData::initialized) pawlings_fuzz::Fail("the start-up did not end with a store");
  // What it saved reads back.
  std::string saved;
  engine::Files::ReadText(pawlings_fuzz::DataFolder() + "/" + Pipwick::SavedData::SAVED_DATA_FILE, saved);
  SavedDataParserPairs again;
  if (!SavedDataParserPairs::FromJson(saved, again, error)) pawlings_fuzz::Fail("the store's own save does not read");
  return 0;
}
