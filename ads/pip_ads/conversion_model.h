#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pipwick {

/// One level of a conversion funnel: its name and the tracking link to request when it is reached.
struct ConversionLevel {
  std::string keyword;
  std::string link;

  template <class F>
  void Fields(F& f) {
    f("keyword", keyword);
    f("link", link);
  }
};

/// The own ad library's conversion funnel record, read from and written as a JSON object whose keys are the
/// field names. `keyword` names the funnel it belongs to; `name` and `ad_type` are carried along.
struct ConversionModel {
  std::string name;
  std::string keyword;
  std::string ad_type;
  std::vector<ConversionLevel> levels;

  template <class F>
  void Fields(F& f) {
    f("name", name);
    f("keyword", keyword);
    f("ad_type", ad_type);
    f("levels", levels);
  }

  /// The model read from JSON text; nullopt when the text is not a JSON object that fits the record.
  static std::optional<ConversionModel> FromJson(std::string_view text);
  /// The whole model as indented JSON.
  std::string ToString() const;
};

}  // namespace Pipwick
