/*
 * Parses SVG text from memory with librsvg, draws it on an ARGB32 Cairo surface and converts the
 * result to straight-alpha RGBA. The steps depend on each other in that order, and a failed parse
 * or draw returns before out is touched. Smart pointers release the GLib and Cairo objects on each
 * return path.
 */
#include "SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace
{
// Taking void* lets one deleter serve the stream, the file and the handle, which are all GObjects.
struct GObjectDeleter
{
    void operator()(void* object) const { g_object_unref(object); }
};
struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter
{
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Takes over the error: the message is copied before the GError is freed. Null gives the fallback
// text.
std::string TakeError(GError* gerror)
{
    std::string text = gerror ? gerror->message : "unknown librsvg error";
    if (gerror)
        g_error_free(gerror);
    return text;
}
} // namespace

bool SvgRasterizer::Render(const std::string& svgText, const std::string& baseFile, int width, int height,
                           Picture& out, std::string& error) const
{
    if (width <= 0 || height <= 0)
    {
        error = "bad frame size";
        return false;
    }
    // The stream reads svgText in place without copying it, so the string must outlive the stream,
    // as it does within this call.
    std::unique_ptr<GInputStream, GObjectDeleter> stream(
        g_memory_input_stream_new_from_data(svgText.data(), static_cast<gssize>(svgText.size()), nullptr));
    std::unique_ptr<GFile, GObjectDeleter> base(g_file_new_for_path(baseFile.c_str()));
    // GLib requires the error pointer to be null before a call that may set it.
    GError* gerror = nullptr;
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror));
    if (!handle)
    {
        error = TakeError(gerror);
        return false;
    }
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    RsvgRectangle viewport = {0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror))
    {
        error = TakeError(gerror);
        return false;
    }
    // Finishes pending drawing, so the memory read below is complete.
    cairo_surface_flush(surface.get());
    out.Create(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            // Cairo keeps premultiplied ARGB in native words.
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint8_t* d = out.Pixel(x, y);
            // A clear pixel has no colour to recover, and the division below would be by zero.
            if (a == 0)
            {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c)
            {
                uint32_t v = (p >> (16 - 8 * c)) & 0xFF;
                // Undoes the premultiplication, with a / 2 added for rounding: 100 at alpha 128
                // gives (25500 + 64) / 128 = 199. Since v is at most a, the result stays within
                // 255.
                d[c] = static_cast<uint8_t>((v * 255 + a / 2) / a);
            }
            d[3] = static_cast<uint8_t>(a);
        }
    }
    return true;
}
