#include "graph/ImageBuffer.h"

#include <cstdio>
#include <limits>

#include "graph/EGraphError.h"

namespace vesk {

namespace {

std::size_t RowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

void Put16(ImageBuffer& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(ImageBuffer& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::size_t ImageBufferSize(int width, int height, int depth) {
    std::size_t table = 0;
    int bits = depth;
    switch (depth) {
        case 1:
        case 4:
        case 8:
            table = (std::size_t{1} << depth) * 4;
            break;
        case 15:
            bits = 16;
            break;
        case 16:
            table = 12;
            break;  // the three colour masks of a 5-6-5 picture
        case 24:
        case 32:
            break;
        default: {
            char text[200];
            std::snprintf(text, sizeof text,
                          "The screen uses %d bits per pixel. This is not supported by the GRAPH "
                          "unit. Supported color dephts are 1, 4, 8, 15, 16, 24 or 32 bits per pixel.",
                          depth);
            throw EGraphError(text);
        }
    }
    const std::size_t pixels =
        width > 0 && height > 0 ? RowBytes(width, bits) * static_cast<std::size_t>(height) : 0;
    return 4 + kBmpFileHeaderSize + kBmpInfoHeaderSize + table + pixels;
}

ImageBuffer EncodeImageBuffer(const QImage& source) {
    const QImage image =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const std::size_t row = RowBytes(w, 32);
    const std::size_t pixelBytes = row * static_cast<std::size_t>(h);
    const std::size_t fileSize = kBmpFileHeaderSize + kBmpInfoHeaderSize + pixelBytes;
    ImageBuffer b(4 + fileSize, 0);
    Put32(b, 0, static_cast<std::uint32_t>(fileSize));
    const std::size_t f = 4;  // the BMP file starts after the length
    b[f] = 'B';
    b[f + 1] = 'M';
    Put32(b, f + 2, static_cast<std::uint32_t>(fileSize));
    Put32(b, f + 10, static_cast<std::uint32_t>(kBmpFileHeaderSize + kBmpInfoHeaderSize));
    const std::size_t i = f + kBmpFileHeaderSize;
    Put32(b, i, static_cast<std::uint32_t>(kBmpInfoHeaderSize));
    Put32(b, i + 4, static_cast<std::uint32_t>(w));
    Put32(b, i + 8, static_cast<std::uint32_t>(h));  // positive: rows bottom-up
    Put16(b, i + 12, 1);                             // planes
    Put16(b, i + 14, 32);                            // bits per pixel
    Put32(b, i + 16, 0);                             // uncompressed
    Put32(b, i + 20, static_cast<std::uint32_t>(pixelBytes));
    std::size_t at = i + kBmpInfoHeaderSize;
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            b[at++] = static_cast<std::uint8_t>(qBlue(line[x]));
            b[at++] = static_cast<std::uint8_t>(qGreen(line[x]));
            b[at++] = static_cast<std::uint8_t>(qRed(line[x]));
            b[at++] = 0;
        }
    }
    return b;
}

std::optional<QImage> DecodeImageBuffer(std::span<const std::uint8_t> buffer) {
    constexpr std::size_t headers = kBmpFileHeaderSize + kBmpInfoHeaderSize;
    if (buffer.size() < 4 + headers) return std::nullopt;
    const std::size_t length = Get32(buffer, 0);
    if (length < headers || length > buffer.size() - 4) return std::nullopt;
    const auto bmp = buffer.subspan(4, length);
    if (bmp[0] != 'B' || bmp[1] != 'M') return std::nullopt;
    const std::size_t offBits = Get32(bmp, 10);
    const std::size_t infoSize = Get32(bmp, 14);
    if (infoSize < kBmpInfoHeaderSize || kBmpFileHeaderSize + infoSize > length) return std::nullopt;
    const auto width = static_cast<std::int32_t>(Get32(bmp, 18));
    const auto height = static_cast<std::int32_t>(Get32(bmp, 22));
    const int planes = Get16(bmp, 26), bits = Get16(bmp, 28);
    const std::uint32_t compression = Get32(bmp, 30);
    if (planes != 1 || (bits != 24 && bits != 32) || compression != 0) return std::nullopt;
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    const bool bottomUp = height > 0;
    const int h = bottomUp ? height : -height;
    const std::size_t row = RowBytes(width, bits);
    if (offBits < kBmpFileHeaderSize + infoSize || offBits > length) return std::nullopt;
    if (row * static_cast<std::size_t>(h) > length - offBits) return std::nullopt;
    QImage image(width, h, QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    const std::size_t step = bits / 8;
    for (int r = 0; r < h; ++r) {
        const int y = bottomUp ? h - 1 - r : r;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::size_t at = offBits + row * static_cast<std::size_t>(r);
        for (int x = 0; x < width; ++x, at += step) line[x] = qRgb(bmp[at + 2], bmp[at + 1], bmp[at]);
    }
    return image;
}

}  // namespace vesk
