/*
 * Reads one elevation raster into a HeightGrid of 16-bit heights. ReadElevationTile first makes
 * sure the path is a regular file, then, in builds with GDAL, ReadTile opens it with GDAL's
 * messages silenced, unwrapping a zip through its single member, and accepts only a north-up grid
 * in latitude and longitude of bounded size lying on the globe. Heights are read one row at a
 * time, with missing or non-numeric values stored as voids. Without GDAL every read fails with a
 * message. IsElevationTileName judges a path by its extension alone.
 */
#include "terrain/ElevationTileFile.h"

#include "base/RegularFile.h"

#ifdef ZELT_HAVE_GDAL
#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <mutex>
#include <vector>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{

// A tile side longer than this is no tile the horizon needs (1/3 arc-second over a whole degree),
// and would take gigabytes.
constexpr int kMostPostsPerSide = 10801;
// Fewer than two posts along a side would leave no step between posts to measure.
constexpr int kLeastPostsPerSide = 2;

// Whether `text` ends in `suffix`, written in lower case, in any case.
bool EndsWith(const std::string& text, const char* suffix)
{
    // Only `text` is lowered before comparing, so a suffix with capitals would never match; with
    // ".hgt", a name ending in ".HGT" matches.
    const std::size_t n = std::strlen(suffix);
    if (text.size() < n)
        return false;
    return std::equal(text.end() - static_cast<std::ptrdiff_t>(n), text.end(), suffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

#ifdef ZELT_HAVE_GDAL

// GDAL's handle, closed on every return.
class OpenRaster
{
  public:
    // GDALOpenEx gives null for a file it cannot open; the destructor then skips GDALClose and
    // ReadTile reports the failure.
    explicit OpenRaster(const std::string& path)
        : handle_(GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr))
    {
    }
    OpenRaster(const OpenRaster&) = delete;
    OpenRaster& operator=(const OpenRaster&) = delete;
    ~OpenRaster()
    {
        if (handle_ != nullptr)
            GDALClose(handle_);
    }
    GDALDatasetH Get() const { return handle_; }

  private:
    GDALDatasetH handle_;
};

// GDAL's messages go to the caller, not to the terminal.
class QuietGdal
{
  public:
    QuietGdal()
    {
        // call_once registers GDAL's drivers only on the first use in the process, even when
        // several threads read tiles at once.
        static std::once_flag registered;
        std::call_once(registered, [] { GDALAllRegister(); });
        // The quiet handler stays pushed for this object's lifetime and is popped in the
        // destructor; the reset makes LastMessage report only errors raised during this read.
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    QuietGdal(const QuietGdal&) = delete;
    QuietGdal& operator=(const QuietGdal&) = delete;
    ~QuietGdal() { CPLPopErrorHandler(); }

    static std::string LastMessage()
    {
        const char* message = CPLGetLastErrorMsg();
        // Comes with its own ": " so callers append it straight after their reason, or it adds
        // nothing when GDAL left no message.
        return message != nullptr && *message != '\0' ? std::string(": ") + message : std::string();
    }
};

// A zip archive is read through GDAL's view of its one member, whose name tells the SRTM reader
// which tile it is (the archive's may not).
std::string ZipMember(const std::string& path)
{
    const std::string archive = "/vsizip/" + path;
    char** names = VSIReadDir(archive.c_str());
    // With exactly one member its path is opened; any other count leaves GDAL to open the archive
    // path itself.
    std::string member = CSLCount(names) == 1 ? archive + "/" + names[0] : archive;
    CSLDestroy(names);
    return member;
}

bool IsGeographic(GDALDatasetH dataset)
{
    OGRSpatialReferenceH srs = GDALGetSpatialRef(dataset);
    return srs != nullptr && OSRIsGeographic(srs) != 0;
}

std::int16_t StoredHeight(double value, int hasNoData, double noData)
{
    // NaN, or the band's declared no-data value when it has one, becomes a void.
    if (std::isnan(value) || (hasNoData != 0 && value == noData))
        return kVoidHeight;
    // Clamping to ±32767 keeps the rounded value inside int16; for example 1234.6 is stored as
    // 1235 and 40000 as 32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -32767.0, 32767.0)));
}

std::optional<HeightGrid> ReadTile(const std::string& path, std::string& error)
{
    QuietGdal quiet;
    OpenRaster raster(EndsWith(path, ".zip") ? ZipMember(path) : path);
    GDALDatasetH dataset = raster.Get();
    if (dataset == nullptr || GDALGetRasterCount(dataset) < 1) {
        error = path + " is not an elevation tile" + QuietGdal::LastMessage();
        return std::nullopt;
    }
    double transform[6] = {};
    const int cols = GDALGetRasterXSize(dataset);
    const int rows = GDALGetRasterYSize(dataset);
    // Requires no rotation terms, a positive column step and a negative row step, so that rows run
    // from north to south and columns from west to east.
    if (GDALGetGeoTransform(dataset, transform) != CE_None || !IsGeographic(dataset) || transform[2] != 0 ||
        transform[4] != 0 || !(transform[1] > 0) || !(transform[5] < 0)) {
        error = path + " is not an elevation tile: it is not laid out in latitude and longitude";
        return std::nullopt;
    }
    if (cols < kLeastPostsPerSide || rows < kLeastPostsPerSide || cols > kMostPostsPerSide ||
        rows > kMostPostsPerSide) {
        error = path + " is not an elevation tile: " + std::to_string(cols) + " by " + std::to_string(rows) +
                " posts";
        return std::nullopt;
    }
    HeightGrid grid;
    grid.rows = rows;
    grid.cols = cols;
    // Heights stand at the pixels' centres, as GDAL places the posts of a tile of points.
    grid.lonStepDeg = transform[1];
    grid.latStepDeg = -transform[5];
    grid.westDeg = transform[0] + transform[1] / 2;
    grid.northDeg = transform[3] + transform[5] / 2;
    // One step of slack past the poles and the antimeridian is allowed for tiles whose posts lie
    // exactly on those edges.
    if (grid.northDeg > 90 + grid.latStepDeg || grid.SouthDeg() < -90 - grid.latStepDeg ||
        grid.westDeg < -180 - grid.lonStepDeg || grid.EastDeg() > 180 + grid.lonStepDeg) {
        error = path + " is not an elevation tile: it lies off the globe";
        return std::nullopt;
    }
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    grid.heights.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    std::vector<double> line(static_cast<std::size_t>(cols));
    // One row of doubles is buffered at a time, so memory beyond the grid stays at a single row.
    for (int row = 0; row < rows; ++row) {
        if (GDALRasterIO(band, GF_Read, 0, row, cols, 1, line.data(), cols, 1, GDT_Float64, 0, 0) !=
            CE_None) {
            error = path + " cannot be read" + QuietGdal::LastMessage();
            return std::nullopt;
        }
        std::int16_t* out =
            grid.heights.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(cols);
        for (int col = 0; col < cols; ++col)
            out[col] = StoredHeight(line[col], hasNoData, noData);
    }
    return grid;
}

#endif

} // namespace

std::optional<HeightGrid> ReadElevationTile(const std::string& path, std::string& error)
{
    // Only a regular file: GDAL would wait on a pipe or a device for ever.
    RegularFile file;
    // On failure the reason is either "not a regular file" or the system's text for the open
    // error.
    if (!file.Open(path)) {
        error = path + " cannot be opened: " +
                (file.Error() == kNotRegularFile ? std::string("not a regular file")
                                                 : std::strerror(file.Error()));
        return std::nullopt;
    }
    // The check only needs the open to succeed; GDAL reopens the path by name itself.
    file.Close();
#ifdef ZELT_HAVE_GDAL
    return ReadTile(path, error);
#else
    error = path + " cannot be read: this build of Zeltplan reads no elevation tiles";
    return std::nullopt;
#endif
}

bool IsElevationTileName(const std::string& path)
{
    // Only the name is checked, not the contents; a bare ".zip" is not accepted, only ".hgt.zip".
    return EndsWith(path, ".hgt") || EndsWith(path, ".hgt.zip") || EndsWith(path, ".tif") ||
           EndsWith(path, ".tiff");
}
