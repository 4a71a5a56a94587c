// JSON records read from outside text: every field type a record may have, nested. What was read is
// written, and the written text reads back to the same record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "fuzz/fuzz_process.h"

namespace {

struct Leaf {
  bool flag = false;
  int count = 0;
  int64_t big = 0;
  float ratio = 0;
  double amount = 0;
  std::string name;
  template <class F>
  void Fields(F& f) {
    f("flag", flag);
    f("count", count);
    f("big", big);
    f("ratio", ratio);
    f("amount", amount);
    f("name", name);
  }
};

struct Document {
  Leaf leaf;
  std::optional<Leaf> maybe;
  std::vector<Leaf> leaves;
  std::vector<int> numbers;
  std::vector<std::string> names;
  std::optional<std::vector<std::optional<double>>> gaps;
  std::vector<std::vector<bool>> grid;
  std::optional<int64_t> stamp;
  std::optional<std::string> note;
  template <class F>
  void Fields(F& f) {
    f("leaf", leaf);
    f("maybe", maybe);
    f("leaves", leaves);
    f("numbers", numbers);
    f("names", names);
    f("gaps", gaps);
    f("grid", grid);
    f("stamp", stamp);
    f("note", note);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = pawlings_fuzz::Text(data, size);
  Document doc;
  std::string error;
  if (!engine::json::FromText(text, doc, &error)) return 0;
  std::string written = engine::json::ToText(doc, -1, &error);
  if (written.empty()) return 0;  // text that is not valid UTF-8 is refused by the writer, with a reason
  Document again;
  if (!engine::json::FromText(written, again, &error)) pawlings_fuzz::Fail("a written record does not read: " + error);
  if (engine::json::ToText(again) != written) pawlings_fuzz::Fail("a record changed on its way through its text");
  return 0;
}
