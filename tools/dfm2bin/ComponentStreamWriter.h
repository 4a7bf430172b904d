#pragma once
// Writing window definitions as component streams, at build time; the launcher only reads them.

#include "toolkit/ComponentStream.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The whole stream: signature and the root object. Throws EStreamError for what a stream cannot hold, and for
// integers beyond 32 bits, which the launcher does not read.
std::vector<uint8_t> WriteComponentStream(const DfmObject& root);

// A picture setting's bytes, as ReadPictureData takes them apart.
DfmBinary MakePictureData(std::string_view className, std::span<const uint8_t> file);
