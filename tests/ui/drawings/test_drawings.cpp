// Pixel checks of the frame drawing and the application icon.
#include "app/carriedicon.h"
#include "ui/drawings/applicationicon.h"
#include "ui/drawings/framedrawing.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using varnholt::ui::DrawApplicationIcon;
using varnholt::ui::DrawFrameDrawing;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kDarkBlue = qRgb(17, 5, 170);

std::string Name(QRgb colour) {
    return "rgb(" + std::to_string(qRed(colour)) + "," + std::to_string(qGreen(colour)) + "," +
           std::to_string(qBlue(colour)) + ")";
}

class FrameDrawing : public testing::Test {
protected:
    static void SetUpTestSuite() { picture = new QImage(DrawFrameDrawing()); }
    static void TearDownTestSuite() { delete picture; }
    static std::string At(int x, int y) { return Name(picture->pixel(x, y)); }
    // The x positions in [left, right] on row y that have the given colour.
    static std::vector<int> Columns(int left, int right, int y, QRgb colour) {
        std::vector<int> found;
        for (int x = left; x <= right; ++x)
            if (picture->pixel(x, y) == colour)
                found.push_back(x);
        return found;
    }
    static int CountIn(const QRect& area, QRgb colour) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += picture->pixel(x, y) == colour ? 1 : 0;
        return count;
    }
    static QImage* picture;
};
QImage* FrameDrawing::picture = nullptr;

TEST_F(FrameDrawing, HasTheDesignedSize) {
    EXPECT_EQ(picture->width(), 376);
    EXPECT_EQ(picture->height(), 160);
}

TEST_F(FrameDrawing, UsesOnlyWhiteBlackAndDarkBlue) {
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const QRgb colour = picture->pixel(x, y);
            ASSERT_TRUE(colour == kWhite || colour == kBlack || colour == kDarkBlue)
                << "at " << x << "," << y << ": " << Name(colour);
        }
}

TEST_F(FrameDrawing, RectangleCornersAreBlackWithWhiteAroundThem) {
    struct Corner {
        int x, y, outwardX, outwardY;
    };
    const Corner corners[] = {
        {22, 24, -1, -1}, {350, 24, 1, -1}, {22, 132, -1, 1}, {350, 132, 1, 1},  // outer
        {28, 30, 1, 1},   {344, 30, -1, 1}, {28, 126, 1, 1},  {344, 126, -1, 1}, // inner
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE("corner " + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(At(c.x, c.y), Name(kBlack));
        // Diagonally beyond the corner lies the paper (outer) or the space between the bars
        // (inner).
        EXPECT_EQ(At(c.x + c.outwardX, c.y + c.outwardY), Name(kWhite));
    }
}

TEST_F(FrameDrawing, TheTwoRectanglesAreSixPixelsApartOnEverySide) {
    EXPECT_EQ(Columns(0, 27, 78, kBlack), (std::vector<int>{22}));
    EXPECT_EQ(Columns(345, 375, 78, kBlack), (std::vector<int>{350}));
    std::vector<int> rows;
    for (int y = 0; y < picture->height(); ++y)
        if (picture->pixel(210, y) == kBlack) // between two bars
            rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int>{24, 30, 126, 132}));
}

TEST_F(FrameDrawing, BarsAreDoubleLinesEightPixelsApartAtTheirLeftEdges) {
    const std::vector<int> expected{28,  45,  53,  71,  79,  101, 109, 132, 140, 161, 169,
                                    192, 200, 222, 230, 252, 260, 284, 292, 314, 322, 344};
    // Rows just inside the top and bottom of the frame and one in the middle.
    for (const int y : {31, 66, 125}) {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_EQ(Columns(28, 344, y, kBlack), expected);
    }
}

TEST_F(FrameDrawing, BarsEndAtTheInnerEdgesOfTheFrame) {
    for (const int x : {45, 140, 322}) {
        SCOPED_TRACE("bar line at x " + std::to_string(x));
        EXPECT_EQ(At(x, 29), Name(kWhite));
        EXPECT_EQ(At(x, 127), Name(kWhite));
    }
}

TEST_F(FrameDrawing, DimensionsAreDarkBlueWhereTheyBelong) {
    struct Area {
        const char* what;
        QRect area;
    };
    const Area areas[] = {
        {"letter S in the gap left of the fourth bar", QRect(110, 34, 22, 16)},
        {"arrow onto the fourth bar's left edge", QRect(110, 52, 22, 9)},
        {"arrow onto the fourth bar's right edge", QRect(141, 52, 20, 9)},
        {"letter A lower in the same gap", QRect(110, 72, 22, 16)},
        {"spacing arrow across that gap", QRect(110, 92, 22, 9)},
        {"letter G above the middle of the width arrow", QRect(176, 133, 24, 14)},
        {"left half of the width arrow", QRect(29, 144, 150, 9)},
        {"right half of the width arrow", QRect(194, 144, 150, 9)},
    };
    for (const Area& a : areas)
        EXPECT_GE(CountIn(a.area, kDarkBlue), 8) << a.what;
    // Nothing in blue outside the frame's own bottom-left quarter and the gaps named above.
    EXPECT_EQ(CountIn(QRect(0, 0, 376, 24), kDarkBlue), 0) << "above the frame";
    EXPECT_EQ(CountIn(QRect(170, 31, 170, 95), kDarkBlue), 0) << "right part of the frame";
}

TEST_F(FrameDrawing, ArrowsSpanExactlyTheirDimensions) {
    // Shafts: the spacing from bar three to bar four, the width from inner edge to inner edge.
    EXPECT_EQ(Columns(100, 141, 96, kDarkBlue).front(), 110);
    EXPECT_EQ(Columns(100, 141, 96, kDarkBlue).back(), 131);
    EXPECT_EQ(Columns(0, 375, 148, kDarkBlue).front(), 28);
    EXPECT_EQ(Columns(0, 375, 148, kDarkBlue).back(), 344);
    // The thickness arrows stop one pixel short of the fourth bar on either side.
    EXPECT_EQ(Columns(110, 131, 56, kDarkBlue).back(), 131);
    EXPECT_EQ(Columns(141, 160, 56, kDarkBlue).front(), 141);
}

TEST_F(FrameDrawing, ExtensionLinesRunDownFromTheInnerEdgesThroughTheFrameBottom) {
    for (const int x : {28, 344}) {
        SCOPED_TRACE("extension line at x " + std::to_string(x));
        EXPECT_EQ(At(x, 129), Name(kDarkBlue)); // between the inner and the outer bottom line
        EXPECT_EQ(At(x, 132), Name(kBlack));    // the frame's bottom stays unbroken
        EXPECT_EQ(At(x, 140), Name(kDarkBlue));
        EXPECT_EQ(At(x, 153), Name(kDarkBlue)); // past the arrow
        EXPECT_EQ(At(x, 159), Name(kWhite));
    }
}

TEST_F(FrameDrawing, ArrowHeadsAreOpenChevrons) {
    // Open: the wings are drawn, the space between them behind the tip is paper.
    EXPECT_EQ(At(33, 144), Name(kDarkBlue));
    EXPECT_EQ(At(33, 152), Name(kDarkBlue));
    EXPECT_EQ(At(32, 146), Name(kWhite));
    EXPECT_EQ(At(339, 144), Name(kDarkBlue));
    EXPECT_EQ(At(339, 152), Name(kDarkBlue));
}

// Colour distance: the largest difference of the three channels.
int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

struct IconPoint {
    const char* what;
    double x, y; // on the 256 x 256 design grid
    QRgb colour;
};

// Points inside shapes, far enough from their edges to survive scaling down to 48 px.
const IconPoint kIconPoints[] = {
    {"top left corner is white", 2, 2, qRgb(255, 255, 255)},
    {"top right corner is white", 253, 2, qRgb(255, 255, 255)},
    {"bottom left corner is white", 2, 253, qRgb(255, 255, 255)},
    {"bottom right corner is white", 253, 253, qRgb(255, 255, 255)},
    {"upper part of the triangle is blue", 128, 62, qRgb(0, 96, 182)},
    {"lower left of the triangle is blue", 90, 170, qRgb(0, 96, 182)},
    {"centre of the triangle is the red disc", 128, 144, qRgb(214, 32, 38)},
    {"keys cross above the disc", 128, 104, qRgb(28, 28, 32)},
    {"left key's bow at the top left", 60, 19, qRgb(28, 28, 32)},
    {"right key's bow at the top right", 196, 19, qRgb(28, 28, 32)},
    {"cog wheel's rim below the crossing", 108, 212, qRgb(28, 28, 32)},
    {"cog wheel's hole shows the background", 128, 212, qRgb(255, 255, 255)},
};

class ApplicationIcon : public testing::TestWithParam<int> {};

TEST_P(ApplicationIcon, IsSquareAndOpaque) {
    const QImage icon = DrawApplicationIcon(GetParam());
    EXPECT_EQ(icon.width(), GetParam());
    EXPECT_EQ(icon.height(), GetParam());
    EXPECT_FALSE(icon.hasAlphaChannel());
}

TEST_P(ApplicationIcon, ShowsItsPartsWhereDesigned) {
    const int size = GetParam();
    const QImage icon = DrawApplicationIcon(size);
    // Smaller icons blend more at the edges of shapes.
    const int tolerance = size >= 128 ? 8 : 40;
    for (const IconPoint& p : kIconPoints) {
        const QRgb found =
            icon.pixel(static_cast<int>(p.x * size / 256.0), static_cast<int>(p.y * size / 256.0));
        EXPECT_LE(Distance(found, p.colour), tolerance)
            << p.what << ": found " << Name(found) << ", expected about " << Name(p.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ApplicationIcon, testing::Values(256, 128, 48),
                         [](const testing::TestParamInfo<int>& row) {
                             return "size" + std::to_string(row.param);
                         });

// The icon the program carries is the drawn one, pixel for pixel, at its designed size.
TEST(CarriedIcon, IsTheDrawnIcon) {
    const QImage carried = varnholt::app::CarriedApplicationIcon();
    ASSERT_EQ(carried.size(), QSize(256, 256));
    const QImage drawn = DrawApplicationIcon(256);
    EXPECT_EQ(carried.convertToFormat(drawn.format()), drawn);
}

// As the main window shows the drawing: at 450 x 192, for screens at 100 % and 200 %.
class ShownFrameDrawing : public testing::TestWithParam<int> {
protected:
    void SetUp() override { picture = DrawFrameDrawing(QSize(450, 192), GetParam()); }
    QImage picture;
};

TEST_P(ShownFrameDrawing, CoversTheShownSizeInDevicePixels) {
    EXPECT_EQ(picture.size(), QSize(450, 192) * GetParam());
    EXPECT_EQ(picture.devicePixelRatio(), GetParam());
}

// Lines drawn at their shown size stay pure: no grey from stretching.
TEST_P(ShownFrameDrawing, UsesOnlyWhiteBlackAndDarkBlue) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            ASSERT_TRUE(colour == kWhite || colour == kBlack || colour == kDarkBlue)
                << "at " << x << "," << y << ": " << Name(colour);
        }
}

// Across the middle of the frame: two frame lines each side and the two edges of ten bars, each
// one logical pixel wide, that is as many device pixels as the ratio.
TEST_P(ShownFrameDrawing, LinesAreOneLogicalPixelWide) {
    const int ratio = GetParam();
    const int y = 78 * 192 / 160 * ratio;
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == kBlack) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    EXPECT_EQ(runs, std::vector<int>(24, ratio));
}

INSTANTIATE_TEST_SUITE_P(Ratios, ShownFrameDrawing, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& row) {
                             return "ratio" + std::to_string(row.param);
                         });

} // namespace
