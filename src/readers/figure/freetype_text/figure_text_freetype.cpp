// Figure text where pango is not in the build (the Windows program): DejaVu Sans from the
// program itself, shaped by HarfBuzz as pango shapes it (its kerning included), drawn by
// cairo through FreeType, and laid out here as pango lays out these texts: each glyph on a
// whole point, lines one ascent plus descent apart, broken between words where a room is
// given (inside a word where one word is wider), or shrunk to it.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/devices/cp865.h"
#include "readers/figure/cairo/figure_text.h"
#include "readers/figure/figure_layout.h"
#include "readers/figure/freetype_text/embedded_fonts.h"

namespace skv {

namespace {

const cairo_user_data_key_t svgLinesKey{};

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

// The font at `sizePt`, with unhinted metrics: the same widths on every surface, PNG or PDF.
void selectFont(cairo_t* cr, bool bold, double sizePt) {
    cairo_set_font_face(cr, faceFor(bold).cairoFace);
    cairo_set_font_size(cr, sizePt);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

struct Line {
    std::string utf8;
    std::vector<cairo_glyph_t> glyphs;  // from x = 0 on the baseline
    double width = 0;
};

// Pango puts each glyph on a whole point (its rounding of glyph positions, on by default),
// half a point up; so does this.
double wholePoint(double pt) { return std::floor(pt + 0.5); }

Line shaped(const Face& face, const std::string& utf8, double sizePt) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const double unitsToPt = sizePt / face.face->units_per_EM;
    Line line{utf8, {}, 0};
    for (unsigned i = 0; i < count; ++i) {
        line.glyphs.push_back({infos[i].codepoint, line.width + wholePoint(positions[i].x_offset * unitsToPt),
                               -wholePoint(positions[i].y_offset * unitsToPt)});
        line.width += wholePoint(positions[i].x_advance * unitsToPt);
    }
    hb_buffer_destroy(buffer);
    return line;
}

// Where a line may end: after a blank or a hyphen, and at every character where a word is
// wider than the room.
std::vector<std::size_t> characterStarts(const std::string& utf8) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < utf8.size();) {
        starts.push_back(at);
        decodeUtf8(utf8, at);
    }
    starts.push_back(utf8.size());
    return starts;
}

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The text in lines no wider than `room` (0: one line).
std::vector<Line> wrapped(const Face& face, const std::string& utf8, double sizePt, double room) {
    if (room <= 0) return {shaped(face, utf8, sizePt)};
    std::vector<Line> lines;
    const std::vector<std::size_t> starts = characterStarts(utf8);
    std::size_t from = 0;  // index into starts
    while (from + 1 < starts.size()) {
        std::size_t lastBreak = 0, lastFit = from + 1;
        for (std::size_t to = from + 1; to < starts.size(); ++to) {
            const std::string piece = utf8.substr(starts[from], starts[to] - starts[from]);
            if (shaped(face, withoutTrailingBlanks(piece), sizePt).width > room && to > from + 1) break;
            lastFit = to;
            const char last = utf8[starts[to] - 1];
            if (last == ' ' || last == '-' || to + 1 == starts.size()) lastBreak = to;
        }
        const std::size_t to = lastBreak > from ? lastBreak : lastFit;
        lines.push_back(shaped(face, withoutTrailingBlanks(utf8.substr(starts[from], starts[to] - starts[from])), sizePt));
        from = to;
    }
    if (lines.empty()) lines.push_back(shaped(face, "", sizePt));
    return lines;
}

struct Layout {
    std::vector<Line> lines;
    double sizePt = 0, width = 0, lineHeight = 0, ascent = 0;
};

Layout layoutAt(cairo_t* cr, const std::string& utf8, const TextStyle& style, double sizePt) {
    const Face& face = faceFor(style.bold);
    Layout layout;
    layout.sizePt = sizePt;
    layout.lines = wrapped(face, utf8, sizePt, style.fit == TextFit::wrap ? style.maxWidth : 0);
    for (const Line& line : layout.lines) layout.width = std::max(layout.width, line.width);
    cairo_save(cr);
    selectFont(cr, style.bold, sizePt);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    cairo_restore(cr);
    layout.ascent = extents.ascent;
    layout.lineHeight = extents.ascent + extents.descent;
    return layout;
}

// The layout, at a smaller size where it must shrink to its room.
Layout layoutFor(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    Layout layout = layoutAt(cr, utf8, style, style.sizePt);
    if (style.maxWidth <= 0 || style.fit != TextFit::shrink || layout.width <= style.maxWidth) return layout;
    return layoutAt(cr, utf8, style, style.sizePt * style.maxWidth / layout.width * 0.99);
}

// A line's start inside the block of lines, as the style aligns it.
double lineOffset(const Layout& layout, const Line& line, const TextStyle& style) {
    if (layout.lines.size() < 2 || style.fit != TextFit::wrap) return 0;
    if (style.alignX >= 0.75) return layout.width - line.width;
    if (style.alignX >= 0.25) return (layout.width - line.width) / 2;
    return 0;
}

SvgTextLines* svgLinesOf(cairo_t* cr) { return static_cast<SvgTextLines*>(cairo_get_user_data(cr, &svgLinesKey)); }

void collectLine(cairo_t* cr, const Line& line, double x, double baseline, const Layout& layout,
                 const TextStyle& style, SvgTextLines& lines) {
    if (withoutTrailingBlanks(line.utf8).empty()) return;
    // The size along the text's own direction, turned as it may be.
    double sizeX = layout.sizePt, sizeY = 0;
    cairo_user_to_device_distance(cr, &sizeX, &sizeY);
    double red = 0, green = 0, blue = 0, alpha = 1;
    cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha);
    cairo_user_to_device(cr, &x, &baseline);
    lines.push_back({line.utf8, x, baseline, std::hypot(sizeX, sizeY), style.angle * 180 / std::numbers::pi,
                     style.bold, red, green, blue});
}

}  // namespace

const char* const figureFontFamily = "DejaVu Sans";

double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    const Layout layout = layoutFor(cr, utf8, style);
    const double height = layout.lineHeight * static_cast<double>(layout.lines.size());
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -style.angle);
    selectFont(cr, style.bold, layout.sizePt);
    const double left = -style.alignX * layout.width, top = -style.alignY * height;
    SvgTextLines* svgLines = svgLinesOf(cr);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        const double lineX = left + lineOffset(layout, line, style);
        const double baseline = top + layout.lineHeight * static_cast<double>(i) + layout.ascent;
        if (svgLines) {
            collectLine(cr, line, lineX, baseline, layout, style, *svgLines);
            continue;
        }
        std::vector<cairo_glyph_t> glyphs = line.glyphs;
        for (cairo_glyph_t& g : glyphs) {
            g.x += lineX;
            g.y += baseline;
        }
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    return layout.width;
}

TextBox textBox(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    const Layout layout = layoutFor(cr, utf8, style);
    return {layout.width, layout.lineHeight * static_cast<double>(layout.lines.size())};
}

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) { return textBox(cr, utf8, style).width; }

void collectTextAsSvg(cairo_t* cr, SvgTextLines* lines) { cairo_set_user_data(cr, &svgLinesKey, lines, nullptr); }

// The font is the program's own.
void requireFigureFont() { faceFor(false); }

}  // namespace skv
