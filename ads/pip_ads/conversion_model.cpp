/*
 * Reads and writes funnel records as JSON, both through their `Fields` lists, so an unlisted field
 * is neither read nor written.
 */
#include "ads/pip_ads/conversion_model.h"

#include "engine/json_record.h"

namespace Pipwick {

std::optional<ConversionModel> ConversionModel::FromJson(std::string_view text) {
  ConversionModel model;
  if (!engine::json::FromText(text, model)) return std::nullopt;
  return model;
}

std::string ConversionModel::ToString() const { return engine::json::ToText(*this, 2); }

}  // namespace Pipwick
