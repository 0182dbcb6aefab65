/*
 * Lays out text with pango and puts it on a cairo context, as glyphs or as records for SVG text
 * elements. Drawing and measuring both go through layoutFor, so textBox tells the room drawText
 * will take for the same style. Which way drawText goes depends on a list pointer kept in the
 * context's user data, so collectTextAsSvg must run before the text it is to catch.
 */
#include "readers/figure/cairo/figure_text.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <memory>

#include "readers/figure/figure_layout.h"

namespace skv {

namespace {

constexpr const char* family = "DejaVu Sans";
// Cairo tells user data keys apart by address, so setting and getting must both use this very
// object.
const cairo_user_data_key_t svgLinesKey{};

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

Layout layoutAt(cairo_t* cr, const std::string& utf8, const TextStyle& style, double sizePt) {
    Layout layout(pango_cairo_create_layout(cr));
    // Unhinted metrics: the same line breaks and widths on every surface, PNG or PDF.
    cairo_font_options_t* fonts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fonts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fonts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), fonts);
    cairo_font_options_destroy(fonts);
    // A layout caches what it derives from its context, so it must be told that the font options
    // changed after it was made.
    pango_layout_context_changed(layout.get());

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in the context's own units, free of the font map's resolution: 7 becomes
    // 7 * PANGO_SCALE and stays 7 units high on every surface.
    pango_font_description_set_absolute_size(font, sizePt * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    // A text that shrinks gets no width here: layoutFor has to measure it unbroken.
    if (style.maxWidth > 0 && style.fit == TextFit::wrap) {
        pango_layout_set_width(layout.get(), static_cast<int>(style.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        // This aligns the lines with one another inside the room; drawText places the block as a
        // whole at the anchor.
        pango_layout_set_alignment(layout.get(), style.alignX >= 0.75   ? PANGO_ALIGN_RIGHT
                                                 : style.alignX >= 0.25 ? PANGO_ALIGN_CENTER
                                                                        : PANGO_ALIGN_LEFT);
    }
    pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
    return layout;
}

double widthOf(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

// The layout, at a smaller size where it must shrink to its room.
Layout layoutFor(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    Layout layout = layoutAt(cr, utf8, style, style.sizePt);
    if (style.maxWidth <= 0 || style.fit != TextFit::shrink) return layout;
    const double width = widthOf(layout.get());
    if (width <= style.maxWidth) return layout;
    // A 10 pt text 200 wide in a room of 100 comes out at 10 * 100 / 200 * 0.99 = 4.95 pt. The 1%
    // is slack, as widths need not scale exactly with the size.
    return layoutAt(cr, utf8, style, style.sizePt * style.maxWidth / width * 0.99);
}

SvgTextLines* svgLinesOf(cairo_t* cr) { return static_cast<SvgTextLines*>(cairo_get_user_data(cr, &svgLinesKey)); }

// Each line of the layout, drawn at the current point, as an SVG text line.
void collectLines(cairo_t* cr, PangoLayout* layout, const std::string& utf8, const TextStyle& style,
                  SvgTextLines& lines) {
    // drawText has just moved to the layout's top left corner, and pango gives the line positions
    // relative to that corner.
    double ox = 0, oy = 0;
    cairo_get_current_point(cr, &ox, &oy);
    // Read from the layout and not from the style, whose size is the one before any shrinking.
    const PangoFontDescription* font = pango_layout_get_font_description(layout);
    // The size along the text's own direction, turned as it may be.
    double sizeX = static_cast<double>(pango_font_description_get_size(font)) / PANGO_SCALE, sizeY = 0;
    // A distance takes the scale and rotation but not the translation: under a scale of 2 and a
    // quarter turn, 7 lies wholly along y, and the hypotenuse still gives 14.
    cairo_user_to_device_distance(cr, &sizeX, &sizeY);
    const double size = std::hypot(sizeX, sizeY);
    double red = 0, green = 0, blue = 0, alpha = 1;
    // A source that is no solid colour leaves the four values as they are, so the text is then
    // black.
    cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha);
    PangoLayoutIter* line = pango_layout_get_iter(layout);
    do {
        const PangoLayoutLine* l = pango_layout_iter_get_line_readonly(line);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(line, nullptr, &logical);
        double x = ox + static_cast<double>(logical.x) / PANGO_SCALE;
        double y = oy + static_cast<double>(pango_layout_iter_get_baseline(line)) / PANGO_SCALE;
        cairo_user_to_device(cr, &x, &y);
        // Pango counts a line's start and length in bytes of the text, so they cut the string
        // directly.
        std::string text = utf8.substr(static_cast<std::size_t>(l->start_index), static_cast<std::size_t>(l->length));
        while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
        // A blank line leaves no element, but the iterator still steps over it and the lines below
        // keep their places.
        if (!text.empty())
            lines.push_back({text, x, y, size, style.angle * 180 / M_PI, style.bold, red, green, blue});
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
}

}  // namespace

const char* const figureFontFamily = family;

double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    Layout layout = layoutFor(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double w = static_cast<double>(logical.width) / PANGO_SCALE;
    const double h = static_cast<double>(logical.height) / PANGO_SCALE;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // With y pointing down, cairo's positive angles turn clockwise; the minus makes the style's
    // angle counter-clockwise.
    cairo_rotate(cr, -style.angle);
    // Lines aligned in a wider room do not start at 0, so that offset is taken back: with alignX
    // 0.5, a width of 80 and logical.x 10, the layout starts at -50 and its text spans -40 to 40.
    cairo_move_to(cr, -style.alignX * w - static_cast<double>(logical.x) / PANGO_SCALE, -style.alignY * h);
    if (SvgTextLines* lines = svgLinesOf(cr)) collectLines(cr, layout.get(), utf8, style, *lines);
    else pango_cairo_show_layout(cr, layout.get());
    // The path is not part of what cairo_restore brings back; a current point left here would
    // reach into the caller's next path.
    cairo_new_path(cr);
    cairo_restore(cr);
    return w;
}

TextBox textBox(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    Layout layout = layoutFor(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) { return textBox(cr, utf8, style).width; }

// No destroy function is given, so the list stays the caller's and must outlive the drawing. A
// null pointer makes drawText draw glyphs again.
void collectTextAsSvg(cairo_t* cr, SvgTextLines* lines) { cairo_set_user_data(cr, &svgLinesKey, lines, nullptr); }

void requireFigureFont() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* wanted = pango_font_description_from_string("DejaVu Sans 10");
    // Pango answers with a substitute when the family is missing, so success here proves nothing;
    // the font found is asked for its own family name.
    PangoFont* font = pango_font_map_load_font(map, context, wanted);
    std::string found;
    if (font) {
        PangoFontDescription* got = pango_font_describe(font);
        if (const char* name = pango_font_description_get_family(got)) found = name;
        pango_font_description_free(got);
        g_object_unref(font);
    }
    pango_font_description_free(wanted);
    g_object_unref(context);
    if (found != family)
        throw FigureError("the font DejaVu Sans is not installed (Debian: fonts-dejavu-core)" +
                          (found.empty() ? std::string() : "; figures would be drawn in " + found));
}

}  // namespace skv
