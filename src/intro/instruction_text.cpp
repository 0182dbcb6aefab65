/*
 * Builds the text once as nested vectors of coloured pieces and hands out a reference to it. Each
 * piece only views a string literal, which lasts as long as the program, so a copied piece stays
 * valid too.
 */
#include "intro/instruction_text.h"

namespace skv {

namespace {

// The instruction screen passes these numbers to setColor() unchanged. The words for the black
// curve are written in darkGrey, those for the red one in lightRed.
constexpr int lightCyan = 11, darkGrey = 8, lightRed = 12, yellow = 14, blue = 1;

// A key letter in its quotes, all three in yellow.
constexpr TextPiece keyS{yellow, "\"s\""};
constexpr TextPiece keyX{yellow, "\"x\""};
constexpr TextPiece keyF{yellow, "\"f\""};
constexpr TextPiece keyM{yellow, "\"m\""};
constexpr TextPiece keyP{yellow, "\"p\""};

// Hex escapes run on through any hex digit, so a letter after \x86 or \x9B that could
// be one starts a new literal.
std::vector<TextLine> buildLines() {
    // "\x9B" "d" is split because "\x9Bd" would be read as the single escape 0x9BD, too large for
    // a char. "\x9Brrer" needs no split, as r is no hex digit, and in "\x86 den" the space ends
    // the escape. A line holding one empty piece prints an empty row but still sets its colour; {}
    // prints the row and sets none.
    return {
        {{lightCyan, "Responses on the"}, {darkGrey, " black"}, {lightCyan, " curv are made by pressing "},
         keyS, {lightCyan, "."}},
        {{lightCyan, "Responses on the"}, {lightRed, " red"}, {lightCyan, " curv are made by pressing "},
         keyX, {lightCyan, " or "}, {yellow, "+."}},
        {{lightCyan, "Pressing "}, keyF, {lightCyan, " puts a black marker ("}, {darkGrey, "|"},
         {lightCyan, ") on the black curve."}},
        {{lightCyan, "Pressing "}, keyM, {lightCyan, " puts a red marker ("}, {lightRed, "|"},
         {lightCyan, ")  on the red curve."}},
        {{lightCyan, "Pause is toggled on/off by pressing "}, keyP, {lightCyan, "."}},
        {{lightCyan, "During PAUSE is the opportunity to SAVE. Curves are saved"}},
        {{lightCyan, "in PCX format with .SKV extension."}},

        {{blue, ""}},
        {{blue, "* * * * * * * * * * * * * * * * * * * * * * * * * * * * "}},
        {{lightCyan, ""}},

        {{lightCyan, "Responser p\x86 den"}, {darkGrey, " svart"},
         {lightCyan, " kurven registreres ved \x86 trykke p\x86 "}, keyS, {lightCyan, "."}},
        {{lightCyan, "Responser p\x86 den"}, {lightRed, " r\x9B" "d"},
         {lightCyan, " kurven registreres ved \x86 trykke p\x86 "}, keyX, {lightCyan, " eller "}, {yellow, "+."}},
        {{lightCyan, "Trykk p\x86 "}, keyF, {lightCyan, " p\x86" "f\x9Brrer en svart merker ("}, {darkGrey, "|"},
         {lightCyan, ") p\x86 den svart kurven."}},
        {{lightCyan, "Trykk p\x86 "}, keyM, {lightCyan, " p\x86" "f\x9Brrer en r\x9B" "d merker ("}, {lightRed, "|"},
         {lightCyan, ") p\x86 den r\x9B" "d kurven."}},
        {{lightCyan, "Pause skrues av og p\x86 ved \x86 trykke p\x86 "}, keyP, {lightCyan, "."}},
        {{lightCyan, "Under PAUSE gis det mulighet til SAVE. Kurvene ble saved i PCX format med"}},
        {{lightCyan, ".SKV extention."}},
        {},
        {{lightCyan, " <LINJESKIFT> = fortsette. Enter=continue.   "}},
    };
}

}  // namespace

const std::vector<TextLine>& instructionLines() {
    // Built on the first call, and only once even if several threads make it together; later calls
    // return the same vector.
    static const std::vector<TextLine> lines = buildLines();
    return lines;
}

}  // namespace skv
