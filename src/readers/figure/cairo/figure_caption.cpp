/*
 * Builds a panel's caption as one string and fits it into a given width. The returned bottom edge
 * lets the panel start its plot below however many lines the caption took.
 */
#include "readers/figure/cairo/figure_caption.h"

#include <algorithm>

#include "readers/figure/cairo/figure_style.h"
#include "readers/figure/cairo/figure_text.h"

namespace skv {

namespace {

// A caption has the room of two lines at its size; one too long for it shrinks this far,
// and then takes more lines.
constexpr double smallestCaptionPt = 5;
constexpr int captionLines = 2;

}  // namespace

std::string captionText(const FigureCaption& c, CaptionKind kind) {
    std::string text;
    auto add = [&](const std::string& part) { text += (text.empty() ? "" : "   ") + part; };
    if (kind == CaptionKind::none) return text;
    if (!c.subject.empty()) add("Subject: " + c.subject);
    if (kind == CaptionKind::full && !c.observer.empty()) add("Observer: " + c.observer);
    add(c.date + " " + c.time);
    // A brief caption ends here, with the subject, if known, and the date and time.
    if (kind == CaptionKind::brief) return text;
    if (!c.sweepMinutes.empty()) add("Sweep " + c.sweepMinutes + " min");
    if (!c.yStep.empty()) add("Y step " + c.yStep);
    if (!c.note.empty()) add("Note: " + c.note);
    return text;
}

double drawCaption(cairo_t* cr, const std::string& text, double left, double top, double width) {
    if (text.empty()) return top;
    TextStyle style{.sizePt = captionPt, .maxWidth = width};
    // Measured once at full size, so the room allowed stays fixed while the text shrinks.
    const double lineHeight = textBox(cr, "Ag", style).height;
    TextBox box = textBox(cr, text, style);
    // The 1% slack absorbs rounding in the measured heights. From 7.5 pt the size falls by 0.5 at
    // most five times, to 5 pt.
    while (box.height > lineHeight * captionLines * 1.01 && style.sizePt > smallestCaptionPt) {
        style.sizePt = std::max(smallestCaptionPt, style.sizePt - 0.5);
        box = textBox(cr, text, style);
    }
    drawText(cr, text, left, top, style);
    return top + box.height;
}

}  // namespace skv
