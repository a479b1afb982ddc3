// Runs the built program on a real SEM almanac and checks what it prints against an independent
// computation: a Newton solution of Kepler's equation, WGS 84 geodesy and a local horizon frame.

#include "base/AngleUnits.h"
#include "base/Printf.h"
#include "document/SiteFile.h"
#include "engine/HorizonMask.h"
#include "res/ProgramVersion.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

// The week-843 file of October 2015 (CR LF). Its 10-bit week lies in the first GPS era, so the
// settings make the program add 1024 to weeks below 1024: 843 becomes 1867.
const fs::path kAlmanacFile = fs::path(ZELT_TEST_DATA) / "almanacs" / "sem-week0843-2015-10-18.txt";
constexpr int kSemWeek = 843;
constexpr int kEraWeeks = 1024;
constexpr const char* kRolloverSettings = "[GpsWeekRollover]\nIfSemWeekIsLessThan=1024\nThenAdd=1024\n";

// 47.5 N, 8.5 E, 500 m; the almanac's epoch is 2015-10-18 17:04 GPS time, the prediction runs a
// day later. With --tz +00:00 the local clock readings are GPS time (no leap seconds anywhere).
constexpr double kSiteLatDeg = 47.5;
constexpr double kSiteLonDeg = 8.5;
constexpr double kSiteHeightM = 500;
const std::vector<std::string> kPrediction = {"--site", "47.5,8.5,500", "--start", "2015-10-19 06:00",
                                              "--tz",   "+00:00",       "--mask",  "5",
                                              "--dop",  "gdop"};
constexpr double kDaysFrom1980ToPredictionDay = 13070; // 1980-01-06 to 2015-10-19
constexpr double kMaskDeg = 5.0;

constexpr double kPi = 3.141592653589793;
constexpr double kSemicircle = 3.14159265358979; // the almanac's own conversion of semicircles
constexpr double kGm = 3.986005e14;
constexpr double kEarthRate = 7.2921151467e-5;
constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84F = 1 / 298.257223563;
constexpr double kSecondsPerWeek = 604800;
constexpr double kSecondsPerDay = 86400;

// The program solves Kepler's equation with a series to e^3; the first term it drops is
// 3/8 e^3 sin 3M, and over all M its error in E stays below 0.4 e^3 (0.376 e^3 at e = 0.005,
// 0.379 e^3 at e = 0.025). An error dE moves the satellite by at most a dE along its ellipse:
// 116 m for the most eccentric satellite of the file (e = 0.0226), 10 m at e = 0.01.
constexpr double kSeriesErrorPerEccentricityCubed = 0.4;
// Printing to hundredths rounds by 0.005; the rest covers rounding in either computation.
constexpr double kPrintedHundredthsSlack = 0.01;
// A position error dr of the orbit gives angles off by dr / range: below 0.0004 degrees.
constexpr double kAngleSlackDeg = 0.001;
// The program truncates angles to tenths of a degree.
constexpr double kTruncationDeg = 0.1;
// Within this of the mask the truncation to tenths decides whether a satellite shows.
constexpr double kMaskMarginDeg = 0.05;
// The range rate is the central difference of the range over one second: its error is
// h^2/6 times the third derivative, far below a micrometre per second.
constexpr double kHalfStepS = 0.5;
// GDOP is printed to tenths.
constexpr double kDopSlack = 0.05 + 0.001;

// ------------------------------------------------------------------ the independent computation

// One satellite's orbit in radians, whichever file it came from.
struct OrbitSatellite {
    int prn = 0;
    double eccentricity = 0;
    double inclination = 0; // the full angle
    double nodeRate = 0;    // per second
    double sqrtA = 0;
    double node0 = 0;
    double argPerigee = 0;
    double meanAnomaly = 0;
    int health = 0;
};

struct AlmanacText {
    int week = -1; // the file's 10-bit week
    double toa = 0;
    std::vector<OrbitSatellite> satellites;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Blocks of lines separated by empty lines: the header first, then one block per satellite.
std::vector<std::vector<std::string>> Blocks(const std::string& text)
{
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : Lines(text)) {
        if (line.find_first_not_of(" \t") == std::string::npos) {
            if (!blocks.back().empty())
                blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    if (blocks.back().empty())
        blocks.pop_back();
    return blocks;
}

// A SEM text: angles in semicircles, the inclination as an offset from 0.3 semicircles.
AlmanacText ParseSem(const std::string& text)
{
    AlmanacText almanac;
    const auto blocks = Blocks(text);
    if (blocks.empty() || blocks[0].size() < 2)
        return almanac;
    std::istringstream(blocks[0][1]) >> almanac.week >> almanac.toa;
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        const auto& lines = blocks[b];
        if (lines.size() < 7)
            continue;
        OrbitSatellite s;
        double inclinationOffset = 0;
        std::istringstream(lines[0]) >> s.prn;
        std::istringstream(lines[3]) >> s.eccentricity >> inclinationOffset >> s.nodeRate;
        std::istringstream(lines[4]) >> s.sqrtA >> s.node0 >> s.argPerigee;
        std::istringstream(lines[5]) >> s.meanAnomaly;
        std::istringstream(lines[6]) >> s.health;
        s.inclination = (0.3 + inclinationOffset) * kSemicircle;
        for (double* angle : {&s.nodeRate, &s.node0, &s.argPerigee, &s.meanAnomaly})
            *angle *= kSemicircle;
        almanac.satellites.push_back(s);
    }
    return almanac;
}

// A YUMA text: "label: value" lines in radians, one block per satellite, each with its own week.
AlmanacText ParseYuma(const std::string& text)
{
    AlmanacText almanac;
    for (const auto& lines : Blocks(text)) {
        std::map<std::string, double> values;
        for (const std::string& line : lines) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos)
                values[line.substr(0, line.find_first_of(" (:"))] = std::stod(line.substr(colon + 1));
        }
        OrbitSatellite s;
        s.prn = static_cast<int>(values.at("ID"));
        s.health = static_cast<int>(values.at("Health"));
        s.eccentricity = values.at("Eccentricity");
        s.inclination = values.at("Orbital");
        s.nodeRate = values.at("Rate");
        s.sqrtA = values.at("SQRT");
        s.node0 = values.at("Right");
        s.argPerigee = values.at("Argument");
        s.meanAnomaly = values.at("Mean");
        almanac.week = static_cast<int>(values.at("week"));
        almanac.toa = values.at("Time");
        almanac.satellites.push_back(s);
    }
    return almanac;
}

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

double EccentricAnomaly(double meanAnomaly, double e)
{
    const double m = std::remainder(meanAnomaly, 2 * kPi);
    double eccentric = m;
    for (int i = 0; i < 50; ++i) {
        const double step = (eccentric - e * std::sin(eccentric) - m) / (1 - e * std::cos(eccentric));
        eccentric -= step;
        if (std::fabs(step) < 1e-14)
            break;
    }
    return eccentric;
}

Vec3 SatelliteEcef(const OrbitSatellite& s, int fullWeek, double toa, double t)
{
    const double a = s.sqrtA * s.sqrtA;
    const double e = s.eccentricity;
    const double tk = t - (fullWeek * kSecondsPerWeek + toa);
    const double n = std::sqrt(kGm / (a * a * a));
    const double eccentric = EccentricAnomaly(s.meanAnomaly + n * tk, e);
    const double trueAnomaly =
        std::atan2(std::sqrt(1 - e * e) * std::sin(eccentric), std::cos(eccentric) - e);
    const double u = trueAnomaly + s.argPerigee;
    const double r = a * (1 - e * std::cos(eccentric));
    const double node = s.node0 + (s.nodeRate - kEarthRate) * tk - kEarthRate * toa;
    const double inclination = s.inclination;
    const double xp = r * std::cos(u);
    const double yp = r * std::sin(u);
    return {xp * std::cos(node) - yp * std::cos(inclination) * std::sin(node),
            xp * std::sin(node) + yp * std::cos(inclination) * std::cos(node), yp * std::sin(inclination)};
}

struct Site {
    double lat = 0;
    double lon = 0;
    Vec3 ecef;
};

Site MakeSite(double latDeg, double lonDeg, double height)
{
    Site site{latDeg / kDegreesPerRadian, lonDeg / kDegreesPerRadian, {}};
    const double e2 = kWgs84F * (2 - kWgs84F);
    const double primeVertical = kWgs84A / std::sqrt(1 - e2 * std::sin(site.lat) * std::sin(site.lat));
    site.ecef = {(primeVertical + height) * std::cos(site.lat) * std::cos(site.lon),
                 (primeVertical + height) * std::cos(site.lat) * std::sin(site.lon),
                 (primeVertical * (1 - e2) + height) * std::sin(site.lat)};
    return site;
}

double Range(const Site& site, const Vec3& sat)
{
    return std::hypot(sat.x - site.ecef.x, sat.y - site.ecef.y, sat.z - site.ecef.z);
}

struct Expected {
    double rangeM = 0;
    double rangeRate = 0;
    double azimuthDeg = 0;
    double elevationDeg = 0;
    std::array<double, 3> lineOfSight{}; // north, east, up
    double rangeTolerance = 0;
    double rangeRateTolerance = 0;
};

Expected Observe(const OrbitSatellite& s, int fullWeek, double toa, const Site& site, double t)
{
    const Vec3 sat = SatelliteEcef(s, fullWeek, toa, t);
    const double dx = sat.x - site.ecef.x;
    const double dy = sat.y - site.ecef.y;
    const double dz = sat.z - site.ecef.z;
    const double sLat = std::sin(site.lat), cLat = std::cos(site.lat);
    const double sLon = std::sin(site.lon), cLon = std::cos(site.lon);
    const double north = -sLat * cLon * dx - sLat * sLon * dy + cLat * dz;
    const double east = -sLon * dx + cLon * dy;
    const double up = cLat * cLon * dx + cLat * sLon * dy + sLat * dz;

    Expected x;
    x.rangeM = Range(site, sat);
    x.rangeRate = (Range(site, SatelliteEcef(s, fullWeek, toa, t + kHalfStepS)) -
                   Range(site, SatelliteEcef(s, fullWeek, toa, t - kHalfStepS))) /
                  (2 * kHalfStepS);
    x.elevationDeg = std::atan2(up, std::hypot(north, east)) * kDegreesPerRadian;
    x.azimuthDeg = std::atan2(east, north) * kDegreesPerRadian;
    if (x.azimuthDeg < 0)
        x.azimuthDeg += 360;
    x.lineOfSight = {north / x.rangeM, east / x.rangeM, up / x.rangeM};

    // The series' error dE moves the satellite by up to a dE and its velocity by up to n a dE;
    // the earth's rotation and the turn of the line of sight (dE a / range) add to the rate.
    const double a = s.sqrtA * s.sqrtA;
    const double n = std::sqrt(kGm / (a * a * a));
    const double positionError = a * kSeriesErrorPerEccentricityCubed * std::pow(s.eccentricity, 3);
    x.rangeTolerance = positionError + kPrintedHundredthsSlack;
    x.rangeRateTolerance = positionError * (n + kEarthRate + n * a / x.rangeM) + kPrintedHundredthsSlack;
    return x;
}

// GDOP of unit lines of sight, by inverting the 4x4 normal matrix with Gauss-Jordan elimination.
double Gdop(const std::vector<std::array<double, 3>>& lines)
{
    std::array<std::array<double, 8>, 4> m{};
    for (const auto& l : lines) {
        const std::array<double, 4> row = {l[0], l[1], l[2], 1};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                m[i][j] += row[i] * row[j];
    }
    for (int i = 0; i < 4; ++i)
        m[i][4 + i] = 1;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c]))
                pivot = r;
        std::swap(m[c], m[pivot]);
        const double p = m[c][c];
        for (double& v : m[c])
            v /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = m[r][c];
            for (int j = 0; j < 8; ++j)
                m[r][j] -= f * m[c][j];
        }
    }
    return std::sqrt(m[0][4] + m[1][5] + m[2][6] + m[3][7]);
}

// ------------------------------------------------------------------ running the program

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A private home for one test: settings, data and runtime folders that are never the user's.
class EndToEnd : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zeltplan-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        for (const char* folder : {"config/QRNT", "data", "share", "runtime"})
            fs::create_directories(home_ / folder);
        fs::permissions(home_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        std::ofstream(home_ / "config" / "QRNT" / "Zeltplan.conf") << kRolloverSettings;
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

    // Variables that a run sets, or removes where the value is nothing.
    using Environment = std::map<std::string, std::optional<std::string>>;

    // Private folders, and a fixed locale so that texts compare alike on every machine.
    Environment PinnedEnvironment() const
    {
        return {{"HOME", home_.string()},
                {"XDG_CONFIG_HOME", (home_ / "config").string()},
                {"XDG_DATA_HOME", (home_ / "share").string()},
                {"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
                {"ZELTPLAN_HOME", (home_ / "data").string()},
                {"LC_ALL", "C.UTF-8"},
                {"LANG", std::nullopt},
                {"LANGUAGE", std::nullopt}};
    }

    RunResult Run(const std::vector<std::string>& arguments, const Environment& changes = {}) const
    {
        Environment pinned = PinnedEnvironment();
        for (const auto& [name, value] : changes)
            pinned[name] = value;
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            if (!pinned.contains(entry.substr(0, entry.find('='))))
                environment.push_back(entry);
        }
        for (const auto& [name, value] : pinned) {
            if (value)
                environment.push_back(name + "=" + *value);
        }

        std::vector<std::string> argv = {ZELTPLAN_EXE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const fs::path outPath = home_ / "stdout";
        const fs::path errPath = home_ / "stderr";

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (!stdoutTo_)
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        else if (stdoutTo_->empty())
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutTo_->c_str(), O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // A file size limit stands for a full disk; the child inherits it, and with it the signal's
        // default action of ending the process: the program ignores the signal itself, so that its
        // writes fail and it says so.
        rlimit previousLimit{};
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        if (fileSizeLimit_) {
            rlimit limit = previousLimit;
            limit.rlim_cur = *fileSizeLimit_;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(),
                                        Pointers(environment).data());
        if (fileSizeLimit_)
            setrlimit(RLIMIT_FSIZE, &previousLimit);
        posix_spawn_file_actions_destroy(&actions);

        RunResult result;
        int status = 0;
        if (spawned != 0 || !WaitWithTimeout(pid, status))
            return result;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadAll(outPath);
        result.err = ReadAll(errPath);
        return result;
    }

    RunResult RunPrediction(std::vector<std::string> extra, const Environment& changes = {}) const
    {
        std::vector<std::string> arguments = {kAlmanacFile.string()};
        arguments.insert(arguments.end(), kPrediction.begin(), kPrediction.end());
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Run(arguments, changes);
    }

    fs::path home_;
    // Where standard output goes instead of a file in the home: an empty path closes it.
    std::optional<fs::path> stdoutTo_;
    // The largest file the program may write, in bytes.
    std::optional<rlim_t> fileSizeLimit_;

  private:
    // A run that hangs is killed and reported as a failure rather than hanging the suite.
    static bool WaitWithTimeout(pid_t pid, int& status)
    {
        constexpr auto kTimeout = std::chrono::seconds(60);
        const auto deadline = std::chrono::steady_clock::now() + kTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid)
                return true;
            if (done < 0)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not finish within " << kTimeout.count() << " s";
        return false;
    }

    // The NUL-terminated array of C strings that exec wants; valid while `strings` lives.
    static std::vector<char*> Pointers(std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;
        for (std::string& s : strings)
            pointers.push_back(s.data());
        pointers.push_back(nullptr);
        return pointers;
    }
};

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');)
        cells.push_back(cell);
    return cells;
}

struct PrintedRow {
    double rangeM = 0;
    double rangeRate = 0;
    double azimuthDeg = 0;
    double elevationDeg = 0;
};

struct AtTimePage {
    std::string dopLine;
    std::map<int, PrintedRow> rows;
};

// The page's fixed lines are checked here; the rows and the DOP line are returned.
AtTimePage ReadAtTimePage(const std::string& text)
{
    AtTimePage page;
    // CR LF throughout, no bare line feed.
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::size_t crLf = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++crLf;
    EXPECT_EQ(crLf, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));

    const std::vector<std::string> lines = Lines(text);
    constexpr std::size_t kHeadingLine = 9;
    if (lines.size() <= kHeadingLine) {
        ADD_FAILURE() << "short page:\n" << text;
        return page;
    }
    EXPECT_EQ(lines[0], "Predicted SVs - At Time");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[kHeadingLine], "Sv\tRange (m)\tDoppler (m/s)\tAz (deg)\tEv (deg)");
    page.dopLine = lines[7];
    for (std::size_t i = kHeadingLine + 1; i < lines.size(); ++i) {
        const auto cells = SplitTabs(lines[i]);
        if (cells.size() != 5) {
            ADD_FAILURE() << "not a row of five cells: " << lines[i];
            continue;
        }
        const int prn = std::stoi(cells[0]);
        EXPECT_FALSE(page.rows.contains(prn)) << "PRN " << prn << " printed twice";
        page.rows[prn] = {std::stod(cells[1]), std::stod(cells[2]), std::stod(cells[3]), std::stod(cells[4])};
    }
    return page;
}

void ExpectRowMatches(const PrintedRow& row, const Expected& x)
{
    EXPECT_NEAR(row.rangeM, x.rangeM, x.rangeTolerance);
    EXPECT_NEAR(row.rangeRate, x.rangeRate, x.rangeRateTolerance);
    // Truncation leaves the printed angle up to a tenth below the true one.
    const double azimuthShortfall = std::remainder(x.azimuthDeg - row.azimuthDeg, 360.0);
    EXPECT_GE(azimuthShortfall, -kAngleSlackDeg) << "true azimuth " << x.azimuthDeg;
    EXPECT_LT(azimuthShortfall, kTruncationDeg + kAngleSlackDeg) << "true azimuth " << x.azimuthDeg;
    const double elevationShortfall = x.elevationDeg - row.elevationDeg;
    EXPECT_GE(elevationShortfall, -kAngleSlackDeg) << "true elevation " << x.elevationDeg;
    EXPECT_LT(elevationShortfall, kTruncationDeg + kAngleSlackDeg) << "true elevation " << x.elevationDeg;
}

// ------------------------------------------------------------------ the tests

// The At Time page of `run` against the independent computation at GPS time `t`: which satellites
// show, their rows, and the GDOP of those shown.
void ExpectAtTimeMatchesTheOrbits(const RunResult& run, const AlmanacText& almanac, int fullWeek, double t)
{
    ASSERT_EQ(run.status, 0) << run.err;
    const AtTimePage page = ReadAtTimePage(run.out);
    ASSERT_GE(page.rows.size(), 4u) << run.out;

    const Site site = MakeSite(kSiteLatDeg, kSiteLonDeg, kSiteHeightM);
    std::map<int, Expected> expected;
    for (const OrbitSatellite& s : almanac.satellites)
        expected[s.prn] = Observe(s, fullWeek, almanac.toa, site, t);

    for (const auto& [prn, x] : expected) {
        if (std::fabs(x.elevationDeg - kMaskDeg) >= kMaskMarginDeg) {
            EXPECT_EQ(page.rows.contains(prn), x.elevationDeg >= kMaskDeg)
                << "PRN " << prn << " at elevation " << x.elevationDeg;
        }
    }

    std::vector<std::array<double, 3>> linesOfSight;
    for (const auto& [prn, row] : page.rows) {
        SCOPED_TRACE("PRN " + std::to_string(prn));
        ASSERT_TRUE(expected.contains(prn)) << "printed but not in the file";
        ExpectRowMatches(row, expected.at(prn));
        linesOfSight.push_back(expected.at(prn).lineOfSight);
    }

    const std::string dopLabel = "GDOP (3D+T) : ";
    ASSERT_TRUE(page.dopLine.starts_with(dopLabel)) << page.dopLine;
    EXPECT_NEAR(std::stod(page.dopLine.substr(dopLabel.size())), Gdop(linesOfSight), kDopSlack);
}

TEST_F(EndToEnd, AtTimeRowsMatchAnIndependentOrbitComputation)
{
    const AlmanacText almanac = ParseSem(ReadAll(kAlmanacFile));
    ASSERT_EQ(almanac.week, kSemWeek);
    ASSERT_EQ(almanac.satellites.size(), 31u);

    // The epoch's two ends and two instants between them.
    const struct {
        const char* text;
        double secondsOfDay;
    } times[] = {{"2015-10-19 06:00", 6 * 3600.0},
                 {"2015-10-19 09:30:00", 9.5 * 3600},
                 {"2015-10-19 13:47:30", 13 * 3600.0 + 47.5 * 60},
                 {"2015-10-19 18:00", 18 * 3600.0}};
    for (const auto& time : times) {
        SCOPED_TRACE(time.text);
        const RunResult run = RunPrediction({"--time", time.text, "--text", "at-time"});
        EXPECT_EQ(run.err, "");
        // The times given are UTC; in 2015 GPS time ran 17 s ahead of it.
        constexpr double kGpsMinusUtc = 17;
        ExpectAtTimeMatchesTheOrbits(run, almanac, almanac.week + kEraWeeks,
                                     kDaysFrom1980ToPredictionDay * kSecondsPerDay + time.secondsOfDay +
                                         kGpsMinusUtc);
    }
}

TEST_F(EndToEnd, AlmanacTextHasOnePagePerSatelliteOfTheFile)
{
    const AlmanacText almanac = ParseSem(ReadAll(kAlmanacFile));
    std::vector<int> filePrns;
    for (const OrbitSatellite& s : almanac.satellites)
        filePrns.push_back(s.prn);
    std::sort(filePrns.begin(), filePrns.end());

    const RunResult run = RunPrediction({"--text", "almanac"});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<int> pagePrns;
    std::vector<std::string> weeks;
    int titles = 0;
    for (const std::string& line : Lines(run.out)) {
        if (line.starts_with("SV PRN :\t"))
            pagePrns.push_back(std::stoi(line.substr(line.find('\t') + 1)));
        else if (line.find("Week :\t") != std::string::npos)
            weeks.push_back(line.substr(line.find('\t') + 1));
        else if (line.find(" / 31 )") != std::string::npos)
            ++titles;
    }
    EXPECT_EQ(pagePrns, filePrns);
    EXPECT_EQ(titles, static_cast<int>(filePrns.size()));
    // The settings' rollover turns the file's 10-bit week into the full one on every page.
    EXPECT_EQ(weeks,
              std::vector<std::string>(filePrns.size(), "    " + std::to_string(kSemWeek + kEraWeeks)));
}

std::vector<int> Prns(const std::map<int, PrintedRow>& rows)
{
    std::vector<int> prns;
    for (const auto& [prn, row] : rows)
        prns.push_back(prn);
    return prns;
}

// The YUMA file of February 2022 and the SEM file nearest to it, of October 2023: both weeks lie
// after the April 2019 rollover, which the default settings resolve.
const fs::path kYumaFile = fs::path(ZELT_TEST_DATA) / "almanacs" / "yuma-week0149-2022-02-17.txt";
const fs::path kNearestSemFile = fs::path(ZELT_TEST_DATA) / "almanacs" / "sem-week0238-2023-10-29.txt";
constexpr int kSecondEraWeeks = 2048;

std::vector<std::string> PredictionWith(const fs::path& almanac, const std::string& start,
                                        std::vector<std::string> extra)
{
    std::vector<std::string> arguments = {
        almanac.string(), "--site", "47.5,8.5,500", "--start", start, "--tz", "+00:00",
        "--mask",         "5",      "--dop",        "gdop"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

TEST_F(EndToEnd, YumaRowsMatchAnIndependentOrbitComputation)
{
    std::ofstream(home_ / "config" / "QRNT" / "Zeltplan.conf", std::ios::trunc) << "";
    const AlmanacText almanac = ParseYuma(ReadAll(kYumaFile));
    ASSERT_EQ(almanac.satellites.size(), 31u);
    constexpr double kDaysTo20220218 = 15384;
    for (const auto& [text, secondsOfDay] :
         {std::pair{"2022-02-18 06:00", 6 * 3600.0}, std::pair{"2022-02-18 14:21:10", 14 * 3600.0 + 1270}}) {
        SCOPED_TRACE(text);
        const RunResult run =
            Run(PredictionWith(kYumaFile, "2022-02-18 06:00", {"--time", text, "--text", "at-time"}));
        EXPECT_EQ(run.err, "");
        // The times given are UTC; in 2022 GPS time ran 18 s ahead of it.
        constexpr double kGpsMinusUtc = 18;
        ExpectAtTimeMatchesTheOrbits(run, almanac, almanac.week + kSecondEraWeeks,
                                     kDaysTo20220218 * kSecondsPerDay + secondsOfDay + kGpsMinusUtc);
    }

    const RunResult pages = Run(PredictionWith(kYumaFile, "2022-02-18 06:00", {"--text", "almanac"}));
    ASSERT_EQ(pages.status, 0) << pages.err;
    const std::string page11 = pages.out.substr(pages.out.find("SV PRN :\t11\r\n"));
    EXPECT_TRUE(page11.starts_with("SV PRN :\t11\r\nHealth :\t 63\r\n")) << page11.substr(0, 80);
    EXPECT_NE(pages.out.find("Week :\t    2197"), std::string::npos);
}

// The almanac of a YUMA text written as a SEM text: semicircles by the SEM readers' own constant, the
// inclination as an offset from 0.3 semicircles, fourteen digits; the clock terms, which move no
// satellite, left 0.
std::string AsSemText(const AlmanacText& almanac)
{
    std::string text = Printf("31  CURRENT.ALM\r\n %d %.0f\r\n\r\n", almanac.week, almanac.toa);
    for (const OrbitSatellite& s : almanac.satellites) {
        text += Printf("%d\r\n0\r\n0\r\n", s.prn);
        text += Printf("%.14E %.14E %.14E\r\n", s.eccentricity, s.inclination / kSemicircle - 0.3,
                       s.nodeRate / kSemicircle);
        text += Printf("%.14E %.14E %.14E\r\n", s.sqrtA, s.node0 / kSemicircle, s.argPerigee / kSemicircle);
        text += Printf("%.14E 0 0\r\n%d\r\n0\r\n\r\n", s.meanAnomaly / kSemicircle, s.health);
    }
    return text;
}

// The YUMA reader against the SEM reader on the same almanac: the program must print the same
// prediction from both. Radians read as semicircles, or a full inclination read as an offset, would
// move every satellite by tens of degrees.
TEST_F(EndToEnd, YumaGivesThePredictionOfTheSameAlmanacAsSem)
{
    std::ofstream(home_ / "config" / "QRNT" / "Zeltplan.conf", std::ios::trunc) << "";
    const fs::path twin = home_ / "yuma-as-sem.txt";
    std::ofstream(twin, std::ios::binary) << AsSemText(ParseYuma(ReadAll(kYumaFile)));
    // Fourteen digits against ten leave the orbits micrometres apart: the printed rows may differ by
    // one unit of their last place where a value sits on a rounding or truncation boundary.
    constexpr double kRangePrintedUnitM = 0.01;
    constexpr double kAnglePrintedUnitDeg = 0.1;
    constexpr double kDopPrintedUnit = 0.1;
    constexpr double kSlack = 1e-9;
    // A day and a week after the almanac's epoch.
    for (const char* time : {"2022-02-18 06:00", "2022-02-18 15:30", "2022-02-24 12:00"}) {
        SCOPED_TRACE(time);
        const std::vector<std::string> atTime = {"--text", "at-time"};
        const RunResult yumaRun = Run(PredictionWith(kYumaFile, time, atTime));
        const RunResult semRun = Run(PredictionWith(twin, time, atTime));
        ASSERT_EQ(yumaRun.status, 0) << yumaRun.err;
        ASSERT_EQ(semRun.status, 0) << semRun.err;
        const AtTimePage yuma = ReadAtTimePage(yumaRun.out);
        const AtTimePage sem = ReadAtTimePage(semRun.out);
        ASSERT_GE(yuma.rows.size(), 4u);
        EXPECT_EQ(Prns(yuma.rows), Prns(sem.rows));
        for (const auto& [prn, row] : yuma.rows) {
            if (!sem.rows.contains(prn))
                continue;
            const PrintedRow& other = sem.rows.at(prn);
            EXPECT_NEAR(row.rangeM, other.rangeM, kRangePrintedUnitM + kSlack) << "PRN " << prn;
            EXPECT_NEAR(row.rangeRate, other.rangeRate, kRangePrintedUnitM + kSlack) << "PRN " << prn;
            EXPECT_NEAR(std::remainder(row.azimuthDeg - other.azimuthDeg, 360.0), 0,
                        kAnglePrintedUnitDeg + kSlack)
                << "PRN " << prn;
            EXPECT_NEAR(row.elevationDeg, other.elevationDeg, kAnglePrintedUnitDeg + kSlack) << "PRN " << prn;
        }
        const std::string dopLabel = "GDOP (3D+T) : ";
        ASSERT_TRUE(yuma.dopLine.starts_with(dopLabel)) << yuma.dopLine;
        EXPECT_NEAR(std::stod(yuma.dopLine.substr(dopLabel.size())),
                    std::stod(sem.dopLine.substr(dopLabel.size())), kDopPrintedUnit + kSlack);
    }
}

// One satellite's orbital plane as the Almanac page prints it.
struct PrintedPlane {
    double inclinationRad = 0;
    double nodeRad = 0;
    double nodeRateRadS = 0;
    int week = 0;
    double toa = 0;
};

// The planes of `--text almanac`, by PRN.
std::map<int, PrintedPlane> PrintedPlanes(const std::string& text)
{
    const auto dms = [](const std::string& value) {
        int d = 0, m = 0;
        double seconds = 0;
        EXPECT_EQ(std::sscanf(value.c_str(), "%d\u00b0%d'%lf", &d, &m, &seconds), 3) << value;
        return (d + m / 60.0 + seconds / 3600) / kDegreesPerRadian;
    };
    std::map<int, PrintedPlane> planes;
    int prn = 0;
    for (const std::string& line : Lines(text)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string label = line.substr(0, tab);
        const std::string value = line.substr(tab + 1);
        if (label == "SV PRN :")
            prn = std::stoi(value);
        else if (label == "Orbital Inclination :")
            planes[prn].inclinationRad = dms(value);
        else if (label == "Right Ascen at TOA :")
            planes[prn].nodeRad = dms(value);
        else if (label == "Rate of Right Ascen (deg/s) :")
            planes[prn].nodeRateRadS =
                std::stod(value) / kDegreesPerRadian; // its "E-7" reads as the exponent
        else if (label == "Time of Applicability (s) :")
            planes[prn].toa = std::stod(value);
        else if (label == " Week :")
            planes[prn].week = std::stoi(value);
    }
    return planes;
}

// The normal of a plane in the earth-fixed frame at GPS time t, its node moved on at its rate.
std::array<double, 3> PlaneNormal(const PrintedPlane& p, double t)
{
    const double tk = t - (p.week * kSecondsPerWeek + p.toa);
    const double node = p.nodeRad + (p.nodeRateRadS - kEarthRate) * tk - kEarthRate * p.toa;
    return {std::sin(node) * std::sin(p.inclinationRad), -std::cos(node) * std::sin(p.inclinationRad),
            std::cos(p.inclinationRad)};
}

// The nearest SEM file is 89 weeks younger than the YUMA file: along their orbits the satellites
// drift apart by tens of degrees in that time (up to 31 degrees of elevation measured at a site),
// but their orbital planes stay: carried to the SEM file's epoch, the planes of the two files agree
// within 1.4 degrees for every satellite that kept its PRN.
TEST_F(EndToEnd, YumaAndTheNearestSemFileShareTheOrbitalPlanes)
{
    std::ofstream(home_ / "config" / "QRNT" / "Zeltplan.conf", std::ios::trunc) << "";
    const std::vector<std::string> pages = {"--text", "almanac"};
    const RunResult yumaRun = Run(PredictionWith(kYumaFile, "2023-10-30 06:00", pages));
    const RunResult semRun = Run(PredictionWith(kNearestSemFile, "2023-10-30 06:00", pages));
    ASSERT_EQ(yumaRun.status, 0) << yumaRun.err;
    ASSERT_EQ(semRun.status, 0) << semRun.err;
    const auto yuma = PrintedPlanes(yumaRun.out);
    const auto sem = PrintedPlanes(semRun.out);
    ASSERT_EQ(yuma.size(), 31u);
    ASSERT_EQ(sem.size(), 31u);
    EXPECT_EQ(yuma.begin()->second.week, 149 + kSecondEraWeeks);
    EXPECT_EQ(sem.begin()->second.week, 238 + kSecondEraWeeks);

    // PRN 22 went from one satellite to another (SVN 44 in the SEM file), in a plane 90 degrees away.
    constexpr int kReassignedPrn = 22;
    // Lunisolar pull turns the planes by up to about a degree a year; the node rates of the almanac
    // carry the rest.
    constexpr double kPlaneToleranceDeg = 2.0;
    const PrintedPlane& epoch = sem.begin()->second;
    const double t = epoch.week * kSecondsPerWeek + epoch.toa;
    int compared = 0;
    for (const auto& [prn, plane] : yuma) {
        if (!sem.contains(prn) || prn == kReassignedPrn)
            continue;
        const auto a = PlaneNormal(plane, t);
        const auto b = PlaneNormal(sem.at(prn), t);
        const double cosine = std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0);
        EXPECT_LT(std::acos(cosine) * kDegreesPerRadian, kPlaneToleranceDeg) << "PRN " << prn;
        ++compared;
    }
    EXPECT_EQ(compared, 29);
}

// Under the default rule a 2014 week of 799 would be week 2847, in 2034; the computer's clock, years
// before that, puts it one rollover earlier. The page shows the week and the age it gives.
TEST_F(EndToEnd, ASemFileOf2014IsNotDatedInTheFuture)
{
    std::ofstream(home_ / "config" / "QRNT" / "Zeltplan.conf", std::ios::trunc) << "";
    const fs::path file = fs::path(ZELT_TEST_DATA) / "almanacs" / "sem-week0799-2014-12-15.al3";
    // The almanac's epoch is 2014-12-15 16:57:36; the epoch starts 13 h 2 min 24 s later.
    const RunResult run = Run(PredictionWith(file, "2014-12-16 06:00", {"--text", "almanac"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "an almanac of the prediction's own day is not too old";
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " Week :\t    1823"), 31);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Age at Epoch Start (days) :\t     0.5"), 31);
}

TEST_F(EndToEnd, UnusableInvocationsFailWithOneLineNamingTheCause)
{
    const std::string missing = (home_ / "no-such-almanac.txt").string();
    const std::string noise = (home_ / "noise.txt").string();
    std::ofstream(noise, std::ios::binary) << "qwpo 17 zz;;\r\n\r\n#!x 0x3F ~~\r\nlorem 1e999 -\r\n\r\n";

    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string named;
    } cases[] = {
        {{kAlmanacFile.string(), "--mask", "95", "--text", "at-time"}, 2, "--mask"},
        {{kAlmanacFile.string(), "--tz", "5", "--text", "at-time"}, 2, "--tz"},
        {{kAlmanacFile.string(), "--site", "91,0,0", "--text", "at-time"}, 2, "--site"},
        {{kAlmanacFile.string(), "--frobnicate", "--text", "at-time"}, 2, "--frobnicate"},
        {{kAlmanacFile.string(), "--start", "2015-10-19 06:00", "--tz", "+00:00", "--time",
          "2015-10-19 18:01", "--text", "at-time"},
         2,
         "--time"},
        {{kAlmanacFile.string(), "--start", "2015-10-19 06:00", "--tz", "+00:00", "--time",
          "2015-10-19 05:59", "--text", "at-time"},
         2,
         "--time"},
        {{missing, "--text", "at-time"}, 3, missing},
        {{noise, "--text", "at-time"}, 3, noise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// A damaged file imports what is sound, says on one line how many records it skipped and from where
// the file stops making sense, and ends with status 6 once the outputs are written.
TEST_F(EndToEnd, ADamagedAlmanacSaysWhatItSkippedAndEndsWithStatusSix)
{
    const std::string sem = ReadAll(kAlmanacFile);
    const std::string cut = (home_ / "cut.txt").string();
    const std::size_t half = sem.size() / 2;
    std::ofstream(cut, std::ios::binary) << sem.substr(0, half);
    // The second record's eccentricity made 0.99999999: no satellite flies such an orbit.
    const std::string eccentric = (home_ / "eccentric.txt").string();
    std::string wild = sem;
    const std::size_t secondRecord = wild.find("\r\n\r\n", wild.find("\r\n\r\n") + 4) + 4;
    const std::size_t eccentricity =
        wild.find("\r\n", wild.find("\r\n", wild.find("\r\n", secondRecord) + 2) + 2) + 2;
    wild.replace(eccentricity, 21, " 9.99999990000000E-01");
    std::ofstream(eccentric, std::ios::binary) << wild;
    // A run of NULs inside the sixth record hides the rest of the file from the reader.
    const std::string nuls = (home_ / "nuls.txt").string();
    std::size_t sixthRecord = 0;
    for (int record = 0; record < 6; ++record)
        sixthRecord = sem.find("\r\n\r\n", sixthRecord) + 4;
    std::ofstream(nuls, std::ios::binary)
        << sem.substr(0, sixthRecord + 10) << std::string(300, '\0') << sem.substr(sixthRecord + 10);
    long hidden = 0;
    for (std::size_t end = sem.find("\r\n\r\n", sixthRecord); end != std::string::npos;
         end = sem.find("\r\n\r\n", end + 4))
        ++hidden;

    const struct {
        std::string file;
        std::string skipped;
        std::size_t offset;
    } cases[] = {
        {cut, "16 records skipped", sem.rfind("\r\n\r\n", half) + 4},
        {eccentric, "1 record skipped", secondRecord},
        {nuls, std::to_string(hidden) + " records skipped", sixthRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const RunResult run = Run({c.file, "--site", "47.5,8.5,500", "--text", "almanac"});
        EXPECT_EQ(run.status, 6) << run.err;
        EXPECT_NE(run.out.find("Almanac"), std::string::npos);
        const std::string line = "zeltplan: " + c.file + ": " + c.skipped +
                                 ", the file makes no sense from byte " + std::to_string(c.offset) + " on\n";
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    }
}

// Devices and FIFOs are refused at once, with a message, wherever the program reads a file: an
// endless or blocking input used to hang the program or grow its memory without bound.
TEST_F(EndToEnd, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const std::string fifo = (home_ / "input.fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string site = "47.5,8.5,500";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"/dev/zero", "--site", site, "--text", "at-time"}, 3, "/dev/zero is not a regular file"},
        {{"/dev/urandom", "--site", site, "--text", "almanac"}, 3, "/dev/urandom is not a regular file"},
        {{fifo, "--site", site, "--text", "at-time"}, 3, fifo + " is not a regular file"},
        {{kAlmanacFile.string(), "--site-file", "/dev/zero", "--text", "at-time"},
         2,
         "/dev/zero is not a readable site file"},
        {{kAlmanacFile.string(), "--site-file", fifo, "--text", "at-time"},
         2,
         fifo + " is not a readable site file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[2]);
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    for (const char* format : {"sem", "ascii", "binary", "zorvane"}) {
        SCOPED_TRACE(format);
        const RunResult run = Run({"/dev/zero", "--format", format, "--site", site, "--text", "at-time"});
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find("/dev/zero is not a regular file"), std::string::npos) << run.err;
    }
}

// A stored site or almanac that is a FIFO or a device is passed over like a missing one.
TEST_F(EndToEnd, StoredFilesThatAreNotRegularFilesAreSkipped)
{
    fs::create_directories(home_ / "data" / "data");
    fs::create_symlink("/dev/zero", home_ / "data" / "data" / "site.dat");
    ASSERT_EQ(mkfifo((home_ / "data" / "data" / "almanac.dat").c_str(), 0600), 0);
    const RunResult run = Run({"--start", "2015-10-19 06:00", "--tz", "+00:00", "--text", "at-time"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Predicted SVs - At Time"), std::string::npos);
}

// A stored orbit file that no longer reads is named, and the run ends with status 6; a run that
// writes nothing leaves it where it is.
TEST_F(EndToEnd, ADamagedOrbitStoreIsNamedAndEndsWithStatusSix)
{
    const fs::path store = home_ / "data" / "data" / "orbits.dat";
    fs::create_directories(store.parent_path());
    std::ofstream(store, std::ios::binary) << std::string(100, '\x5a');
    const RunResult run = Run({"--start", "2015-10-19 06:00", "--tz", "+00:00", "--text", "at-time"});
    EXPECT_EQ(run.status, 6) << run.err;
    EXPECT_NE(run.out.find("Predicted SVs - At Time"), std::string::npos);
    EXPECT_NE(run.err.find("zeltplan: The stored orbit data in " + store.string() + " could not be read"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(fs::file_size(store), 100U);
}

// A site's name is the user's own text: no control character of it reaches standard output.
TEST_F(EndToEnd, ControlCharactersOfTheSiteNameNeverReachTheOutput)
{
    const RunResult run = Run({kAlmanacFile.string(), "--site", "47.5,8.5,500,\x1b[2J\x1b]0;x\a\rHut\x7f",
                               "--start", "2015-10-19 06:00", "--tz", "+00:00", "--text", "at-time"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("?[2J?]0;x??Hut?"), std::string::npos) << run.out;
    for (std::size_t i = 0; i < run.out.size(); ++i) {
        const char c = run.out[i];
        const bool lineEnd =
            (c == '\r' && run.out[i + 1] == '\n') || (c == '\n' && i > 0 && run.out[i - 1] == '\r');
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && !lineEnd)
            ADD_FAILURE() << "control character " << int(c) << " at " << i;
    }
}

// The comma-decimal locale is built from the system's sources into a private folder, so that the
// test needs no locale installed.
std::optional<fs::path> CommaDecimalLocale(const fs::path& folder, std::string& why)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // localedef's status also counts warnings about the character map; the compiled category is
    // what counts.
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + (folder / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());
    if (!fs::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC")) {
        why = "localedef could not build de_DE.UTF-8 (no localedef or no locale sources)";
        return std::nullopt;
    }
    return folder;
}

// Numbers are written alike whatever the user's locale: a comma-decimal one used to turn
// "20245047.06" into "20245047,06" and split every CSV number in two.
TEST_F(EndToEnd, NumbersAreWrittenAlikeUnderACommaDecimalLocale)
{
    std::string why;
    const auto locales = CommaDecimalLocale(home_ / "locales", why);
    if (!locales)
        GTEST_SKIP() << why;
    const Environment german = {{"LOCPATH", locales->string()}, {"LC_ALL", "de_DE.UTF-8"}};

    const RunResult c = RunPrediction(
        {"--time", "2015-10-19 09:30", "--text", "at-time", "--csv", (home_ / "c.csv").string()});
    const RunResult de = RunPrediction(
        {"--time", "2015-10-19 09:30", "--text", "at-time", "--csv", (home_ / "de.csv").string()}, german);
    ASSERT_EQ(c.status, 0) << c.err;
    ASSERT_EQ(de.status, 0) << de.err;
    // The dates in the captions follow the locale; the table and the DOP below them do not.
    const std::vector<std::string> cLines = Lines(c.out);
    const std::vector<std::string> deLines = Lines(de.out);
    constexpr std::size_t kDopLine = 7;
    ASSERT_GT(cLines.size(), kDopLine + 3);
    EXPECT_EQ(std::vector<std::string>(deLines.begin() + std::min(kDopLine, deLines.size()), deLines.end()),
              std::vector<std::string>(cLines.begin() + kDopLine, cLines.end()));
    const std::string csv = ReadAll(home_ / "c.csv");
    EXPECT_NE(csv.find("."), std::string::npos);
    const std::string deCsv = ReadAll(home_ / "de.csv");
    const auto differ = std::mismatch(csv.begin(), csv.end(), deCsv.begin(), deCsv.end());
    EXPECT_TRUE(differ.first == csv.end() && differ.second == deCsv.end())
        << "the CSVs part at \"" << std::string(differ.second, std::min(differ.second + 60, deCsv.end()))
        << "\"";
}

// A command-line run without a runtime folder prints only its own messages.
TEST_F(EndToEnd, AHeadlessRunWithoutARuntimeFolderWarnsOfNothing)
{
    for (const char* output : {"--text", "--render"}) {
        SCOPED_TRACE(output);
        std::vector<std::string> arguments = {"--text", "at-time"};
        if (std::string(output) == "--render")
            arguments = {"--render", "polar", "--out", (home_ / "polar.png").string()};
        const RunResult run = RunPrediction(arguments, {{"XDG_RUNTIME_DIR", std::nullopt}});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
    }
}

// Without a display the window cannot open: one line points to the options that need none, and
// those keep working.
TEST_F(EndToEnd, WithoutADisplayTheWindowSaysSoInOneLine)
{
    const Environment noDisplay = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}};
    Environment xcbOnly = noDisplay;
    xcbOnly["QT_QPA_PLATFORM"] = "wayland;xcb";
    // A display that nobody serves: the platform plugin cannot start.
    Environment unreachable = noDisplay;
    unreachable["DISPLAY"] = ":9999";
    unreachable["QT_QPA_PLATFORM"] = "xcb";
    Environment nothing;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        nothing[entry.substr(0, entry.find('='))] = std::nullopt;
    }
    for (const auto& [name, value] : PinnedEnvironment())
        nothing[name] = std::nullopt;
    const std::pair<const char*, Environment> cases[] = {{"no display", noDisplay},
                                                         {"xcb or wayland", xcbOnly},
                                                         {"unreachable display", unreachable},
                                                         {"empty environment", nothing}};
    for (const auto& [name, environment] : cases) {
        const RunResult run = Run({kAlmanacFile.string()}, environment);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": " << run.err;
        EXPECT_NE(run.err.find("--render"), std::string::npos) << name << ": " << run.err;
        EXPECT_NE(run.err.find("--text"), std::string::npos) << name << ": " << run.err;
    }
    const RunResult headless = RunPrediction({"--text", "at-time"}, noDisplay);
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_FALSE(headless.out.empty());
}

// The version is told without a display, settings or data.
TEST_F(EndToEnd, VersionIsPrintedWithoutADisplay)
{
    const RunResult run = Run({"--version"}, {{"DISPLAY", std::nullopt},
                                              {"WAYLAND_DISPLAY", std::nullopt},
                                              {"QT_QPA_PLATFORM", std::nullopt},
                                              {"ZELTPLAN_HOME", (home_ / "missing").string()}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("zeltplan ") + ProgramVersion() + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(home_ / "missing"));
}

// The rows of an At Time page by PRN.
std::map<int, PrintedRow> AtTimeRows(const RunResult& run)
{
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadAtTimePage(run.out).rows;
}

TEST_F(EndToEnd, AnAlmanacOlderThanSixtyDaysIsWarnedOfOnStandardError)
{
    const RunResult run = Run({kAlmanacFile.string(), "--site", "47.5,8.5,500", "--start", "2016-01-20 06:00",
                               "--tz", "+00:00", "--text", "at-time"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zeltplan: WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION\n");
    EXPECT_TRUE(run.out.starts_with("Predicted SVs - At Time")) << run.out;
}

// A site file brings the site and its curtain; --curtain puts the curtain to use. This one hides the
// whole sky up to 80 degrees.
TEST_F(EndToEnd, ASiteFileBringsItsSiteAndCurtain)
{
    SiteRecord site;
    site.name = "Walled garden";
    site.latitude = kSiteLatDeg * kPi / 180;
    site.longitude = kSiteLonDeg * kPi / 180;
    site.altitude = kSiteHeightM;
    CObstruction wall;
    wall.points = {{0, 0}, {0, 800}, {3599, 800}, {3599, 0}};
    site.curtain.obstructions.push_back(wall);
    const std::string path = (home_ / "garden.pos").string();
    ASSERT_TRUE(WriteSiteFile(path, site));

    const std::vector<std::string> base = {kAlmanacFile.string(),
                                           "--site-file",
                                           path,
                                           "--start",
                                           "2015-10-19 06:00",
                                           "--tz",
                                           "+00:00",
                                           "--text",
                                           "at-time"};
    const RunResult open = Run(base);
    const auto rows = AtTimeRows(open);
    EXPECT_GE(rows.size(), 4u);
    EXPECT_NE(open.out.find("Walled garden"), std::string::npos) << open.out;
    // The same rows as the site typed as an option.
    EXPECT_EQ(Prns(rows), Prns(AtTimeRows(RunPrediction({"--text", "at-time"}))));

    std::vector<std::string> walled = base;
    walled.push_back("--curtain");
    const auto hidden = AtTimeRows(Run(walled));
    for (const auto& [prn, row] : hidden)
        EXPECT_GE(row.elevationDeg, 80) << "PRN " << prn << " behind the curtain";
    EXPECT_LT(hidden.size(), rows.size());

    std::ofstream(home_ / "broken.pos", std::ios::binary) << "\x05Po";
    const RunResult broken =
        Run({kAlmanacFile.string(), "--site-file", (home_ / "broken.pos").string(), "--text", "at-time"});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err,
              "zeltplan: --site-file: " + (home_ / "broken.pos").string() + " is not a readable site file\n");
}

TEST_F(EndToEnd, DeselectedSatellitesAreLeftOut)
{
    const auto all = AtTimeRows(RunPrediction({"--text", "at-time"}));
    ASSERT_GE(all.size(), 6u);
    const std::vector<int> prns = Prns(all);
    const std::string two = std::to_string(prns[0]) + "," + std::to_string(prns[2]);
    const auto rest = AtTimeRows(RunPrediction({"--deselect", two, "--text", "at-time"}));
    std::vector<int> expected = prns;
    expected.erase(expected.begin() + 2);
    expected.erase(expected.begin());
    EXPECT_EQ(Prns(rest), expected);
}

// VDOP has no 2D+T value: with VDOP stored, --2d alone is refused, and with another type it is used.
TEST_F(EndToEnd, TwoDimensionalDopWithAStoredVdop)
{
    std::ofstream(home_ / "config" / "QRNT" / "Zeltplan.conf")
        << kRolloverSettings << "[Options]\nDopType=3\n";
    const std::vector<std::string> base = {kAlmanacFile.string(),
                                           "--site",
                                           "47.5,8.5,500",
                                           "--start",
                                           "2015-10-19 06:00",
                                           "--tz",
                                           "+00:00",
                                           "--text",
                                           "at-time"};
    std::vector<std::string> stored = base;
    const RunResult vdop = Run(stored);
    ASSERT_EQ(vdop.status, 0) << vdop.err;
    EXPECT_EQ(ReadAtTimePage(vdop.out).dopLine.rfind("VDOP (3D+T) : ", 0), 0u) << vdop.out;

    std::vector<std::string> twoD = base;
    twoD.push_back("--2d");
    const RunResult refused = Run(twoD);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("zeltplan: --2d: ", 0), 0u) << refused.err;

    twoD.insert(twoD.end(), {"--dop", "hdop"});
    const RunResult hdop = Run(twoD);
    ASSERT_EQ(hdop.status, 0) << hdop.err;
    EXPECT_EQ(ReadAtTimePage(hdop.out).dopLine.rfind("HDOP (2D+T) : ", 0), 0u) << hdop.out;
}

// A forced kind reads the file as that kind, even against its content.
TEST_F(EndToEnd, AForcedFormatIsTheKindRead)
{
    EXPECT_EQ(AtTimeRows(RunPrediction({"--format", "sem", "--text", "at-time"})).size(),
              AtTimeRows(RunPrediction({"--text", "at-time"})).size());
    for (const char* other : {"ascii", "binary", "zorvane"}) {
        SCOPED_TRACE(other);
        const RunResult run = RunPrediction({"--format", other, "--text", "at-time"});
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(kAlmanacFile.string()), std::string::npos) << run.err;
    }
}

// Every file below the private home, with its bytes.
std::map<fs::path, std::string> Snapshot(const fs::path& home)
{
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), home)] = ReadAll(entry.path());
    }
    return files;
}

// A headless run reads the stored files and settings but writes nothing but its output.
TEST_F(EndToEnd, AHeadlessRunWritesNothingButItsOutput)
{
    const auto before = Snapshot(home_);
    const std::string csv = (home_ / "out.csv").string();
    const RunResult run = RunPrediction({"--text", "almanac", "--csv", csv, "--mask", "10", "--dop", "pdop"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto after = Snapshot(home_);
    EXPECT_EQ(after.erase("out.csv"), 1u);
    after.erase("stdout");
    after.erase("stderr");
    EXPECT_EQ(after, before);
}

std::vector<std::string> SplitCommas(const std::string& line)
{
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    if (!line.empty() && line.back() == ',')
        cells.emplace_back();
    return cells;
}

// The prediction of the other tests on a clock two hours ahead of UTC: the same instants.
std::vector<std::string> AtPlusTwoHours(std::vector<std::string> extra)
{
    std::vector<std::string> arguments = {"--tz", "+02:00", "--start", "2015-10-19 08:00"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// The CSV: the site, the almanac and the settings in '#' lines, a header, then a row per satellite
// and sample with its local and UTC times, and the DOP of the satellites above the mask as an
// independent computation has it.
TEST_F(EndToEnd, TheCsvHoldsEverySampleWithItsDop)
{
    AlmanacText almanac = ParseSem(ReadAll(kAlmanacFile));
    std::sort(almanac.satellites.begin(), almanac.satellites.end(),
              [](const OrbitSatellite& p, const OrbitSatellite& q) { return p.prn < q.prn; });
    const int fullWeek = almanac.week + kEraWeeks;
    const Site site = MakeSite(kSiteLatDeg, kSiteLonDeg, kSiteHeightM);
    const std::string path = (home_ / "samples.csv").string();
    const RunResult run = RunPrediction(AtPlusTwoHours({"--csv", path}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "# site: Unnamed; latitude_deg 47.5000000; longitude_deg 8.5000000; height_m 500.000");
    EXPECT_EQ(lines[1],
              "# almanac: 31 satellites; newest week 1867, toa 61440 s (2015-10-18T17:04:00+00:00)");
    EXPECT_EQ(lines[2],
              "# epoch: start 2015-10-19T08:00:00+02:00; duration_h 12.000; step_s 360.0; mask_deg 5.0; "
              "curtain ignored; deselected none; dop GDOP 3D+T");
    EXPECT_EQ(lines[3],
              "local_time,utc_time,prn,azimuth_deg,elevation_deg,range_m,range_rate_mps,visible,dop,"
              "sat,system");
    constexpr std::size_t kFirstRow = 4;

    constexpr int kSamples = 121;
    constexpr double kStepS = 12 * 3600.0 / 120;
    // Printed with three decimals: half a unit of the last place, and the rest of either computation.
    constexpr double kDopThreeDecimalsSlack = 0.0005 + 0.001;
    const std::size_t satellites = almanac.satellites.size();
    ASSERT_EQ(lines.size(), kFirstRow + kSamples * satellites);
    for (int k = 0; k < kSamples; k += 10) {
        SCOPED_TRACE("sample " + std::to_string(k));
        // The CSV's times are UTC; the orbits run 17 s ahead of it, on GPS time.
        constexpr double kGpsMinusUtc = 17;
        const double t =
            kDaysFrom1980ToPredictionDay * kSecondsPerDay + 6 * 3600.0 + k * kStepS + kGpsMinusUtc;
        const int minutes = 6 * 60 + static_cast<int>(k * kStepS / 60);
        const std::string utc = Printf("2015-10-19T%02d:%02d:00+00:00", minutes / 60, minutes % 60);
        const std::string local = Printf("2015-10-19T%02d:%02d:00+02:00", minutes / 60 + 2, minutes % 60);
        std::vector<std::array<double, 3>> linesOfSight;
        bool nearMask = false;
        std::string dop;
        for (std::size_t i = 0; i < satellites; ++i) {
            const std::string& line = lines[kFirstRow + k * satellites + i];
            const std::vector<std::string> cells = SplitCommas(line);
            ASSERT_EQ(cells.size(), 11u) << line;
            EXPECT_EQ(cells[9], Printf("G%02d", std::stoi(cells[2]))) << line;
            EXPECT_EQ(cells[10], "GPS") << line;
            EXPECT_EQ(cells[0], local) << line;
            EXPECT_EQ(cells[1], utc) << line;
            const OrbitSatellite& s = almanac.satellites[i];
            EXPECT_EQ(std::stoi(cells[2]), s.prn) << line;
            const Expected x = Observe(s, fullWeek, almanac.toa, site, t);
            EXPECT_NEAR(std::stod(cells[4]), x.elevationDeg, kTruncationDeg + kAngleSlackDeg) << line;
            EXPECT_NEAR(std::stod(cells[5]), x.rangeM, x.rangeTolerance) << line;
            const bool aboveMask = x.elevationDeg >= kMaskDeg;
            nearMask = nearMask || std::fabs(x.elevationDeg - kMaskDeg) < kMaskMarginDeg;
            if (std::fabs(x.elevationDeg - kMaskDeg) >= kMaskMarginDeg) {
                EXPECT_EQ(cells[7], aboveMask ? "1" : "0") << line;
            }
            if (aboveMask)
                linesOfSight.push_back(x.lineOfSight);
            if (i > 0) {
                EXPECT_EQ(cells[8], dop) << "one DOP for the whole sample";
            }
            dop = cells[8];
        }
        ASSERT_EQ(dop.size() - dop.find('.'), 4u) << dop << ": three decimals";
        if (!nearMask && linesOfSight.size() >= 4) {
            EXPECT_NEAR(std::stod(dop), Gdop(linesOfSight), kDopThreeDecimalsSlack);
        }
    }
}

// The cells of a JSON row as the CSV writes them: strings without quotes, booleans as 1 and 0, null as
// nothing.
std::vector<std::vector<std::string>> JsonRows(const std::string& json)
{
    static const std::regex kRow(
        R"re(\{"local_time": "([^"]*)", "utc_time": "([^"]*)", "prn": (\d+), "azimuth_deg": ([-0-9.]+), )re"
        R"re("elevation_deg": ([-0-9.]+), "range_m": ([-0-9.]+), "range_rate_mps": ([-0-9.]+), )re"
        R"re("visible": (true|false), "dop": ([-0-9.]+|null), "sat": "([A-Z]\d\d)", "system": "([A-Za-z]+)"\})re");
    std::vector<std::vector<std::string>> rows;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), kRow); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> cells;
        for (std::size_t i = 1; i < it->size(); ++i)
            cells.push_back((*it)[i].str());
        cells[7] = cells[7] == "true" ? "1" : "0";
        if (cells[8] == "null")
            cells[8].clear();
        rows.push_back(cells);
    }
    return rows;
}

// The JSON holds the CSV's rows, and the settings that made them.
TEST_F(EndToEnd, TheJsonHoldsTheCsvRowsAndTheSettings)
{
    const std::string csvPath = (home_ / "samples.csv").string();
    const std::string jsonPath = (home_ / "samples.json").string();
    const RunResult run = Run({kAlmanacFile.string(), "--site", "47.5,8.5,500,Hut \"North\"\\2", "--start",
                               "2015-10-19 08:00", "--tz", "+02:00", "--mask", "10", "--deselect", "3,17",
                               "--dop", "pdop", "--2d", "--csv", csvPath, "--json", jsonPath});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string json = ReadAll(jsonPath);
    std::vector<std::vector<std::string>> csvRows;
    for (const std::string& line : Lines(ReadAll(csvPath))) {
        if (!line.starts_with("#") && !line.starts_with("local_time"))
            csvRows.push_back(SplitCommas(line));
    }
    ASSERT_EQ(csvRows.size(), 121u * 31);
    EXPECT_EQ(JsonRows(json), csvRows);
    EXPECT_TRUE(json.starts_with("{\n  \"site\": {\"name\": \"Hut \\\"North\\\"\\\\2\", \"latitude_deg\": "
                                 "47.5000000, \"longitude_deg\": 8.5000000, \"height_m\": 500.000},\n"))
        << json.substr(0, 200);
    for (const char* member :
         {"\"almanac\": {\"satellites\": 31, \"week\": 1867, \"toa_s\": 61440, \"epoch_utc\": "
          "\"2015-10-18T17:04:00+00:00\"}",
          "\"start_local\": \"2015-10-19T08:00:00+02:00\"", "\"start_utc\": \"2015-10-19T06:00:00+00:00\"",
          "\"duration_h\": 12.000", "\"local_minus_utc_s\": 7200", "\"mask_deg\": 10.0", "\"curtain\": false",
          "\"deselected\": [3, 17]", "\"dop_type\": \"PDOP\"", "\"dop_mode\": \"2D+T\""})
        EXPECT_NE(json.find(member), std::string::npos) << member;
    EXPECT_TRUE(json.ends_with("}\n  ]\n}\n"));
}

// A horizon file is the curtain: a wall 85 degrees high from 300 degrees across north to 60 hides
// every satellite there, and no other.
TEST_F(EndToEnd, AHorizonFileIsTheCurtain)
{
    const std::string horizon = (home_ / "horizon.txt").string();
    std::ofstream(horizon) << "# a wall across north\n60 85\n61 0\n299, 0\n300 85\n";
    const std::string path = (home_ / "samples.csv").string();
    const RunResult run = RunPrediction({"--horizon", horizon, "--csv", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadAll(path).find("curtain used"), std::string::npos) << "--horizon puts the curtain to use";
    int behindTheWall = 0;
    int elsewhere = 0;
    for (const std::string& line : Lines(ReadAll(path))) {
        const std::vector<std::string> cells = SplitCommas(line);
        if (line.starts_with("#") || cells.size() != 11 || cells[0] == "local_time")
            continue;
        const double az = std::stod(cells[3]);
        const double el = std::stod(cells[4]);
        if (el < kMaskDeg + kTruncationDeg)
            continue;
        if ((az > 300.1 || az < 59.9) && el < 84.9) {
            EXPECT_EQ(cells[7], "0") << line;
            ++behindTheWall;
        } else if (az > 61.1 && az < 298.9) {
            EXPECT_EQ(cells[7], "1") << line;
            ++elsewhere;
        }
    }
    EXPECT_GT(behindTheWall, 20);
    EXPECT_GT(elsewhere, 500);

    std::ofstream(horizon, std::ios::trunc) << "10 5\n20 6\n15 7\n";
    const RunResult bad = RunPrediction({"--horizon", horizon, "--text", "at-time"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "zeltplan: --horizon: Line 3 of " + horizon +
                           ": the azimuths must not decrease from line to line.\n");
}

const std::string kWashingtonTile = (fs::path(ZELT_TEST_DATA) / "dem" / "N44W072.hgt.zip").string();
// Pinkham Notch, at the eastern foot of Mount Washington.
const std::vector<std::string> kNotch = {"--site", "44.2573,-71.2530,620,Pinkham", "--mask", "0"};

std::vector<std::string> WithArguments(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// In a valley the mountains hide satellites that the open sky would show, and the horizon written is
// the one the prediction used.
TEST_F(EndToEnd, TerrainHidesTheSatellitesBehindTheMountains)
{
    const std::string open = (home_ / "open.csv").string();
    const std::string valley = (home_ / "valley.csv").string();
    const std::string horizonFile = (home_ / "horizon.txt").string();
    ASSERT_EQ(RunPrediction(WithArguments(kNotch, {"--csv", open})).status, 0);
    const RunResult run = RunPrediction(WithArguments(
        kNotch, {"--terrain", kWashingtonTile, "--csv", valley, "--write-horizon", horizonFile}));
    ASSERT_EQ(run.status, 0) << run.err;
    // The tile ends 29 km south of the notch.
    EXPECT_NE(run.err.find("The elevation tiles end before 50 km"), std::string::npos) << run.err;
    EXPECT_NE(ReadAll(valley).find(
                  "\n# terrain: tiles N44W072.hgt.zip; antenna_m 2.00; radius_km 50.0; ground_m 6"),
              std::string::npos);

    std::vector<HorizonPoint> horizon;
    std::string error;
    ASSERT_TRUE(ReadHorizonFile(horizonFile, horizon, error)) << error;
    const auto horizonAt = [&](double az) {
        const auto after = std::lower_bound(horizon.begin(), horizon.end(), az,
                                            [](const HorizonPoint& p, double a) { return p.azimuthDeg < a; });
        return after == horizon.end() ? horizon.back().elevationDeg : after->elevationDeg;
    };
    // Mount Washington's summit, 5.5 km west and 1300 m up.
    EXPECT_GT(horizonAt(265), 12);

    const std::vector<std::string> openLines = Lines(ReadAll(open));
    const std::vector<std::string> valleyLines = Lines(ReadAll(valley));
    int hidden = 0;
    int seen = 0;
    for (std::size_t i = 0; i < valleyLines.size(); ++i) {
        const std::vector<std::string> cells = SplitCommas(valleyLines[i]);
        if (valleyLines[i].starts_with("#") || cells.size() != 11 || cells[0] == "local_time")
            continue;
        const std::vector<std::string> openCells = SplitCommas(openLines[i - 1]);
        ASSERT_EQ(cells[2], openCells[2]);
        const double el = std::stod(cells[4]);
        const double skyline = horizonAt(std::stod(cells[3]));
        if (cells[7] == "1") {
            EXPECT_EQ(openCells[7], "1");
            EXPECT_GE(el, skyline - 0.2) << valleyLines[i];
            ++seen;
        } else if (openCells[7] == "1") {
            EXPECT_LT(el, skyline + 0.2) << valleyLines[i];
            ++hidden;
        }
    }
    EXPECT_GT(hidden, 50);
    EXPECT_GT(seen, 300);
}

TEST_F(EndToEnd, UnusableTerrainIsRefusedNamingTheFileOrTheValue)
{
    const std::string notATile = (home_ / "N44W072.hgt").string();
    std::ofstream(notATile) << "heights\n";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {WithArguments(kNotch, {"--terrain", notATile}), 3, notATile + " is not an elevation tile"},
        {{"--terrain", kWashingtonTile},
         2,
         "--terrain: the elevation tiles (N44W072.hgt.zip) do not cover the site"},
        {WithArguments(kNotch, {"--antenna-height", "3"}), 2, "--antenna-height: needs elevation tiles"},
        {WithArguments(kNotch, {"--terrain", kWashingtonTile, "--terrain-radius", "0"}), 2,
         "--terrain-radius: expected kilometres from 1 to 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult run = RunPrediction(WithArguments(c.arguments, {"--text", "at-time"}));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Output that cannot be written is an error of its own, not a success.
TEST_F(EndToEnd, OutputThatCannotBeWrittenFailsWithItsOwnStatus)
{
    for (const fs::path& target : {fs::path("/dev/full"), fs::path()}) {
        SCOPED_TRACE(target.empty() ? "closed" : target.string());
        stdoutTo_ = target;
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--text", "almanac"}, std::vector<std::string>{"--text", "at-time"}}) {
            const RunResult run = RunPrediction(arguments);
            EXPECT_EQ(run.status, 4);
            EXPECT_EQ(run.err, "zeltplan: could not write the output\n");
        }
        const RunResult help = Run({"--help"});
        EXPECT_EQ(help.status, 4);
    }
}

// Output files are named by the bytes given, whatever their encoding.
TEST_F(EndToEnd, OutputFilesKeepTheNamesBytes)
{
    const std::string png = (home_ / "caf\xe9.png").string();
    const std::string pdf = (home_ / "r\xff\x01.pdf").string();
    const std::string csv = (home_ / "c\xfe.csv").string();
    const RunResult run =
        RunPrediction({"--render", "schedule", "--out", png, "--report", pdf, "--csv", csv});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& path : {png, pdf, csv})
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home_))
        names.push_back(entry.path().filename().string());
    for (const char* bytes : {"caf\xe9.png", "r\xff\x01.pdf", "c\xfe.csv"})
        EXPECT_EQ(std::count(names.begin(), names.end(), bytes), 1);
    // No file of a mangled name beside them.
    const auto outputs = std::count_if(names.begin(), names.end(), [](const std::string& name) {
        return name.ends_with(".png") || name.ends_with(".pdf") || name.ends_with(".csv");
    });
    EXPECT_EQ(outputs, 3);
}

// An output named "-" goes to standard output; one named through a link replaces the file the link
// names and leaves the link alone.
TEST_F(EndToEnd, OutputsGoWhereTheirNamePoints)
{
    const RunResult toStdout = RunPrediction({"--csv", "-"});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    const std::string csv = (home_ / "samples.csv").string();
    ASSERT_EQ(RunPrediction({"--csv", csv}).status, 0);
    EXPECT_EQ(toStdout.out, ReadAll(csv));

    fs::create_directory(home_ / "real");
    fs::create_symlink("real/polar.png", home_ / "polar.png");
    const RunResult linked = RunPrediction({"--render", "polar", "--out", (home_ / "polar.png").string()});
    ASSERT_EQ(linked.status, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(home_ / "polar.png"));
    EXPECT_EQ(ReadAll((home_ / "real" / "polar.png").string()).substr(1, 3), "PNG");
}

// Local midnight of the GPS epoch's day east of Greenwich is still the day before in UTC.
TEST_F(EndToEnd, AnEpochBeforeTheGpsEpochIsRefused)
{
    const RunResult early =
        RunPrediction({"--start", "1980-01-06 00:30", "--tz", "+01:00", "--text", "at-time"});
    EXPECT_EQ(early.status, 2);
    EXPECT_EQ(early.err.rfind("zeltplan: --start: must not lie before the GPS epoch", 0), 0u) << early.err;
    EXPECT_EQ(RunPrediction({"--start", "1980-01-06 01:00", "--tz", "+01:00", "--text", "at-time"}).status,
              0);
}

// A device named as the output is written, not replaced by a regular file with its mode: a null
// device made in the test's folder stands for /dev/null.
TEST_F(EndToEnd, ADeviceOutputStaysADevice)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    const fs::path device = home_ / "null";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const RunResult run = RunPrediction({"--csv", device.string(), "--json", device.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat status {
    };
    ASSERT_EQ(::lstat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// A full disk leaves the previous output as it was, not cut mid-line.
TEST_F(EndToEnd, AFullDiskKeepsThePreviousOutput)
{
    const std::string csv = (home_ / "samples.csv").string();
    const std::string png = (home_ / "polar.png").string();
    ASSERT_EQ(RunPrediction({"--csv", csv, "--render", "polar", "--out", png}).status, 0);
    const std::string oldCsv = ReadAll(csv);
    const std::string oldPng = ReadAll(png);
    ASSERT_GT(oldCsv.size(), 8192u);

    fileSizeLimit_ = 8192;
    const RunResult csvRun = RunPrediction({"--csv", csv, "--mask", "20"});
    EXPECT_EQ(csvRun.status, 4);
    EXPECT_EQ(csvRun.err, "zeltplan: --csv: cannot write " + csv + ": " + std::strerror(EFBIG) + "\n");
    const RunResult pngRun = RunPrediction({"--render", "polar", "--out", png, "--mask", "20"});
    EXPECT_EQ(pngRun.status, 4);
    EXPECT_EQ(pngRun.err.rfind("zeltplan: --out: cannot write ", 0), 0u) << pngRun.err;
    fileSizeLimit_.reset();

    EXPECT_EQ(ReadAll(csv), oldCsv);
    EXPECT_EQ(ReadAll(png), oldPng);
    for (const auto& entry : fs::directory_iterator(home_))
        EXPECT_NE(entry.path().filename().string().front(), '.')
            << "a temporary file stayed: " << entry.path();
}

// The width and height of a PNG file, from its header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes)
{
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

// The largest page at 150 dpi would take 140 megapixels, over half a gigabyte: it is drawn at a
// resolution that keeps it to 32 megapixels.
TEST_F(EndToEnd, AHugePngPageIsDrawnAtALowerResolution)
{
    const std::string png = (home_ / "huge.png").string();
    const RunResult run = RunPrediction({"--render", "polar", "--size", "2000x2000", "--out", png});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto [width, height] = PngSize(ReadAll(png));
    EXPECT_EQ(width, height);
    EXPECT_LE(static_cast<double>(width) * height, 32e6);
    EXPECT_GT(static_cast<double>(width) * height, 20e6) << "no lower than it has to be";

    const auto [a4Width, a4Height] =
        PngSize(ReadAll((RunPrediction({"--render", "polar", "--out", png}), png)));
    EXPECT_EQ(a4Width, 1754u) << "an ordinary page keeps 150 dpi";
    EXPECT_EQ(a4Height, 1240u);
}

} // namespace

// The windows in CSV: local times carry the zone's offset, UTC times +00:00, every row meets the
// criteria inside the two days from the start; criteria that nothing meets still exit 0.
TEST_F(EndToEnd, WindowsAreListedWithLocalAndUtcTimes)
{
    const std::vector<std::string> windows = {
        "--tz", "+02:00",       "--windows", "--days", "2",  "--min-sats",   "9",  "--max-dop",
        "2",    "--min-length", "30",        "--step", "30", "--format-out", "csv"};
    const RunResult run = RunPrediction(windows);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0],
              "local_start,local_end,utc_start,utc_end,duration_min,min_sats,dop_type,max_dop,mean_dop,svs,"
              "beyond_data");
    std::string previousEnd = "2015-10-19T04:00:00+00:00"; // the start, 06:00 at +02:00
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::vector<std::string> cells;
        std::stringstream row(lines[i]);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        ASSERT_EQ(cells.size(), 11u);
        EXPECT_TRUE(cells[0].ends_with("+02:00"));
        EXPECT_TRUE(cells[2].ends_with("+00:00"));
        EXPECT_GE(cells[2], previousEnd);
        EXPECT_LE(cells[3], std::string("2015-10-21T04:00:00+00:00"));
        previousEnd = cells[3];
        EXPECT_GE(std::stod(cells[4]), 30.0);
        EXPECT_GE(std::stoi(cells[5]), 9);
        EXPECT_EQ(cells[6], "GDOP");
        EXPECT_LE(std::stod(cells[7]), 2.0);
        EXPECT_LE(std::stod(cells[8]), std::stod(cells[7]));
        std::stringstream svs(cells[9]);
        for (int prn = 0; svs >> prn;)
            EXPECT_TRUE(prn >= 1 && prn <= 32);
        EXPECT_EQ(cells[10], "0") << "an almanac serves every instant";
        // The two clocks of one instant: the same minutes and seconds, hours two apart.
        EXPECT_EQ(cells[0].substr(13, 6), cells[2].substr(13, 6));
        EXPECT_EQ((std::stoi(cells[0].substr(11, 2)) + 24 - std::stoi(cells[2].substr(11, 2))) % 24, 2);
    }
    EXPECT_EQ(run.err, "");

    std::vector<std::string> none = windows;
    none[6] = "32";
    const RunResult empty = RunPrediction(none);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(Lines(empty.out).size(), 1u);
    EXPECT_EQ(empty.err, "zeltplan: no window meets the criteria\n");

    const RunResult text = RunPrediction({"--windows", "--days", "1", "--min-sats", "6", "--max-dop", "4",
                                          "--min-length", "60", "--dop", "pdop"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("Local start")) << text.out;
    EXPECT_NE(Lines(text.out)[0].find("Max PDOP"), std::string::npos);
    EXPECT_GE(Lines(text.out).size(), 2u);

    // The JSON states the criteria, the minima per system among them.
    const RunResult json =
        RunPrediction({"--windows", "--days", "1", "--min-sats", "6", "--max-dop", "4", "--min-length", "60",
                       "--min-per-system", "G5", "--format-out", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"min_sats\": 6, \"min_per_system\": {\"G\": 5}, \"max_dop\": 4.00"),
              std::string::npos)
        << json.out;
}

// ------------------------------------------------------------------ every constellation

const fs::path kGnss = fs::path(ZELT_TEST_DATA) / "gnss";
const fs::path kMerged2023 = kGnss / "BRDC00IGS_R_20230010000_01D_MN.rnx.gz";

// Singapore, where BeiDou's geostationary and inclined orbits stand high.
std::vector<std::string> EquatorialPrediction(std::vector<std::string> files, const char* start,
                                              std::vector<std::string> extra)
{
    std::vector<std::string> arguments;
    for (const std::string& f : files)
        arguments.push_back(f);
    for (const std::string& a :
         {std::string("--site"), std::string("1.35,103.82,20,Singapore"), std::string("--start"),
          std::string(start), std::string("--tz"), std::string("+08:00")})
        arguments.push_back(a);
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

std::map<char, int> RowsPerSystem(const std::string& atTime)
{
    std::map<char, int> rows;
    for (const std::string& line : Lines(atTime)) {
        const auto cells = SplitTabs(line);
        if (cells.size() == 5 && cells[0].size() == 3 &&
            std::isupper(static_cast<unsigned char>(cells[0][0])))
            ++rows[cells[0][0]];
    }
    return rows;
}

TEST_F(EndToEnd, AMergedNavigationFileShowsEverySystem)
{
    const RunResult all =
        Run(EquatorialPrediction({kMerged2023.string()}, "2023-01-01 08:00", {"--text", "at-time"}));
    ASSERT_EQ(all.status, 0) << all.err;
    const std::map<char, int> rows = RowsPerSystem(all.out);
    for (const char system : {'G', 'R', 'E', 'C', 'J', 'I'})
        EXPECT_GE(rows.count(system) ? rows.at(system) : 0, system == 'J' || system == 'I' ? 1 : 4) << system;

    const RunResult chosen =
        Run(EquatorialPrediction({kMerged2023.string()}, "2023-01-01 08:00",
                                 {"--systems", "E,C", "--deselect", "E26,C01", "--text", "at-time"}));
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    const std::map<char, int> chosenRows = RowsPerSystem(chosen.out);
    EXPECT_EQ(chosenRows.size(), 2u);
    EXPECT_EQ(chosenRows.at('E'), rows.at('E') - 1);
    EXPECT_EQ(chosenRows.at('C'), rows.at('C') - 1);
    EXPECT_EQ(chosen.out.find("E26\t"), std::string::npos);
}

// A receiver's log names what it left out: a GLONASS record that lies inside the Earth, by its line
// (a damaged record: status 6), and two unhealthy BeiDou ephemerides 40 hours older than the rest.
TEST_F(EndToEnd, RecordsLeftOutOfANavigationFileAreNamed)
{
    const std::string file = (kGnss / "cssrlib_178a_rnx.nav").string();
    const RunResult run = Run(EquatorialPrediction({file}, "2025-06-27 00:00", {"--text", "at-time"}));
    EXPECT_EQ(run.status, 6) << run.err;
    EXPECT_NE(
        run.err.find("zeltplan: " + file + ": 1 record skipped as making no sense, the first at line 2001\n"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("zeltplan: " + file +
                           ": 2 records lie days outside the file's span and were left out (C56, C58)\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("C56\t"), std::string::npos);
}

// A navigation file cut inside its compressed data imports the records before the cut, says on one
// line that it ended early, and ends with status 6 once the outputs are written; it used to import
// them without a word, as if the file were whole.
TEST_F(EndToEnd, ANavigationFileCutShortSaysSoAndEndsWithStatusSix)
{
    const std::string cut = (home_ / "cut.rnx.gz").string();
    std::ofstream(cut, std::ios::binary) << ReadAll(kMerged2023).substr(0, 300'000);
    const RunResult run = Run(EquatorialPrediction({cut}, "2023-01-01 08:00", {"--text", "at-time"}));
    EXPECT_EQ(run.status, 6) << run.err;
    EXPECT_FALSE(RowsPerSystem(run.out).empty()) << run.out;
    EXPECT_NE(run.err.find("zeltplan: " + cut +
                           ": the file could not be read to its end, only the records before that point "
                           "were imported\n"),
              std::string::npos)
        << run.err;
}

// Each file replaces the data of the systems it holds: the Galileo almanac after the merged file
// leaves the other systems' broadcast records and puts its own 23 satellites in place of Galileo's.
TEST_F(EndToEnd, SeveralFilesCombineAndEveryRecordHasAPage)
{
    const RunResult run =
        Run(EquatorialPrediction({kMerged2023.string(), (kGnss / "2023-06-09.xml").string()},
                                 "2023-01-01 08:00", {"--text", "almanac"}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<char, int> pages;
    for (const std::string& line : Lines(run.out)) {
        if (line.starts_with("SV PRN :\t"))
            ++pages[line[line.find('\t') + 1]];
    }
    EXPECT_EQ(pages, (std::map<char, int>{{'G', 31}, {'R', 25}, {'E', 23}, {'C', 43}, {'J', 4}, {'I', 4}}));
}

// Beyond the records' span the prediction goes on from the nearest record and says by how much.
TEST_F(EndToEnd, APredictionBeyondTheDataSaysSo)
{
    const RunResult within =
        Run(EquatorialPrediction({kMerged2023.string()}, "2023-01-01 08:00",
                                 {"--systems", "G,E", "--duration", "6", "--text", "at-time"}));
    ASSERT_EQ(within.status, 0) << within.err;
    EXPECT_EQ(within.err.find("BEYOND THE ORBIT DATA"), std::string::npos) << within.err;

    const RunResult beyond =
        Run(EquatorialPrediction({kMerged2023.string()}, "2023-01-02 14:00",
                                 {"--systems", "G,E", "--duration", "6", "--text", "at-time"}));
    ASSERT_EQ(beyond.status, 0) << beyond.err;
    const std::size_t at = beyond.err.find("PREDICTION RUNS ");
    ASSERT_NE(at, std::string::npos) << beyond.err;
    // The records end near 2023-01-02 00:00 UTC and hold about two hours more; the epoch ends at 12:00 UTC.
    const double hours = std::stod(beyond.err.substr(at + 16));
    EXPECT_GT(hours, 8);
    EXPECT_LT(hours, 12);
    EXPECT_NE(beyond.err.find("OF G,E"), std::string::npos) << beyond.err;

    const std::string csv = (home_ / "beyond.csv").string();
    const RunResult rows = Run(EquatorialPrediction({kMerged2023.string()}, "2023-01-02 14:00",
                                                    {"--systems", "E", "--duration", "6", "--csv", csv}));
    ASSERT_EQ(rows.status, 0) << rows.err;
    int galileoRows = 0;
    for (const std::string& line : Lines(ReadAll(csv)))
        galileoRows += line.ends_with(",Galileo") && line.find(",E") != std::string::npos ? 1 : 0;
    EXPECT_EQ(galileoRows, 26 * 121);
}

// A search over days of a one-day navigation file says beforehand where the orbits end, and marks each
// window that relies on a satellite carried past its records.
TEST_F(EndToEnd, WindowsBeyondTheOrbitDataAreMarked)
{
    const std::vector<std::string> search = {
        "--systems", "G,E",          "--windows", "--days", "3",  "--min-sats",   "19", "--max-dop",
        "2",         "--min-length", "60",        "--mask", "10", "--format-out", "csv"};
    const RunResult run = Run(EquatorialPrediction({kMerged2023.string()}, "2023-01-01 08:00", search));
    ASSERT_EQ(run.status, 0) << run.err;
    // The records of both systems end near 2023-01-02 00:00 UTC, 08:00 at Singapore.
    EXPECT_NE(run.err.find("zeltplan: The broadcast orbits of G,E end on "), std::string::npos) << run.err;
    int within = 0;
    int beyond = 0;
    for (const std::string& line : Lines(run.out)) {
        if (line.starts_with("local_start"))
            continue;
        SCOPED_TRACE(line);
        const std::string utcStart = line.substr(line.find(',', line.find(',') + 1) + 1, 19);
        const char mark = line.back();
        if (utcStart < "2023-01-01T22:00:00") {
            EXPECT_EQ(mark, '0');
            ++within;
        } else if (utcStart > "2023-01-02T04:00:00") {
            EXPECT_EQ(mark, '1');
            ++beyond;
        }
    }
    EXPECT_GT(within, 0) << run.out;
    EXPECT_GT(beyond, 0) << run.out;

    // A search that ends within the records says nothing of their end.
    std::vector<std::string> day = search;
    day[4] = "1";
    const RunResult inside = Run(EquatorialPrediction({kMerged2023.string()}, "2023-01-01 07:00", day));
    ASSERT_EQ(inside.status, 0) << inside.err;
    EXPECT_EQ(inside.err.find("broadcast orbits"), std::string::npos) << inside.err;
}

// Another system's almanac is aged as the GPS almanac is: no warning at its own date, and one that
// names the system 160 days on.
TEST_F(EndToEnd, AnotherSystemsAlmanacIsWarnedOfWhenOld)
{
    for (const char* start : {"2023-06-09 08:00", "2023-11-16 08:00"}) {
        const RunResult run =
            Run(EquatorialPrediction({(kGnss / "2023-06-09.xml").string()}, start, {"--text", "at-time"}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, std::string(start).starts_with("2023-06")
                               ? ""
                               : "zeltplan: WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION OF E\n");
        EXPECT_NE(run.out.find("\nE"), std::string::npos) << run.out;
    }
}

// Notice files given beside an orbit file take their satellites out of service; a column names the
// notice, and a run with notices alone keeps the stored orbit data.
TEST_F(EndToEnd, NoticeFilesTakeTheirSatellitesOutAndTheCsvNamesTheNotice)
{
    const fs::path nanus = fs::path(ZELT_TEST_DATA) / "notices" / "gps";
    const std::string csv = (home_ / "out.csv").string();
    const RunResult run =
        Run({(fs::path(ZELT_TEST_DATA) / "gnss" / "brdc0010.22n").string(), (nanus / "2022001.nnu").string(),
             (nanus / "2022003.nnu").string(), "--site", "47.5,8.5,500", "--start", "2022-01-01 00:00",
             "--duration", "24", "--tz", "+00:00", "--csv", csv});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(ReadAll(csv));
    std::string line;
    while (std::getline(lines, line) && !line.starts_with("local_time"))
        ;
    ASSERT_TRUE(line.ends_with(",sat,system,notice")) << line;
    int outRows = 0;
    int inServiceRows = 0;
    while (std::getline(lines, line)) {
        const std::vector<std::string> cells = SplitCommas(line);
        ASSERT_EQ(cells.size(), 12u) << line;
        if (cells[9] == "G22") {
            ++outRows;
            EXPECT_EQ(cells[7], "0") << line;
            EXPECT_TRUE(cells[11].starts_with("NANU 2022")) << line;
        } else {
            inServiceRows += cells[11].empty() ? 1 : 0;
        }
    }
    constexpr int kEpochSamples = 121;
    EXPECT_EQ(outRows, kEpochSamples);
    EXPECT_GT(inServiceRows, 0);

    const RunResult forced =
        Run({(nanus / "2022001.nnu").string(), "--format", "nanu", "--site", "47.5,8.5,500", "--start",
             "2015-10-19 06:00", "--tz", "+00:00", "--text", "at-time"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    const RunResult wrong = Run({kAlmanacFile.string(), "--format", "nanu", "--text", "at-time"});
    EXPECT_EQ(wrong.status, 3);
    EXPECT_NE(wrong.err.find(kAlmanacFile.filename().string()), std::string::npos) << wrong.err;
}
