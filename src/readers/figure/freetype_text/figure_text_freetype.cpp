// Figure text where pango is not in the build (the Windows program): DejaVu Sans from the
// program itself, shaped by HarfBuzz as pango shapes it (its kerning included), drawn by
// cairo through FreeType, laid out here as pango lays out one line: unhinted advances, the
// line's top at the font's ascent above the baseline, an ellipsis where it is wider than
// allowed.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/devices/cp865.h"
#include "readers/figure/cairo/figure_text.h"
#include "readers/figure/figure_layout.h"
#include "readers/figure/freetype_text/embedded_fonts.h"

namespace skv {

namespace {

constexpr const char* ellipsis = "\xE2\x80\xA6";

struct Face {
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    hb_font_t* shaper = nullptr;  // at the font's own units a side
};

// The two faces, made once and kept for the program's life (cairo holds on to them).
const Face& faceFor(bool bold) {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw FigureError("FreeType cannot start");
        return made;
    }();
    // A static cairo on Windows sets up its locks at its first pattern, and its FreeType
    // face map takes one before that.
    cairo_pattern_destroy(cairo_pattern_create_rgb(0, 0, 0));
    auto load = [](std::span<const unsigned char> file) {
        Face f;
        if (FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &f.face) != 0)
            throw FigureError("the program's own DejaVu Sans cannot be read");
        f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.face, 0);
        hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(file.data()),
                                         static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        f.shaper = hb_font_create(face);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        return f;
    };
    static const Face regular = load(dejaVuSans());
    static const Face boldFace = load(dejaVuSansBold());
    return bold ? boldFace : regular;
}

// The font at the style's size, with unhinted metrics: the same widths on every surface,
// PNG or PDF.
void selectFont(cairo_t* cr, const TextStyle& style) {
    cairo_set_font_face(cr, faceFor(style.bold).cairoFace);
    cairo_set_font_size(cr, style.sizePt);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

struct Line {
    std::vector<cairo_glyph_t> glyphs;
    double width = 0;
};

// The glyphs of `utf8` from x = 0 on the baseline, as HarfBuzz places them.
Line lineOf(const Face& face, const std::string& utf8, double sizePt) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const double unitsToPt = sizePt / face.face->units_per_EM;
    Line line;
    double x = 0;
    // Pango puts each glyph on a whole point (its rounding of glyph positions, on by
    // default), half a point up; so does this.
    auto whole = [](double pt) { return std::floor(pt + 0.5); };
    for (unsigned i = 0; i < count; ++i) {
        line.glyphs.push_back({infos[i].codepoint, x + whole(positions[i].x_offset * unitsToPt),
                               -whole(positions[i].y_offset * unitsToPt)});
        x += whole(positions[i].x_advance * unitsToPt);
    }
    line.width = x;
    hb_buffer_destroy(buffer);
    return line;
}

// The text, or as much of it as fits before an ellipsis within maxWidth.
Line fittedLine(const std::string& utf8, const TextStyle& style) {
    const Face& face = faceFor(style.bold);
    Line line = lineOf(face, utf8, style.sizePt);
    if (style.maxWidth <= 0 || line.width <= style.maxWidth) return line;
    std::vector<std::size_t> starts;  // of each character
    for (std::size_t at = 0; at < utf8.size();) {
        starts.push_back(at);
        decodeUtf8(utf8, at);
    }
    for (std::size_t keep = starts.size(); keep-- > 0;) {
        line = lineOf(face, utf8.substr(0, starts[keep]) + ellipsis, style.sizePt);
        if (line.width <= style.maxWidth) return line;
    }
    return line;
}

}  // namespace

double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -style.angle);
    selectFont(cr, style);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    const Line line = fittedLine(utf8, style);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);
    const double height = extents.ascent + extents.descent;
    cairo_translate(cr, -style.alignX * line.width, -style.alignY * height + extents.ascent);
    cairo_show_glyphs(cr, line.glyphs.data(), static_cast<int>(line.glyphs.size()));
    cairo_restore(cr);
    return line.width;
}

double textWidth(cairo_t*, const std::string& utf8, const TextStyle& style) { return fittedLine(utf8, style).width; }

// The font is the program's own.
void requireFigureFont() { faceFor(false); }

}  // namespace skv
