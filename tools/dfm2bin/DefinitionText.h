#pragma once
// The text form that window definitions are written in ("object Name: TClass ... end"), read at build time.

#include "toolkit/ComponentStream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// `loadFile` supplies the bytes of a picture named in a `Picture.Data = bitmap('file.bmp')` setting.
using DfmFileLoader = std::vector<uint8_t> (*)(const std::string& fileName, void* context);
DfmObject ParseTextDefinition(std::string_view text, DfmFileLoader loadFile = nullptr, void* context = nullptr);
