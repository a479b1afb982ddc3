// Writes the manual page and the shells' completion scripts, made from the option table, into the
// folder named by the only argument: zeltplan.1, zeltplan.bash and _zeltplan.

#include "app/ManualPage.h"
#include "app/ShellCompletion.h"
#include "res/ProgramVersion.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{

bool Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (file)
        return true;
    std::cerr << "cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return EXIT_FAILURE;
    }
    const std::filesystem::path folder = argv[1];
    const bool written = Write(folder / "zeltplan.1", ManualPage(ProgramVersion())) &&
                         Write(folder / "zeltplan.bash", BashCompletion()) &&
                         Write(folder / "_zeltplan", ZshCompletion());
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
