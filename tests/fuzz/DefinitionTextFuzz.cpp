// Any text given to the definition parser either parses or fails with EStreamError; what parses and fits a stream
// reads back from the stream unchanged.

#include "tools/dfm2bin/ComponentStreamWriter.h"
#include "tools/dfm2bin/DefinitionText.h"

#include <cstdlib>

namespace {

// Stands in for the assets folder: every picture is the same few bytes.
std::vector<uint8_t> LoadPicture(const std::string&, void*)
{
    return {'B', 'M', 0, 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> stream;
    DfmObject parsed;
    try {
        parsed = ParseTextDefinition({reinterpret_cast<const char*>(data), size}, LoadPicture);
        stream = WriteComponentStream(parsed); // names longer than a stream holds fail here
    } catch (const EStreamError&) {
        return 0;
    }
    if (!(ReadComponentStream(stream) == parsed))
        std::abort();
    return 0;
}
