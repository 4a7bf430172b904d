// Any bytes given to the BMP reader either read as a picture whose rows lie inside the bytes, or fail with EBmpError.
// Every pixel of a picture that reads has a colour or an index past the palette, nothing else.

#include "toolkit/BmpFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BmpImage image;
    try {
        image = ReadBmpFile({data, size});
    } catch (const EBmpError&) {
        return 0;
    }
    if (image.Rows.data() < data || image.Rows.data() + image.Rows.size() > data + size ||
        image.Rows.size() != image.Stride * static_cast<size_t>(image.Height))
        std::abort();
    for (int y = 0; y < image.Height; ++y) {
        if (image.Row(y).size() != image.Stride)
            std::abort();
        for (int x = 0; x < image.Width; ++x) {
            try {
                image.PixelColor(x, y);
            } catch (const EBmpError&) {
                if (image.Palette.empty())
                    std::abort();
            }
        }
    }
    return 0;
}
