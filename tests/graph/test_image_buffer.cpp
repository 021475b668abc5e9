// ImageBuffer: sizes, the BMP layout written, GetImage/PutImage round trips, bit-block
// modes and malformed buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GraphFixture.h"
#include "graph/EGraphError.h"

namespace vesk::test {
namespace {

std::uint32_t U32(const ImageBuffer& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const ImageBuffer& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(ImageBufferSizeTest, HeadersColourTablesAndPaddedRows) {
    struct Case {
        int depth;
        std::size_t size;  // for 10 x 10 pixels
    };
    // 4 length + 14 file header + 40 info header + colour table + padded rows x 10.
    const std::vector<Case> cases = {
        {1, 58 + 8 + 4 * 10},    {4, 58 + 64 + 8 * 10},  {8, 58 + 1024 + 12 * 10}, {15, 58 + 0 + 20 * 10},
        {16, 58 + 12 + 20 * 10}, {24, 58 + 0 + 32 * 10}, {32, 58 + 0 + 40 * 10},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageBufferSize(10, 10, c.depth), c.size) << c.depth;
    EXPECT_EQ(ImageBufferSize(0, 10, 32), 58u);
    try {
        ImageBufferSize(10, 10, 12);
        FAIL();
    } catch (const EGraphError& e) {
        EXPECT_STREQ(e.what(),
                     "The screen uses 12 bits per pixel. This is not supported by the GRAPH unit. "
                     "Supported color dephts are 1, 4, 8, 15, 16, 24 or 32 bits per pixel.");
    }
}

class ImageBufferTest : public GraphFixture {
  protected:
    // A picture with some colour in the 10 x 10 corner and elsewhere.
    void Paint() {
        for (int c = 0; c < 16; ++c) graph.PutPixel(c % 10, c / 10 * 9, c);
        graph.SetColor(13);
        graph.Line(0, 3, 10, 7);
        graph.SetFillStyle(9, 10);
        graph.FillEllipse(200, 150, 30, 20);
        graph.SetColor(14);
        graph.OutTextXY(150, 20, "Save me");
    }
};

TEST_F(ImageBufferTest, GetImageWritesALengthAndA32BitBottomUpBmp) {
    Paint();
    graph.PutPixel(0, 9, 12);  // bottom-left of the rectangle: the first pixel of the file
    graph.PutPixel(9, 0, 9);   // top-right: the last pixel of the file
    ImageBuffer b;
    graph.GetImage(0, 0, 9, 9, b);
    ASSERT_EQ(graph.GraphResult(), 0);
    ASSERT_EQ(b.size(), graph.ImageSize(0, 0, 9, 9));
    ASSERT_EQ(b.size(), 458u);
    EXPECT_EQ(U32(b, 0), b.size() - 4);  // L
    EXPECT_EQ(b[4], 'B');
    EXPECT_EQ(b[5], 'M');
    EXPECT_EQ(U32(b, 4 + 2), b.size() - 4);  // file size
    EXPECT_EQ(U32(b, 4 + 6), 0u);            // reserved
    EXPECT_EQ(U32(b, 4 + 10), 54u);          // pixel offset
    EXPECT_EQ(U32(b, 18 + 0), 40u);          // info header size
    EXPECT_EQ(U32(b, 18 + 4), 10u);          // width
    EXPECT_EQ(U32(b, 18 + 8), 10u);          // height, positive: bottom-up
    EXPECT_EQ(U16(b, 18 + 12), 1);           // planes
    EXPECT_EQ(U16(b, 18 + 14), 32);          // bits per pixel
    EXPECT_EQ(U32(b, 18 + 16), 0u);          // uncompressed
    EXPECT_EQ(U32(b, 18 + 20), 400u);        // pixel bytes
    const std::size_t pixels = 4 + 54;
    EXPECT_EQ(std::vector<int>(b.begin() + pixels, b.begin() + pixels + 4), (std::vector<int>{0, 0, 255, 0}));
    EXPECT_EQ(std::vector<int>(b.end() - 4, b.end()), (std::vector<int>{255, 0, 0, 0}));
}

TEST_F(ImageBufferTest, PutImageRestoresThePixelsExactly) {
    Paint();
    ImageBuffer b;
    graph.GetImage(0, 0, 9, 9, b);
    graph.PutImage(100, 100, b, 0);
    EXPECT_EQ(graph.GraphResult(), 0);
    EXPECT_EQ(graph.BackingImage().copy(100, 100, 10, 10), graph.BackingImage().copy(0, 0, 10, 10));

    // A larger area saved, spoiled and put back.
    const QImage before = graph.BackingImage().copy();
    ImageBuffer big;
    graph.GetImage(120, 10, 260, 190, big);
    graph.SetBkColor(6);
    graph.ClearDevice();
    graph.PutImage(120, 10, big, 0);
    EXPECT_EQ(graph.BackingImage().copy(120, 10, 141, 181), before.copy(120, 10, 141, 181));
}

TEST_F(ImageBufferTest, XorTwiceReturnsThePicture) {
    Paint();
    const QImage before = graph.BackingImage().copy();
    ImageBuffer b;
    graph.GetImage(140, 0, 250, 60, b);
    graph.PutImage(150, 120, b, 1);
    EXPECT_NE(graph.BackingImage(), before);
    graph.PutImage(150, 120, b, 1);
    EXPECT_EQ(graph.BackingImage(), before);
}

TEST_F(ImageBufferTest, BitBlockModesCombineSourceAndPixel) {
    struct Case {
        int mode;
        QRgb expected;
    };
    // Source light red (255, 0, 0) over cyan (0, 128, 128).
    const std::vector<Case> cases = {
        {0, qRgb(255, 0, 0)}, {1, qRgb(255, 128, 128)}, {2, qRgb(255, 128, 128)},
        {3, qRgb(0, 0, 0)},   {4, qRgb(0, 255, 255)},
    };
    graph.PutPixel(0, 0, 12);
    ImageBuffer b;
    graph.GetImage(0, 0, 0, 0, b);
    for (const Case& c : cases) {
        graph.PutPixel(50, 50, 3);
        graph.PutImage(50, 50, b, c.mode);
        EXPECT_EQ(graph.GraphResult(), 0);
        EXPECT_EQ(At(50, 50), c.expected) << c.mode;
    }
}

TEST_F(ImageBufferTest, FailuresSetMinusElevenAndDrawNothing) {
    Paint();
    ImageBuffer good;
    graph.GetImage(0, 0, 9, 9, good);
    auto patched = [&](std::size_t at, std::uint8_t value) {
        ImageBuffer b = good;
        b[at] = value;
        return b;
    };
    ImageBuffer truncated(good.begin(), good.end() - 1);
    ImageBuffer longLength = good;
    longLength[0] = 0xFF;
    longLength[1] = 0xFF;
    const std::vector<std::pair<const char*, ImageBuffer>> bad = {
        {"empty", ImageBuffer{}},
        {"truncated", truncated},
        {"length beyond the buffer", longLength},
        {"no BM", patched(4, 'X')},
        {"16 bits", patched(18 + 14, 16)},
        {"compressed", patched(18 + 16, 1)},
        {"two planes", patched(18 + 12, 2)},
        {"too tall", patched(18 + 9, 1)},
    };
    const QImage before = graph.BackingImage().copy();
    for (const auto& [name, buffer] : bad) {
        graph.MoveTo(0, 0);  // result 0 before each
        graph.PutImage(200, 100, buffer, 0);
        EXPECT_EQ(graph.GraphResult(), -11) << name;
        EXPECT_EQ(graph.BackingImage(), before) << name;
    }
    graph.PutImage(200, 100, good, 5);  // an undefined mode also ends in -11
    EXPECT_EQ(graph.GraphResult(), -11);
    EXPECT_EQ(graph.BackingImage(), before);
    ImageBuffer unused;
    graph.GetImage(10, 10, 9, 20, unused);  // right of the rectangle left of its left
    EXPECT_EQ(graph.GraphResult(), -11);
    EXPECT_TRUE(unused.empty());
}

TEST_F(ImageBufferTest, RectanglesPartlyOutsideTheWindow) {
    graph.SetBkColor(9);
    graph.ClearDevice();
    ImageBuffer b;
    graph.GetImage(-5, -5, 4, 4, b);  // outside reads black
    ASSERT_EQ(graph.GraphResult(), 0);
    const std::optional<QImage> image = DecodeImageBuffer(b);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(image->pixel(9, 9) | 0xFF000000u, qRgb(0, 0, 255));
    graph.SetBkColor(0);
    graph.ClearDevice();
    graph.PutImage(315, 235, b, 0);  // clipped by the window's edges
    EXPECT_EQ(graph.GraphResult(), 0);
    EXPECT_EQ(At(315, 235), qRgb(0, 0, 0));
    EXPECT_EQ(At(319, 239), qRgb(0, 0, 0));
    graph.PutImage(310, 230, b, 0);
    EXPECT_EQ(At(319, 239), qRgb(0, 0, 255));
    EXPECT_EQ(At(314, 234), qRgb(0, 0, 0));
}

TEST_F(ImageBufferTest, PutImageRepaintsTheWindowAtOnce) {
    ImageBuffer b;
    graph.PutPixel(1, 1, 14);
    graph.GetImage(0, 0, 3, 3, b);
    const QImage before = graph.BackingImage().copy();
    host.invalidated.clear();
    const int repaints = host.repaints;
    graph.PutImage(40, 40, b, 0);
    EXPECT_EQ(host.repaints, repaints + 1);
    EXPECT_TRUE(host.Covers(before, graph.BackingImage()));
}

TEST(ImageBufferDecodeTest, ReadsTopDownAnd24BitFiles) {
    // A 3 x 2 picture written by hand: 24 bits, rows top-down (negative height).
    const int w = 3, h = 2, row = 12;
    ImageBuffer b(4 + 54 + row * h, 0);
    const std::uint32_t fileSize = 54 + row * h;
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    put32(0, fileSize);
    b[4] = 'B';
    b[5] = 'M';
    put32(6, fileSize);
    put32(14, 54);
    put32(18, 40);
    put32(22, w);
    put32(26, static_cast<std::uint32_t>(-h));
    b[30] = 1;
    b[32] = 24;
    const std::uint8_t pixels[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}};
    for (int y = 0; y < h; ++y) std::memcpy(&b[58 + y * row], pixels[y], 9);
    const std::optional<QImage> image = DecodeImageBuffer(b);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(3, 2));
    EXPECT_EQ(image->pixel(0, 0) | 0xFF000000u, qRgb(3, 2, 1));  // stored blue, green, red
    EXPECT_EQ(image->pixel(2, 1) | 0xFF000000u, qRgb(18, 17, 16));
}

TEST_F(ImageBufferTest, EraseAndClearRectangleEqualPuttingABlackImageInCopyMode) {
    // Rectangles inside, over the edges and wholly outside the 320 x 240 picture.
    const QRect cases[] = {QRect(5, 2, 200, 140), QRect(-20, -5, 60, 30), QRect(300, 200, 50, 90),
                           QRect(400, 10, 5, 5)};
    for (const QRect& rect : cases) {
        Paint();
        QImage black(rect.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        graph.PutImage(rect.left(), rect.top(), EncodeImageBuffer(black), 0);
        const QImage expected = graph.BackingImage().copy();
        Paint();
        graph.EraseRectangle(rect);
        EXPECT_EQ(graph.GraphResult(), 0);
        EXPECT_EQ(graph.BackingImage(), expected) << rect.x() << "," << rect.y();
        // ClearRectangle: the same pixels, marked for the next repaint but not repainted
        // at once.
        Paint();
        host.invalidated.clear();
        const int repaints = host.repaints;
        graph.ClearRectangle(rect);
        EXPECT_EQ(graph.GraphResult(), 0);
        EXPECT_EQ(graph.BackingImage(), expected) << "clear " << rect.x() << "," << rect.y();
        EXPECT_EQ(host.repaints, repaints);
        const QRect inside = rect.intersected(graph.BackingImage().rect());
        if (inside.isEmpty()) {
            EXPECT_TRUE(host.invalidated.empty());
        } else {
            ASSERT_EQ(host.invalidated.size(), 1u);
            EXPECT_EQ(host.invalidated[0], inside);
        }
    }
    Paint();
    const QImage before = graph.BackingImage().copy();
    graph.EraseRectangle(QRect(10, 10, 0, 4));  // empty: nothing changes
    EXPECT_EQ(graph.BackingImage(), before);
    graph.CloseGraph();
    EXPECT_THROW(graph.EraseRectangle(QRect(0, 0, 4, 4)), EGraphError);
    EXPECT_THROW(graph.ClearRectangle(QRect(0, 0, 4, 4)), EGraphError);
}

}  // namespace
}  // namespace vesk::test
