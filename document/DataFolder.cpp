/*
 * Works out where the program keeps its files and builds each store path below that folder.
 * ResolveDataFolder picks one folder: a given home folder first, then a portable installation's
 * program folder, then the user's data folder. For the portable case it relies on ProgramFolder,
 * on IsSystemFolder and on a caller-supplied write test. The store, lock and file-folder functions
 * then join fixed relative names onto the chosen folder through Below, which yields forward-slash
 * paths.
 */
#include "document/DataFolder.h"

#include "base/WidePath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace
{

bool IsBinComponent(const std::filesystem::path& component)
{
    // Only single bytes are lowercased, so "BIN" and "Bin" match as well as "bin".
    std::string name = Utf8FromPath(component);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "bin";
}

// The system's own installation folders; a program installed below them is the system's.
constexpr const char* kSystemFolders[] = {"/usr", "/opt"};

std::string Below(const std::string& folder, const char* relative)
{
    // Converting to the generic form gives '/' separators on every system.
    return GenericUtf8FromPath(PathFromUtf8(folder) / PathFromUtf8(relative));
}

} // namespace

std::string ProgramFolder(const std::string& executablePath)
{
    const std::filesystem::path path = PathFromUtf8(executablePath);
    std::filesystem::path folder;
    // Components are collected from the root until "bin" is met. For example,
    // "/opt/zp/bin/zeltplan" collects "/", "opt" and "zp" and returns "/opt/zp". A relative
    // "bin/zeltplan" returns an empty folder, the same as having no "bin" at all.
    for (const auto& component : path) {
        if (IsBinComponent(component))
            return GenericUtf8FromPath(folder);
        folder /= component;
    }
    return {};
}

std::string PortableMarkerPath(const std::string& executablePath)
{
    return GenericUtf8FromPath(PathFromUtf8(executablePath).parent_path() / kPortableMarkerName);
}

bool IsSystemFolder(const std::string& folder)
{
    // Normalizing first means "/usr/../home" is judged as "/home", and "/usr/" the same as "/usr".
    const std::filesystem::path path = PathFromUtf8(folder).lexically_normal();
    // The root of a drive, spelled "/", "C:/" or "C:".
    if (path == path.root_path() || path.relative_path().empty())
        return true;
    for (const char* system : kSystemFolders) {
        // Below the system folder when the relative path does not climb out of it.
        const std::filesystem::path relative = path.lexically_relative(system);
        // "/usr/local" relative to "/usr" is "local", so it is a system folder. "/usr" itself
        // gives ".", which also counts. "/home" gives "../home", which does not. A relative folder
        // such as "data" has a different root, so the relative path comes out empty and is not
        // counted.
        if (!relative.empty() && *relative.begin() != "..")
            return true;
    }
    return false;
}

std::string ResolveDataFolder(const std::string& home, const std::string& programFolder, bool portable,
                              const std::string& userDataFolder,
                              const std::function<bool(const std::string&)>& canWriteFolder)
{
    // A set home folder wins even over a portable marker.
    if (!home.empty())
        return home;
    // The write test runs last, because of short-circuit evaluation, and it checks the data
    // subfolder rather than the program folder itself.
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
std::string OrbitCommitLockPath(const std::string& dataFolder)
{
    return Below(dataFolder, "data/orbits.commit.lock");
}
std::string NoticeStorePath(const std::string& dataFolder)
{
    return Below(dataFolder, "data/notices.txt");
}
std::string NoticeCommitLockPath(const std::string& dataFolder)
{
    return Below(dataFolder, "data/notices.commit.lock");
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
    const std::filesystem::path path = PathFromUtf8(folder);
    // A failure to create is ignored here; is_directory alone decides, so an existing folder is
    // returned unchanged.
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error) ? folder : dataFolder;
}
