// trace_outlines MENU_BMP LOGO_MASK REGIONS_DIR
// Traces the menu picture and the logo mask and writes REGIONS_DIR/MenuTables.cpp and
// REGIONS_DIR/LogoTable.cpp. Exits with 1 and a message when a picture does not have the expected pieces.

#include "tools/trace_outlines/TableSource.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void WriteTables(const std::string& picture, std::span<const ExpectedTable> layout,
                 const std::filesystem::path& target)
{
    const std::vector<NamedTable> tables = NameTables(TracePieces(ReadMaskFile(picture)), layout, picture);
    const std::filesystem::path source = std::filesystem::absolute(picture);
    std::ofstream file(target, std::ios::binary);
    file << TableSourceText(tables, (source.parent_path().filename() / source.filename()).generic_string());
    if (!file.flush())
        throw std::runtime_error(target.string() + ": cannot be written");
    for (const NamedTable& table : tables)
        std::cout << table.Name << ": " << table.Points.size() << " points\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: trace_outlines MENU_BMP LOGO_MASK REGIONS_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path regions = argv[3];
        WriteTables(argv[1], MenuLayout, regions / "MenuTables.cpp");
        WriteTables(argv[2], LogoLayout, regions / "LogoTable.cpp");
    } catch (const std::exception& error) {
        std::cerr << "trace_outlines: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
