// Snapshot files: the PNG through libpng, the raw memory and the text read-back.
#include "platform/headless/snapshot.h"
#include "platform/headless/readback.h"
#include "platform/machine/display_rgb.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace {

bool write_bytes(const std::string& path, const void* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// libpng reports errors by longjmp: nothing here needs unwinding.
bool encode_png(std::FILE* f, const uint8_t* rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, display_rgb::width, display_rgb::height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The screen is a few flat colours: rows compress well unfiltered, and
    // trying every filter on every row made snapshots most of a scripted
    // run's time.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < display_rgb::height; ++y)
        png_write_row(png, const_cast<uint8_t*>(rgb) + y * display_rgb::width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_screen_png(const machine::display& d, const std::string& path) {
    std::vector<uint8_t> rgb(display_rgb::width * display_rgb::height * 3);
    display_rgb::to_rgb(d, rgb.data());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = encode_png(f, rgb.data());
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool write_snapshot(const machine::display& d, const std::string& dir, const std::string& name,
                    std::string& error) {
    std::string base = dir + "/" + name;
    if (!write_screen_png(d, base + ".png")) {
        error = base + ".png: cannot be written";
        return false;
    }
    if (!write_bytes(base + ".bin", d.memory, sizeof d.memory)) {
        error = base + ".bin: cannot be written";
        return false;
    }
    std::string text = readback::screen_text(d.memory);
    if (!write_bytes(base + ".txt", text.data(), text.size())) {
        error = base + ".txt: cannot be written";
        return false;
    }
    return true;
}
