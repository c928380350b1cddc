#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RgbColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    bool operator==(const RgbColor&) const = default;
};

// A picture of 8-bit red, green and blue samples, rows top to bottom with
// no padding, as PNG and Qt's RGB888 images lay them out.
class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height, RgbColor fill = {})
        : width_(width > 0 ? width : 0)
        , height_(height > 0 ? height : 0)
        , bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, fill.r)
    {
        // Paper is grey or white: one fill of the whole picture.
        if (fill.g == fill.r && fill.b == fill.r)
            return;
        for (std::size_t i = 0; i < bytes_.size(); i += 3) {
            bytes_[i] = fill.r;
            bytes_[i + 1] = fill.g;
            bytes_[i + 2] = fill.b;
        }
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return bytes_.empty(); }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * 3; }

    // Only for a pixel inside the picture.
    RgbColor At(int x, int y) const
    {
        const std::size_t i = Index(x, y);
        return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
    }
    void Set(int x, int y, RgbColor color)
    {
        const std::size_t i = Index(x, y);
        bytes_[i] = color.r;
        bytes_[i + 1] = color.g;
        bytes_[i + 2] = color.b;
    }

    const std::uint8_t* Row(int y) const { return bytes_.data() + Index(0, y); }
    std::uint8_t* Row(int y) { return bytes_.data() + Index(0, y); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::size_t Index(int x, int y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};
