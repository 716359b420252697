#pragma once

#include "core/json_writer.hpp"
#include "poker/table_state.hpp"

namespace parlorix {

// A table picture written straight as JSON text: the same text as json::dump(toJson(state)),
// without the tree (the hand history writes thousands of pictures at a time). A coach fraction
// that is not finite leaves writer.finite() false, where encodeTableState would give nothing.
void writeJson(JsonWriter& writer, const TableState& state);
void writeJson(JsonWriter& writer, const std::vector<Card>& cards);

} // namespace parlorix
