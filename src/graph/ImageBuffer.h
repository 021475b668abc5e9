#pragma once
// A saved rectangle of the picture: a 32-bit little-endian length L followed by L bytes
// of a complete BMP file (14-byte file header "BM", 40-byte information header, colour
// table where the depth needs one, pixel rows bottom-up padded to 4 bytes). The swap
// file of the interactive graph view stores such buffers as they are.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vesk {

using ImageBuffer = std::vector<std::uint8_t>;

inline constexpr std::size_t kBmpFileHeaderSize = 14;
inline constexpr std::size_t kBmpInfoHeaderSize = 40;

// Bytes an ImageBuffer of width x height pixels needs at a pixel depth of 1, 4, 8, 15,
// 16, 24 or 32 bits (a non-positive width or height counts as no pixels). Any other
// depth raises EGraphError "The screen uses %d bits per pixel. ...".
std::size_t ImageBufferSize(int width, int height, int depth);

// The image as an ImageBuffer holding a 32-bit uncompressed BMP.
ImageBuffer EncodeImageBuffer(const QImage& image);

// The picture of an ImageBuffer holding an uncompressed 24- or 32-bit BMP (rows
// bottom-up, or top-down for a negative height), as a Format_RGB32 image; nothing when
// the buffer is too short, the length or a header field is inconsistent, or the BMP is
// of another kind.
std::optional<QImage> DecodeImageBuffer(std::span<const std::uint8_t> buffer);

}  // namespace vesk
