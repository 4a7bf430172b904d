#pragma once
// The program's own resources, read as read-only byte streams.

#include <windows.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

class EResNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TResourceStream {
public:
    // Finds the resource of `type` named `name` (or numbered, through MAKEINTRESOURCE) in `instance`'s module;
    // raises EResNotFound naming it when there is none.
    TResourceStream(HINSTANCE instance, const wchar_t* name, const wchar_t* type);
    std::span<const uint8_t> Bytes() const { return FBytes; }
    size_t Size() const { return FBytes.size(); }
    // Writes the whole stream to `path`. With `failIfExists` an existing file is left alone and the result is false.
    // Raises EFCreateError when the file cannot be written, and then leaves no file behind.
    bool SaveToFile(const std::wstring& path, bool failIfExists = false) const;

private:
    std::span<const uint8_t> FBytes;
};
