// dfm2bin: turns a text window definition into the component stream that the launcher embeds.
//   dfm2bin <input.dfm> <output.bin> <assets-dir>
// Pictures named as bitmap('file.bmp') are read from the assets folder.

#include "ComponentStreamWriter.h"
#include "DefinitionText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw EStreamError("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Matches the DfmFileLoader signature: main passes the assets folder path as the context, and the
// picture name from the definition is joined onto it before reading.
std::vector<uint8_t> LoadAsset(const std::string& fileName, void* assetsDir)
{
    return ReadFile(*static_cast<const std::filesystem::path*>(assetsDir) / fileName);
}

// The trunc flag empties an existing output. Failures from opening or writing only set the stream
// state, so the single check after the flush catches all of them.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw EStreamError("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    // Wrong usage exits with 2, and a failed conversion exits with 1 below.
    if (argc != 4) {
        std::cerr << "usage: dfm2bin <input.dfm> <output.bin> <assets-dir>\n";
        return 2;
    }
    const std::filesystem::path input = argv[1], output = argv[2];
    // This is left non-const because its address goes through the void* context parameter, and a
    // pointer to const would not convert to void* implicitly.
    std::filesystem::path assetsDir = argv[3];
    try {
        const std::vector<uint8_t> text = ReadFile(input);
        const DfmObject root =
            ParseTextDefinition({reinterpret_cast<const char*>(text.data()), text.size()}, LoadAsset, &assetsDir);
        WriteFile(output, WriteComponentStream(root));
    } catch (const std::exception& error) {
        // Deleting the output means a failed run leaves neither a partial file nor a stale one
        // from an earlier run.
        std::filesystem::remove(output);
        std::cerr << "dfm2bin: " << input.string() << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
