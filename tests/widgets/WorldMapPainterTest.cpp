#include "widgets/WorldMapPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

const QColor kBesideTheWorld(255, 0, 255);
const QPointF kSite(8, 47); // (longitude, latitude)
constexpr double kMarkerRadius = 6;

struct Place {
    const char* name;
    double lon;
    double lat;
    bool land;
};

class WorldMapPainterTest : public ::testing::Test
{
  protected:
    WorldMapPainterTest() { palette.setColor(QPalette::Window, kBesideTheWorld); }

    QImage Painted(const WorldMapViewport& viewport, const std::optional<QString>& readOut = {}) const
    {
        QImage image(viewport.Size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        const WorldMapPainter map(viewport, palette, QFont());
        map.PaintLayer(painter);
        map.PaintSite(painter, kSite);
        if (readOut)
            map.PaintReadOut(painter, *readOut);
        return image;
    }

    QPalette palette;
};

// Land and water where the viewport puts the outlines, and the marker on the site, on a plain image:
// the whole world with bands beside it, and a close view of Europe. The first two places of a view
// give its land and water colours; the graticule and the coasts pass clear of every place.
TEST_F(WorldMapPainterTest, PaintsLandWaterAndTheMarkerWhereTheViewportPutsThem)
{
    struct View {
        const char* name;
        QSize size;
        double zoom;
        std::vector<Place> places;
    };
    const View views[] = {
        {"world",
         {800, 500},
         1,
         {{"Central Africa", 20, 5, true},
          {"Pacific", -145, 5, false},
          {"Australia", 134, -25, true},
          {"Caspian Sea", 51, 42, false}}},
        {"Europe",
         {800, 400},
         8,
         {{"central France", 2.5, 46.5, true},
          {"Bay of Biscay", -4, 45.5, false},
          {"Madrid", -3.7, 40.4, true},
          {"central Germany", 11.5, 51.5, true},
          {"Sardinia", 9, 39.6, true},
          {"Tyrrhenian Sea", 12.5, 39.5, false},
          {"western Mediterranean", 6, 38.5, false}}},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        WorldMapViewport viewport;
        viewport.SetSize(view.size);
        viewport.ZoomAbout(viewport.PixelOf(kSite), view.zoom);
        const QImage image = Painted(viewport);
        const auto colourAt = [&](double lon, double lat) {
            return image.pixelColor(viewport.PixelOf({lon, lat}).toPoint());
        };
        const QColor land = colourAt(view.places[0].lon, view.places[0].lat);
        const QColor water = colourAt(view.places[1].lon, view.places[1].lat);
        ASSERT_NE(land, water);
        for (const Place& place : view.places) {
            EXPECT_TRUE(viewport.Shows({place.lon, place.lat})) << place.name;
            EXPECT_EQ(colourAt(place.lon, place.lat), place.land ? land : water) << place.name;
        }

        // The marker's ring crosses the site's parallel six pixels east of it.
        const QColor ring = image.pixelColor((viewport.PixelOf(kSite) + QPointF(kMarkerRadius, 0)).toPoint());
        EXPECT_GT(ring.red(), 150);
        EXPECT_LT(ring.green(), 100);
    }

    WorldMapViewport banded;
    banded.SetSize({800, 500}); // the world, 800 x 400, leaves 50 pixels above and below
    const QImage image = Painted(banded);
    EXPECT_EQ(image.pixelColor(400, 20), kBesideTheWorld);
    EXPECT_EQ(image.pixelColor(400, 480), kBesideTheWorld);
    EXPECT_NE(image.pixelColor(400, 60), kBesideTheWorld);
}

// The read-out lightens a box in the bottom left corner and nothing else; no text draws no box.
TEST_F(WorldMapPainterTest, TheReadOutSitsInTheBottomLeftCorner)
{
    WorldMapViewport viewport;
    viewport.SetSize({600, 300});
    const QImage plain = Painted(viewport);
    EXPECT_EQ(Painted(viewport, QString()), plain);

    const QImage withText = Painted(viewport, QStringLiteral("47° 0' 0.0000\"N"));
    const QPoint corner(5, 294);
    EXPECT_GT(withText.pixelColor(corner).lightness(), plain.pixelColor(corner).lightness());
    EXPECT_EQ(withText.copy(0, 0, 600, 200), plain.copy(0, 0, 600, 200));
    EXPECT_EQ(withText.copy(400, 0, 200, 300), plain.copy(400, 0, 200, 300));
}

} // namespace
