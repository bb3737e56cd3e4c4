/*
 * Compresses a picture to JPEG in memory with libjpeg, one row at a time, and copies the result to
 * the caller. A fatal libjpeg error jumps back into Encode, which cleans up and returns false; out
 * is assigned only once compression has finished.
 */
#include "JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace
{
struct ErrorManager
{
    // Must stay the first member: ErrorExit casts the pointer to it back to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Libjpeg expects this hook not to return, and its default one ends the process.
void ErrorExit(j_common_ptr info)
{
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}
} // namespace

bool JpegWriter::Encode(const Picture& picture, std::vector<uint8_t>& out) const
{
    if (picture.IsEmpty())
        return false;
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Made before setjmp, because longjmp runs no destructors for objects created after it.
    std::vector<uint8_t> row(static_cast<size_t>(picture.Width()) * 3);
    if (setjmp(errors.jump))
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    // Starting from a null buffer, libjpeg allocates the memory with malloc, hence the std::free
    // below.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution colour: the art has crisp coloured edges that 4:2:0 would smear.
    for (int c = 0; c < info.num_components; ++c)
    {
        // Has to come after jpeg_set_defaults, which would put the subsampling back.
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height)
    {
        int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < picture.Width(); ++x)
        {
            const uint8_t* p = picture.Pixel(x, y);
            row[static_cast<size_t>(x) * 3] = p[0];
            row[static_cast<size_t>(x) * 3 + 1] = p[1];
            row[static_cast<size_t>(x) * 3 + 2] = p[2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Flushes the remaining data and sets the final buffer and size, so neither is read earlier.
    jpeg_finish_compress(&info);
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}
