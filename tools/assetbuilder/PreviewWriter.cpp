/*
 * Turns the built pictures of one unit into PNG files with Cairo: a raw file and a checkered one
 * for each picture, then a sheet showing them together. Write makes the output folder first and
 * then passes over the pictures to write the single files, to place them on the sheet, and to
 * paint the places, since the sheet's height is known only after the last row is laid out.
 * Checkered serves both the single files and the sheet, and Write destroys the surfaces it gets
 * back.
 */
#include "PreviewWriter.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

namespace
{
// A Cairo surface holding the picture laid over a checkerboard (premultiplied, opaque).
cairo_surface_t* Checkered(const Picture& p, int scale)
{
    // The caller owns the returned surface. RGB24 takes 32 bits per pixel and ignores the top
    // byte, so the words stored below need no alpha.
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.Width() * scale, p.Height() * scale);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.Height() * scale; ++y)
    {
        // The stride counts bytes and may exceed four times the width, so the row is found in
        // bytes before the cast.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < p.Width() * scale; ++x)
        {
            // Integer division repeats source pixels: at scale 2, output columns 6 and 7 both read
            // source column 3.
            const uint8_t* px = p.Pixel(x / scale, y / scale);
            // Squares are 8 output pixels wide at either scale; x 8, y 0 gives 1 and the light
            // grey, x 8, y 8 gives 2 and the dark one.
            int check = ((x / 8) + (y / 8)) & 1 ? 0x99 : 0x66;
            int a = px[3];
            uint32_t out = 0;
            // Red goes in first and is shifted up twice, ending as 0xRRGGBB. A value of 200 at
            // alpha 128 over 0x66 becomes (25600 + 12954) / 255 = 151.
            for (int c = 0; c < 3; ++c)
                out = (out << 8) | static_cast<uint32_t>((px[c] * a + check * (255 - a)) / 255);
            row[x] = out;
        }
    }
    // Cairo has to be told of pixels written behind its back before the surface is used again.
    cairo_surface_mark_dirty(s);
    return s;
}

// Flattens a game path into one file name: "ui\ok button.tga" becomes "ui_ok_button.tga". The old
// extension stays, which keeps a.tga and a.bmp apart.
std::string SafeName(const std::string& gamePath)
{
    std::string name = gamePath;
    for (char& c : name)
        if (c == '\\' || c == '/' || c == ' ')
            c = '_';
    return name;
}
} // namespace

bool PreviewWriter::Write(const std::string& unit, const std::vector<const BuiltPicture*>& pictures,
                          std::string& error) const
{
    std::error_code failed;
    // An existing folder is no error here, so repeated runs pass.
    std::filesystem::create_directories(folder, failed);
    if (failed)
    {
        error = "cannot create " + folder;
        return false;
    }
    // Single pictures at their size (small ones doubled), and as they are with their alpha for composing.
    for (const BuiltPicture* picture : pictures)
    {
        const Picture& p = picture->pixels;
        cairo_surface_t* raw = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.Width(), p.Height());
        unsigned char* data = cairo_image_surface_get_data(raw);
        const int stride = cairo_image_surface_get_stride(raw);
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
            {
                const uint8_t* px = p.Pixel(x, y);
                const uint32_t a = picture->hasAlpha ? px[3] : 255;
                // Keyed pictures show their key as clear, as the game draws them.
                const bool key = picture->keyed &&
                                 static_cast<uint32_t>((px[0] << 16) | (px[1] << 8) | px[2]) == picture->key;
                // A key pixel becomes 0 as a whole, since premultiplied colour must not exceed its
                // alpha.
                uint32_t out = key ? 0 : a << 24;
                for (int c = 0; c < 3 && !key; ++c)
                    out |= (px[c] * a / 255) << (16 - 8 * c);
                reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] = out;
            }
        cairo_surface_mark_dirty(raw);
        std::string rawPath = folder + "/raw/" + SafeName(picture->gamePath) + ".png";
        std::filesystem::create_directories(folder + "/raw", failed);
        cairo_surface_write_to_png(raw, rawPath.c_str());
        cairo_surface_destroy(raw);

        // The longer side decides: 200 x 40 is shown at 400 x 80, while 201 x 40 keeps its size.
        int scale = std::max(picture->pixels.Width(), picture->pixels.Height()) <= 200 ? 2 : 1;
        cairo_surface_t* s = Checkered(picture->pixels, scale);
        std::string path = folder + "/" + SafeName(picture->gamePath) + ".png";
        cairo_surface_write_to_png(s, path.c_str());
        cairo_surface_destroy(s);
    }
    // Contact sheet: pictures in rows, each with its file name above it.
    const int sheetWidth = 1600;
    int x = 8, y = 8, rowHeight = 0;
    struct Place
    {
        const BuiltPicture* picture;
        int x, y;
    };
    std::vector<Place> places;
    for (const BuiltPicture* picture : pictures)
    {
        int w = std::min(picture->pixels.Width(), sheetWidth - 16);
        int h = picture->pixels.Height() + 14;
        // A picture may reach x 1592. The capped width of 1584 just fits from x 8, so the first
        // one in a row never wraps.
        if (x + w > sheetWidth - 8 && x > 8)
        {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        places.push_back({picture, x, y});
        // Narrow pictures still take 120 pixels to leave room for the label: a 16 pixel icon moves
        // x on by 128.
        x += std::max(w, 120) + 8;
        rowHeight = std::max(rowHeight, h);
    }
    // With no pictures this is 8 + 0 + 8 = 16, so the sheet still has a valid size.
    const int sheetHeight = y + rowHeight + 8;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (const Place& place : places)
    {
        cairo_surface_t* s = Checkered(place.picture->pixels, 1);
        // The 14 pixels added to the height during layout are the label strip; the text baseline
        // sits 10 pixels into it.
        cairo_set_source_surface(cr, s, place.x, place.y + 14);
        cairo_paint(cr);
        // The context holds its own reference while the surface is its source, so ours can go now.
        cairo_surface_destroy(s);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.8);
        cairo_move_to(cr, place.x, place.y + 10);
        std::string label = place.picture->gamePath;
        size_t slash = label.find_last_of('\\');
        cairo_show_text(cr, slash == std::string::npos ? label.c_str() : label.c_str() + slash + 1);
    }
    cairo_destroy(cr);
    std::string path = folder + "/" + unit + "-sheet.png";
    cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    return true;
}
