// Any bytes given to the component-stream reader either read as a definition or fail with EStreamError. What reads
// writes back to a stream that reads and writes to the same bytes again.

#include "toolkit/ComponentStream.h"
#include "tools/dfm2bin/ComponentStreamWriter.h"

#include <cstdlib>

namespace {

void ReadPictures(const DfmObject& object)
{
    for (const DfmProperty& property : object.Properties) {
        if (const DfmBinary* data = std::get_if<DfmBinary>(&property.Value)) {
            try {
                ReadPictureData(*data);
            } catch (const EStreamError&) {
            }
        }
    }
    for (const DfmObject& child : object.Children)
        ReadPictures(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DfmObject root;
    try {
        root = ReadComponentStream({data, size});
    } catch (const EStreamError&) {
        return 0;
    }
    ReadPictures(root);
    const std::vector<uint8_t> written = WriteComponentStream(root);
    if (WriteComponentStream(ReadComponentStream(written)) != written)
        std::abort();
    return 0;
}
