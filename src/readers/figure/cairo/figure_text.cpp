#include "readers/figure/cairo/figure_text.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <memory>

#include "readers/figure/figure_layout.h"

namespace skv {

namespace {

constexpr const char* family = "DejaVu Sans";

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

Layout layoutFor(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    Layout layout(pango_cairo_create_layout(cr));
    // Unhinted metrics: the same line breaks and widths on every surface, PNG or PDF.
    cairo_font_options_t* fonts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fonts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fonts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), fonts);
    cairo_font_options_destroy(fonts);
    pango_layout_context_changed(layout.get());

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, style.sizePt * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    if (style.maxWidth > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(style.maxWidth * PANGO_SCALE));
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    }
    pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));
    return layout;
}

}  // namespace

double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    Layout layout = layoutFor(cr, utf8, style);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    const double w = static_cast<double>(logical.width) / PANGO_SCALE;
    const double h = static_cast<double>(logical.height) / PANGO_SCALE;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -style.angle);
    cairo_move_to(cr, -style.alignX * w, -style.alignY * h);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    return w;
}

double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    Layout layout = layoutFor(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

void requireFigureFont() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* wanted = pango_font_description_from_string("DejaVu Sans 10");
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
