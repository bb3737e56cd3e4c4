/*
 * Expands an RGB565 picture into a packed RGB buffer and has libpng write that buffer to the path.
 */
#include "PngFile.h"

#include "core/Color.h"

#include <png.h>

#include <cstring>
#include <vector>

bool WritePng(const std::string& path, const uint16_t* pixels, int pitch, int width, int height)
{
    // Refusing sizes below 1 keeps a negative one from turning into a huge buffer size.
    if (!pixels || width <= 0 || height <= 0)
        return false;
    std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
    png_byte* out = rgb.data();
    for (int y = 0; y < height; ++y)
    {
        // Rows start pitch pixels apart, which may be more than width; the output has no such gap.
        const uint16_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
        {
            // The colours the game itself reads back from its pictures.
            const Color color = Color::FromRGB565(row[x]);
            *out++ = static_cast<png_byte>(color.R());
            *out++ = static_cast<png_byte>(color.G());
            *out++ = static_cast<png_byte>(color.B());
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The 0 after the buffer is the row stride, which tells libpng that the rows are packed.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}
