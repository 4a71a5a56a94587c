#include "foundation/saved_data_parser_pairs.h"

#include <nlohmann/json.hpp>

namespace Pipwick {
namespace {

constexpr const char* NOT_AN_OBJECT = "the save data is not a JSON object";
constexpr const char* NOT_A_LIST = "\"pairs\" is not a list";
constexpr const char* ENTRY_NOT_AN_OBJECT = "an entry of \"pairs\" is not an object";

std::string Member(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end() || it->is_null()) return "";
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// The tree reader: every shape the record allows, with the exact text of members that are not strings.
bool FromTree(const std::string& text, SavedDataParserPairs& out, std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  if (!j.is_object()) {
    error = NOT_AN_OBJECT;
    return false;
  }
  SavedDataParserPairs record;
  auto list = j.find("pairs");
  if (list != j.end() && !list->is_null()) {
    if (!list->is_array()) {
      error = NOT_A_LIST;
      return false;
    }
    record.pairs.reserve(list->size());
    for (auto& entry : *list) {
      if (!entry.is_object()) {
        error = ENTRY_NOT_AN_OBJECT;
        return false;
      }
      record.pairs.push_back({Member(entry, "k"), Member(entry, "v")});
    }
  }
  out = std::move(record);
  return true;
}

// One pass of the JSON reader over the text that builds no tree: it checks the record's shape (an object
// whose "pairs", when present and not null, is a list of objects) and, when `pairs` is given, collects the
// pairs whose "k" and "v" are strings or null. It stops with `irregular` set where the tree reader must
// answer: a "k" or "v" that is not a string (its JSON text is kept), a repeated "pairs" member (the last
// one counts), or a record of the wrong shape (the tree reader's message).
class PairsScan {
 public:
  explicit PairsScan(std::vector<SavedDataParserPair>* pairs) : pairs_(pairs) {}

  bool null() { return Scalar(Kind::Null, nullptr); }
  bool boolean(bool) { return Scalar(Kind::Other, nullptr); }
  bool number_integer(nlohmann::json::number_integer_t) { return Scalar(Kind::Other, nullptr); }
  bool number_unsigned(nlohmann::json::number_unsigned_t) { return Scalar(Kind::Other, nullptr); }
  bool number_float(nlohmann::json::number_float_t, const std::string&) { return Scalar(Kind::Other, nullptr); }
  bool string(std::string& value) { return Scalar(Kind::String, &value); }
  bool binary(nlohmann::json::binary_t&) { return Scalar(Kind::Other, nullptr); }

  bool start_object(std::size_t) {
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    if (depth_ == 1 && pairs_key_) return Irregular();
    if (in_pairs_ && depth_ == 2) {
      in_entry_ = true;
      entry_ = {};
    } else if (in_entry_ && depth_ == 3 && member_ != Member::None) {
      return Irregular();
    }
    ++depth_;
    return true;
  }
  bool end_object() {
    --depth_;
    if (in_entry_ && depth_ == 2) {
      in_entry_ = false;
      if (pairs_) pairs_->push_back(std::move(entry_));
    }
    return true;
  }
  bool start_array(std::size_t) {
    if (depth_ == 0) return Irregular();
    if (depth_ == 1 && pairs_key_) {
      pairs_key_ = false;
      if (seen_pairs_) return Irregular();  // a repeated member: the tree reader keeps the last one
      seen_pairs_ = in_pairs_ = true;
    } else if (in_pairs_ && depth_ == 2) {
      return Irregular();
    } else if (in_entry_ && depth_ == 3 && member_ != Member::None) {
      return Irregular();
    }
    ++depth_;
    return true;
  }
  bool end_array() {
    --depth_;
    if (in_pairs_ && depth_ == 1) in_pairs_ = false;
    return true;
  }
  bool key(std::string& name) {
    if (depth_ == 1) {
      pairs_key_ = name == "pairs";
    } else if (in_entry_ && depth_ == 3) {
      member_ = name == "k" ? Member::K : name == "v" ? Member::V : Member::None;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    return false;
  }

  std::string error;
  bool irregular = false;

 private:
  enum class Kind { Null, String, Other };
  enum class Member { None, K, V };

  bool Scalar(Kind kind, std::string* value) {
    if (depth_ == 0) return Irregular();
    if (depth_ == 1 && pairs_key_) {
      pairs_key_ = false;
      if (kind != Kind::Null || seen_pairs_) return Irregular();
      seen_pairs_ = true;
    } else if (in_pairs_ && depth_ == 2) {
      return Irregular();
    } else if (in_entry_ && depth_ == 3 && member_ != Member::None) {
      if (kind == Kind::Other) return Irregular();
      std::string& target = member_ == Member::K ? entry_.k : entry_.v;
      if (kind == Kind::String && pairs_) {
        target = std::move(*value);
      } else {
        target.clear();
      }
    }
    return true;
  }
  // Stops the scan: the tree reader answers for this text.
  bool Irregular() {
    irregular = true;
    return false;
  }

  std::vector<SavedDataParserPair>* pairs_;
  int depth_ = 0;
  bool pairs_key_ = false;
  bool seen_pairs_ = false;
  bool in_pairs_ = false;
  bool in_entry_ = false;
  Member member_ = Member::None;
  SavedDataParserPair entry_;
};

// The text without the white space at its end (the file's filler), which JSON ignores: the scan need not
// step through it character by character.
std::string_view Content(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\t' || text[end - 1] == '\r'))
    --end;
  return end == 0 ? text : text.substr(0, end);
}

}  // namespace

bool SavedDataParserPairs::FromJson(const std::string& text, SavedDataParserPairs& out, std::string& error) {
  SavedDataParserPairs record;
  PairsScan scan(&record.pairs);
  if (nlohmann::json::sax_parse(Content(text), &scan)) {
    out = std::move(record);
    return true;
  }
  if (scan.irregular) return FromTree(text, out, error);
  error = scan.error;
  return false;
}

bool SavedDataParserPairs::Validate(std::string_view text, std::string& error) {
  PairsScan scan(nullptr);
  if (nlohmann::json::sax_parse(Content(text), &scan)) return true;
  // What the scan cannot judge alone is judged as the reader would (never for the store's own text).
  if (scan.irregular) {
    SavedDataParserPairs ignored;
    return FromTree(std::string(text), ignored, error);
  }
  error = scan.error;
  return false;
}

StringDictionary SavedDataParserPairs::ToDictionary() const {
  StringDictionary d;
  for (auto& p : pairs) d.Set(p.k, p.v);
  return d;
}

}  // namespace Pipwick
