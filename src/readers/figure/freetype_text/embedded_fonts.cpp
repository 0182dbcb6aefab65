/*
 * Places two font files in the program at build time and hands them out as spans, without copying.
 * Each start and end label pair encloses one file, so their distance is its length; the closing
 * zero byte lies outside the span.
 */
#include "readers/figure/freetype_text/embedded_fonts.h"

// The font files as they are, assembled into the program's read-only data.
#define SKV_EMBED(symbol, file)                                                   \
    asm(".section .rdata,\"dr\"\n.balign 16\n.global " #symbol "\n" #symbol ":\n" \
        ".incbin \"" file "\"\n.global " #symbol "End\n" #symbol "End:\n.byte 0\n.text\n")

SKV_EMBED(skvDejaVuSans, SKV_DEJAVU_SANS);
SKV_EMBED(skvDejaVuSansBold, SKV_DEJAVU_SANS_BOLD);

extern "C" const unsigned char skvDejaVuSans[], skvDejaVuSansEnd[], skvDejaVuSansBold[], skvDejaVuSansBoldEnd[];

namespace skv {

std::span<const unsigned char> dejaVuSans() { return {skvDejaVuSans, skvDejaVuSansEnd}; }
std::span<const unsigned char> dejaVuSansBold() { return {skvDejaVuSansBold, skvDejaVuSansBoldEnd}; }

}  // namespace skv
