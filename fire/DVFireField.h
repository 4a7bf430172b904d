#pragma once
// The fire's heat field, its burn step and its colour table. No window is involved: the inputs are
// a client size and three byte properties, the outputs a byte buffer and a bitmap description.

#include <cstdint>

class TDVFireField {
public:
    static constexpr int32_t BitmapInfoSize = 1064;   // 40-byte header and 256 colour entries
    static constexpr int32_t ColorTableOffset = 40;

    TDVFireField();
    ~TDVFireField();
    TDVFireField(const TDVFireField&) = delete;
    TDVFireField& operator=(const TDVFireField&) = delete;

    // Sizes the field for a client area; a new size restarts the fire from cold, the same size keeps it.
    void ResizeBuffer(int32_t clientWidth, int32_t clientHeight);
    void FreeBuffer();
    // Advances Buffer, laid out as FBufferRows + 3 rows of FStride bytes, by one step.
    void BurnStep(uint8_t* Buffer);
    // Rebuilds the colour table in FBitmapInfo, rotated by FColorTab.
    void BuildPalette();
    // Writes the header fields that never change: size, planes, bits per pixel, compression.
    void InitBitmapHeader();

    uint8_t* FBuffer = nullptr;
    int32_t FBufferSize = 0;
    int32_t FFieldWidth = -1;
    int32_t FFieldRows = -1;
    int32_t FStride = 0;
    int32_t FBufferRows = 0;
    uint8_t* FBitmapInfo;

    uint8_t FColorTab = 0;
    uint8_t FSmooth = 128;
    uint8_t FIntensity = 255;
};
