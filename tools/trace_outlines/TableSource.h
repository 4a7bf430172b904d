#pragma once
// Writes named outlines as C++ source defining the point tables declared in regions/RegionTables.h.

#include "tools/trace_outlines/TableLayout.h"

#include <span>
#include <string>
#include <string_view>

// The text of a source file holding tables; origin names the picture they were traced from.
std::string TableSourceText(std::span<const NamedTable> tables, std::string_view origin);
