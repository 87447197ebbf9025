#pragma once
// Reads a PNG back for pixel checks.
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    bool Load(const std::string& path);
    // Pixel with the origin at the bottom-left, as screen points are given.
    const uint8_t* AtScreen(int x, int y) const { return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4]; }
};
