#include "document/DataFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace
{

bool IsBinComponent(const std::filesystem::path& component)
{
    std::string name = component.string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "bin";
}

// The system's own installation folders; a program installed below them is the system's.
constexpr const char* kSystemFolders[] = {"/usr", "/opt"};

std::string Below(const std::string& folder, const char* relative)
{
    return (std::filesystem::path(folder) / relative).string();
}

} // namespace

std::string ProgramFolder(const std::string& executablePath)
{
    const std::filesystem::path path(executablePath);
    std::filesystem::path folder;
    for (const auto& component : path) {
        if (IsBinComponent(component))
            return folder.string();
        folder /= component;
    }
    return {};
}

std::string PortableMarkerPath(const std::string& executablePath)
{
    return (std::filesystem::path(executablePath).parent_path() / kPortableMarkerName).string();
}

bool IsSystemFolder(const std::string& folder)
{
    const std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (path == path.root_path() || path.relative_path().empty())
        return true;
    for (const char* system : kSystemFolders) {
        // Below the system folder when the relative path does not climb out of it.
        const std::filesystem::path relative = path.lexically_relative(system);
        if (!relative.empty() && *relative.begin() != "..")
            return true;
    }
    return false;
}

std::string ResolveDataFolder(const std::string& home, const std::string& programFolder, bool portable,
                              const std::string& userDataFolder,
                              const std::function<bool(const std::string&)>& canWriteFolder)
{
    if (!home.empty())
        return home;
    if (portable && !programFolder.empty() && !IsSystemFolder(programFolder) &&
        canWriteFolder(Below(programFolder, "data")))
        return programFolder;
    return userDataFolder;
}

std::string AlmanacStorePath(const std::string& dataFolder)
{
    return Below(dataFolder, "data/almanac.dat");
}
std::string OrbitStorePath(const std::string& dataFolder)
{
    return Below(dataFolder, "data/orbits.dat");
}
std::string SiteStorePath(const std::string& dataFolder)
{
    return Below(dataFolder, "data/site.dat");
}
std::string SiteFilesFolder(const std::string& dataFolder)
{
    return Below(dataFolder, "pos");
}
std::string ReceiverFilesFolder(const std::string& dataFolder)
{
    return Below(dataFolder, "raw");
}

std::string FolderForDialog(const std::string& folder, const std::string& dataFolder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) ? folder : dataFolder;
}
