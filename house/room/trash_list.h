#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/input/trash_data.h"

/// The trash lying in the house (the house's `listTrash`), saved as JSON under "TrashList":
/// {"list":[{"x":-3.5,"z":0.25,"type":1,"coinAmount":1}, ...]}. Each record is shared with the `Touchable`
/// of the object that shows it, so a pick-up removes exactly that record.
struct TrashList {
  std::vector<std::shared_ptr<TrashData>> list;

  /// The saved text: the one member "list", each record's members in declared order, floats as numbers.
  std::string ToJson() const;
  /// Reads a saved text leniently (members missing keep their defaults, numbers as text and extra members
  /// read). Text that is not a list reads as empty with one warning; a record whose type is not an index
  /// into `kindCount` trash templates is dropped with one warning.
  static TrashList FromJson(const std::string& text, int kindCount);
};
