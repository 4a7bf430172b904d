#include "DVFireField.h"

#include "DVFireFieldAverage.h"
#include "toolkit/Random.h"

#include <cstddef>
#include <cstring>

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

// Colour of base index i: black to dim blue and back, then red, orange and yellow.
Rgb BaseColor(int i)
{
    if (i < 32)
        return {0, 0, static_cast<uint8_t>(2 * i)};
    if (i < 64)
        return {0, 0, static_cast<uint8_t>(127 - 2 * i)};
    if (i < 128)
        return {static_cast<uint8_t>(4 * (i - 64)), 0, 0};
    if (i < 192)
        return {255, static_cast<uint8_t>(4 * (i - 128)), 0};
    return {255, 255, static_cast<uint8_t>(4 * (i - 192))};
}

void PutLittleEndian(uint8_t* at, uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        at[k] = static_cast<uint8_t>(value >> (8 * k));
}

// Redraws the cells of the two seed rows (seedRows, seedRows + stride), column by column:
// one real draw for each, and for those that pass, a coin for hot or cold.
void SeedBase(uint8_t* seedRows, std::size_t stride, uint8_t smooth, uint8_t intensity)
{
    const double threshold = (255 - smooth) / 255.0;
    for (std::size_t c = 0; c < stride; ++c) {
        if (RandomReal() < threshold) {
            const auto heat = static_cast<uint8_t>(intensity * Random(2));
            seedRows[c] = heat;
            seedRows[c + stride] = heat;
        }
    }
}

} // namespace

TDVFireField::TDVFireField()
    : FBitmapInfo(new uint8_t[BitmapInfoSize]())
{
}

TDVFireField::~TDVFireField()
{
    FreeBuffer();
    delete[] FBitmapInfo;
}

void TDVFireField::ResizeBuffer(int32_t clientWidth, int32_t clientHeight)
{
    const int32_t rows = clientHeight / 2;
    if (clientWidth == FFieldWidth && rows == FFieldRows)
        return;
    FFieldWidth = clientWidth;
    FFieldRows = rows;
    FStride = (clientWidth + 3) / 4 * 4; // rows of an 8-bit bitmap are whole multiples of 4 bytes
    FBufferRows = rows;
    if (FBufferSize > 0)
        FreeBuffer();
    FBufferSize = (FBufferRows + 3) * FStride;
    FBuffer = FBufferSize > 0 ? new uint8_t[FBufferSize]() : nullptr;
}

void TDVFireField::FreeBuffer()
{
    if (FBufferSize > 0)
        delete[] FBuffer;
    FBuffer = nullptr;
    FBufferSize = 0;
}

void TDVFireField::BurnStep(uint8_t* Buffer)
{
    // The step works on 16-bit sizes. Fewer than three rows only arise when R + 3 wraps past
    // 65,535, beyond the largest field, and are left alone like an empty one.
    const uint16_t stride = static_cast<uint16_t>(FStride);
    const uint16_t bufferRows = static_cast<uint16_t>(FBufferRows + 3);
    if (stride == 0 || bufferRows < 3)
        return;
    Randomize();
    const std::size_t visibleCells = std::size_t{bufferRows - 3u} * stride;
    AverageHeat(Buffer, stride, visibleCells);
    SeedBase(Buffer + visibleCells + stride, stride, FSmooth, FIntensity);
}

void TDVFireField::BuildPalette()
{
    uint8_t* table = FBitmapInfo + ColorTableOffset;
    std::memset(table, 0, 256 * 4);
    for (int i = 0; i < 256; ++i) {
        uint8_t* entry = table + 4 * ((i + FColorTab) % 256);
        const Rgb color = BaseColor(i);
        entry[0] = color.blue;
        entry[1] = color.green;
        entry[2] = color.red;
    }
}

void TDVFireField::InitBitmapHeader()
{
    PutLittleEndian(FBitmapInfo + 0, 40, 4);  // header size
    PutLittleEndian(FBitmapInfo + 12, 1, 2);  // planes
    PutLittleEndian(FBitmapInfo + 14, 8, 2);  // bits per pixel
    PutLittleEndian(FBitmapInfo + 16, 0, 4);  // compression: none
}
