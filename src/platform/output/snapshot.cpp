// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshot files: the PNG through libpng, the raw memory and the text read-back.
#include "platform/output/snapshot.h"
#include "platform/machine/display_rgb.h"
#include "platform/output/out_file.h"
#include "platform/output/readback.h"

#include <png.h>
#include <cstdio>
#include <vector>

namespace {

// The whole file or none of it: a snapshot cut short by a full disk is
// removed rather than left looking like one.
bool write_bytes(const std::string& path, const void* data, size_t size, std::string& error) {
    out_file f;
    if (!out_open(f, path)) {
        error = out_failure(f);
        return false;
    }
    bool ok = out_write(f, data, size);
    ok = out_close(f) && ok;
    if (!ok) {
        error = out_failure(f);
        std::remove(path.c_str());
    }
    return ok;
}

extern "C" void png_to_vector(png_structp png, png_bytep data, png_size_t size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}
extern "C" void png_no_flush(png_structp) {}

// Row y of the screen as shown, 3 bytes a pixel: the CGA's colours, or under a look.
void screen_row_rgb(const machine::display& d, const display_look::look& look, int y, uint8_t* rgb) {
    uint32_t row[display_rgb::width];
    if (display_look::plain(look))
        display_rgb::row_pixels(d, y, row);
    else
        display_look::row_pixels(d, look, y, row);
    for (int x = 0; x < display_rgb::width; ++x)
        for (int c = 0; c < 3; ++c) rgb[x * 3 + c] = static_cast<uint8_t>(row[x] >> (16 - 8 * c));
}

// libpng reports errors by longjmp: nothing here needs unwinding. Row by
// row from the display: no whole picture is held beside the file.
bool encode_png(const machine::display& d, std::vector<uint8_t>& bytes,
                const png_notes& notes = png_notes()) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &bytes, png_to_vector, png_no_flush);
    const int width = notes.picture ? notes.picture_w : display_rgb::width;
    const int height = notes.picture ? notes.picture_h : display_rgb::height;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The screen is a few flat colours: rows compress well unfiltered, and
    // trying every filter on every row made snapshots most of a scripted
    // run's time.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    // The fastest level, and a small window and hash: flat colours compress
    // nearly as well, in a fraction of the time and of the memory.
    png_set_compression_level(png, 1);
    png_set_compression_window_bits(png, 12);
    png_set_compression_mem_level(png, 5);
    if (notes.four_by_three) png_set_pHYs(png, info, 6, 5, PNG_RESOLUTION_UNKNOWN);
    std::vector<png_text> texts(notes.texts.size());
    for (size_t i = 0; i < notes.texts.size(); ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[i].key = const_cast<char*>(notes.texts[i].first);
        texts[i].text = const_cast<char*>(notes.texts[i].second.c_str());
        texts[i].text_length = notes.texts[i].second.size();
    }
    if (!texts.empty()) png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        if (!notes.picture)
            screen_row_rgb(d, notes.look, y, row.data());
        else
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    row[x * 3 + c] = static_cast<uint8_t>(notes.picture[static_cast<size_t>(y) * width + x] >>
                                                          (16 - 8 * c));
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_png(const machine::display& d, const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!encode_png(d, bytes)) {
        error = path + ": cannot be written (the PNG could not be made)";
        return false;
    }
    return write_bytes(path, bytes.data(), bytes.size(), error);
}

}  // namespace

bool write_screen_png_to(const machine::display& d, int fd, const std::string& path, const png_notes& notes,
                         std::string& error) {
    out_file f;
    f.fd = fd;
    f.path = path;
    std::vector<uint8_t> bytes;
    if (!encode_png(d, bytes, notes)) {
        out_close(f);
        error = path + ": cannot be written (the PNG could not be made)";
        return false;
    }
    bool ok = out_write(f, bytes.data(), bytes.size());
    ok = out_close(f) && ok;
    if (!ok) error = out_failure(f);
    return ok;
}

bool write_snapshot(const machine::display& d, const std::string& dir, const std::string& name,
                    std::string& error) {
    std::string base = dir + "/" + name;
    if (!write_png(d, base + ".png", error)) return false;
    if (!write_bytes(base + ".bin", d.memory, sizeof d.memory, error)) return false;
    std::string text = readback::screen_text(d.memory);
    return write_bytes(base + ".txt", text.data(), text.size(), error);
}
