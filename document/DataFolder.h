#pragma once

#include <functional>
#include <string>

// Paths here are UTF-8 and the folders these functions make up are joined with forward slashes on
// every system, as Qt gives its own.

// The file beside the executable that makes an installation portable: its data then live in its
// program folder rather than in the user's data folder.
inline constexpr const char* kPortableMarkerName = "zeltplan.portable";

// The installation folder: the folder above the first component of the executable's path named
// "bin" (in any case), spelled as the path spells it. Empty when the path has no such component.
std::string ProgramFolder(const std::string& executablePath);

// Where the portable marker of the executable at `executablePath` would be.
std::string PortableMarkerPath(const std::string& executablePath);

// True for the root of a drive and for the system's installation folders (/usr, /opt and the
// folders below them), where no run keeps its data, not even one with the rights to write there.
bool IsSystemFolder(const std::string& folder);

// Where the data files live (data/, pos/, raw/ below it). `home` (the ZELTPLAN_HOME variable) wins
// when set; then the program folder of a portable installation, unless it is empty, a system folder,
// or its data folder cannot be written; otherwise the user's data folder.
std::string ResolveDataFolder(const std::string& home, const std::string& programFolder, bool portable,
                              const std::string& userDataFolder,
                              const std::function<bool(const std::string&)>& canWriteFolder);

std::string AlmanacStorePath(const std::string& dataFolder); // data/almanac.dat
std::string OrbitStorePath(const std::string& dataFolder);   // data/orbits.dat
std::string SiteStorePath(const std::string& dataFolder);    // data/site.dat
std::string NoticeStorePath(const std::string& dataFolder);  // data/notices.txt
// The lock an import of notices holds across reading the notice store, merging and writing it.
std::string NoticeCommitLockPath(const std::string& dataFolder); // data/notices.commit.lock
// The lock a commit of orbit data holds across reading the two store files, merging and writing them.
std::string OrbitCommitLockPath(const std::string& dataFolder); // data/orbits.commit.lock
std::string SiteFilesFolder(const std::string& dataFolder);     // pos
std::string ReceiverFilesFolder(const std::string& dataFolder); // raw

// `folder` below the data folder, made when missing so that a file dialog opens in it rather than
// in its parent with the folder's name typed as a file name; the data folder where it cannot be made.
std::string FolderForDialog(const std::string& folder, const std::string& dataFolder);
