/*
 * Turns drawing callbacks into the bytes of a finished PDF, SVG or PNG. renderFigure sizes a page
 * for its stacked panels and hands renderPage a callback that draws them; renderPage picks the
 * surface and a scale that makes user space points in each format, paints the background and
 * title, and runs the callback. The output then gets its last step by format: a PNG gains its
 * resolution, an SVG its collected text elements.
 */
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <zlib.h>

#include <cmath>
#include <memory>

#include "readers/figure/cairo/figure_page.h"
#include "readers/figure/cairo/figure_panel.h"
#include "readers/figure/cairo/figure_style.h"
#include "readers/figure/cairo/figure_text.h"
#include "readers/figure/figure_render.h"

namespace skv {

namespace {

constexpr double pngDpi = 300;
constexpr int largestPngSide = 32767;  // cairo's image surfaces go no further
constexpr double largestPngPixels = 50e6;  // 200 MB while drawing

// cairo hands over its output in pieces; closure is the string that gathers them, which must
// outlive the surface.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// cairo writes no resolution; a journal's checks read it from here.
std::string withResolution(const std::string& png) {
    // IHDR takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of CRC. pHYs has to come
    // before the image data, and directly after IHDR is always early enough.
    constexpr std::size_t afterHeader = 8 + 25;  // signature, IHDR
    if (png.size() < afterHeader) return png;
    // 300 / 0.0254 is 11811.02, stored as 11811 pixels per metre.
    const auto perMetre = static_cast<std::uint32_t>(std::lround(pngDpi / 0.0254));
    std::string chunk = "pHYs";
    putBigEndian(chunk, perMetre);
    putBigEndian(chunk, perMetre);
    chunk += '\1';  // the unit is the metre
    std::string out = png.substr(0, afterHeader);
    // The length counts the data alone, 4 + 4 + 1 bytes, whereas the CRC below also covers the
    // type, which is why chunk begins with it.
    putBigEndian(out, 9);
    out += chunk;
    putBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()))));
    return out + png.substr(afterHeader);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) throw FigureError(std::string("drawing failed: ") + cairo_status_to_string(status));
}

// A stacked figure's panels are A, B, ... (then AA, AB, ...); a figure of one has none.
std::string panelLetter(std::size_t index, std::size_t panels) {
    if (panels < 2) return {};
    std::string letters;
    // Letters are digits 1 to 26 with no zero, hence the n - 1. Index 25 gives Z; index 26 starts
    // at n = 27, yields A, then n = 1 yields another A: AA.
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

}  // namespace

bool figuresInThisBuild() { return true; }

std::string renderPage(const FigurePage& page, FigureFormat format, const std::function<void(cairo_t*, double)>& draw) {
    requireFigureFont();
    const double widthMm = page.widthMm, heightMm = page.heightMm;
    // Declared before the surface so that it is destroyed after it: a surface torn down by an
    // exception may still write here.
    std::string bytes;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
    double scale = 1;  // user space is in points
    if (format == FigureFormat::pdf) {
        surface.reset(cairo_pdf_surface_create_for_stream(append, &bytes, widthMm * ptPerMm, heightMm * ptPerMm));
        const std::string creator = "Skalventor " + page.version;
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
        if (!page.title.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, page.title.c_str());
    } else if (format == FigureFormat::svg) {
        // The size is given as plain millimetre numbers and the unit set to match, so the scale
        // has to turn points into millimetres.
        surface.reset(cairo_svg_surface_create_for_stream(append, &bytes, widthMm, heightMm));
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_MM);
        scale = 1 / ptPerMm;
    } else {
        // A page of 160 by 90 mm becomes 1890 by 1063 pixels.
        const double width = std::round(widthMm / 25.4 * pngDpi), height = std::round(heightMm / 25.4 * pngDpi);
        // Tested while still doubles, before the casts to int below could overflow.
        if (width > largestPngSide || height > largestPngSide || width * height > largestPngPixels)
            throw FigureError("the figure is too large for a PNG at 300 dpi (" + std::to_string(static_cast<long>(width)) +
                              " x " + std::to_string(static_cast<long>(height)) +
                              " pixels, at most 32767 a side and 50 million in all); write SVG or PDF, or draw fewer "
                              "panels or smaller ones");
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height)));
        scale = pngDpi / 72;
    }
    // cairo reports a failed creation through the surface's status, not a null pointer.
    check(cairo_surface_status(surface.get()));
    SvgTextLines words;
    {
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        // Set before anything is drawn, so that the title's words are collected too.
        if (format == FigureFormat::svg) collectTextAsSvg(cr.get(), &words);
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        double top = 0;
        if (!page.title.empty()) {
            setColour(cr.get(), ink);
            drawText(cr.get(), page.title, widthMm * ptPerMm / 2, 2.5 * ptPerMm,
                     {.sizePt = 10, .bold = true, .alignX = 0.5, .maxWidth = (widthMm - 6) * ptPerMm, .fit = TextFit::shrink});
            top = figureTitleMm * ptPerMm;
        }
        draw(cr.get(), top);
        // A cairo context keeps its first error and ignores later drawing, so one check covers all
        // of it.
        check(cairo_status(cr.get()));
    }
    if (format == FigureFormat::png) {
        cairo_surface_flush(surface.get());
        check(cairo_surface_write_to_png_stream(surface.get(), append, &bytes));
        return withResolution(bytes);
    }
    // Finishing makes cairo write out what is left of the document; bytes is complete only after
    // this.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    if (format == FigureFormat::svg) return withElements(bytes, svgTextElements(words, figureFontFamily));
    return bytes;
}

// Window i belongs to session i, so windows needs at least as many entries as sessions.
std::string renderFigure(const std::vector<FigureSession>& sessions, const std::vector<TimeWindow>& windows,
                         const FigureOptions& o, FigureFormat format) {
    // Two sessions at 90 mm with a title make a page of 2 * 90 + 9 = 189 mm.
    const FigurePage page{o.widthMm, o.heightMm * static_cast<double>(sessions.size()) + (o.title.empty() ? 0 : figureTitleMm),
                          o.title, o.version};
    return renderPage(page, format, [&](cairo_t* cr, double top) {
        for (std::size_t i = 0; i < sessions.size(); ++i) {
            drawPanel(cr, sessions[i], windows[i], o, top, panelLetter(i, sessions.size()));
            top += o.heightMm * ptPerMm;
        }
    });
}

}  // namespace skv
