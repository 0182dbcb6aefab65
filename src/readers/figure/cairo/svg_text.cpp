/*
 * Turns collected text lines into SVG text elements and splices them into a finished SVG document.
 * The splice works on the whole string, and as later elements paint over earlier ones, the text
 * ends up on top of the drawing.
 */
#include "readers/figure/cairo/svg_text.h"

#include <cmath>
#include <cstdio>

#include "readers/figure/figure_layout.h"

namespace skv {

namespace {

// Text as XML character data: markup escaped, and control codes (which XML 1.0 cannot
// hold) as U+FFFD.
std::string xmlText(const std::string& utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Without the cast, the bytes of a multi-byte character could be negative and
                // count as control codes.
                if (static_cast<unsigned char>(c) < 0x20) out += "\xEF\xBF\xBD";
                else out += c;
        }
    }
    return out;
}

std::string number(double v) {
    char text[32];
    // Tiny values become 0 so that no "-0" is written. The three decimals guarantee a point, where
    // the trimming stops: "10.000" ends as "10", not "1".
    std::snprintf(text, sizeof text, "%.3f", std::abs(v) < 5e-4 ? 0.0 : v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string percent(double v) { return number(std::round(v * 1000) / 10) + "%"; }

}  // namespace

std::string svgTextElements(const SvgTextLines& lines, const std::string& family) {
    std::string out = "<g font-family=\"" + xmlText(family) + "\" xml:space=\"preserve\">\n";
    for (const SvgTextLine& line : lines) {
        out += "<text x=\"" + number(line.x) + "\" y=\"" + number(line.y) + "\" font-size=\"" + number(line.sizeUnits) +
               "\"";
        if (line.bold) out += " font-weight=\"bold\"";
        // Black is SVG's default fill, so only other colours are written.
        if (line.red != 0 || line.green != 0 || line.blue != 0)
            out += " fill=\"rgb(" + percent(line.red) + "," + percent(line.green) + "," + percent(line.blue) + ")\"";
        // SVG's positive angles turn clockwise, hence the minus. The position is already the
        // turned one, so the line rotates about its own start.
        if (line.angleDegrees != 0)
            out += " transform=\"rotate(" + number(-line.angleDegrees) + " " + number(line.x) + " " + number(line.y) +
                   ")\"";
        out += ">" + xmlText(line.utf8) + "</text>\n";
    }
    return out + "</g>\n";
}

std::string withElements(const std::string& svg, const std::string& elements) {
    const std::size_t end = svg.rfind("</svg>");
    if (end == std::string::npos) throw FigureError("drawing failed: cairo wrote no closing </svg>");
    return svg.substr(0, end) + elements + svg.substr(end);
}

}  // namespace skv
