// Turning a typed line into the value the prompted input asked for. Pure functions: a bad
// line is a status here, never an exception; the line editor prints "Redo from start" or
// "Overflow" on its own.
//
// Blanks, tabs and line feeds are skipped before the value and before whatever must follow
// it. The functions take lines of any length, although the editor never makes one longer
// than 255 bytes.
#pragma once

#include <string>
#include <string_view>

namespace skv {

enum class NumberKind { int16, single };

enum class ConversionStatus { ok, redo, overflow };

// value is 0 unless status is ok; when ok it is already stored to the kind (a whole number
// in -32768 ... 32767, or a float).
struct NumberResult {
    ConversionStatus status;
    double value;
};

// A numeric constant and nothing else: an optional sign, digits with an optional point,
// an optional exponent (E or D, optionally signed); or &H and hex digits, &O or & and octal
// digits. One type suffix % & ! # may follow; it is accepted and changes nothing, the kind
// alone decides the rounding. Letter case is ignored. An empty field is 0.
//
// Decimal constants are rounded once, from the exact decimal value: half to even for the
// 16-bit kind (2.5 gives 2, 3.5 gives 4), to the nearest float for the single kind. Too
// large for the kind is overflow; too small for a single is 0.
//
// &H and &O constants are 16-bit words whatever the kind: &H8000 ... &HFFFF read as
// -32768 ... -1, as BASIC reads them, and anything above &HFFFF is overflow rather than
// silently cut down. They take no sign ("-&H1" is redo) and need at least one digit ("&H",
// "&O" and "&" alone are redo).
//
// Redo: a sign, point or exponent letter without the digits it needs ("+", ".", "1e"),
// blanks inside the constant ("1 2"), a second value ("12,5") or anything else after it
// ("12abc", "abc", "1.2.3", "--1"). Syntax is settled first: "99999x" is redo, not overflow.
NumberResult convertNumber(std::string_view line, NumberKind kind);

// status is ok or redo; text is empty unless ok.
struct TextResult {
    ConversionStatus status;
    std::string text;
};

// Unquoted: everything up to the end, trailing blanks, tabs and line feeds removed; a comma
// (a second value) is redo. Quoted (the first character after the skipped blanks is a
// double quote): everything up to the next double quote, or to the end when none comes,
// kept exactly, blanks included; after a closing quote only blanks may follow, so a comma
// or any other character is redo. Bytes are never changed: no case folding, and code page
// bytes 128-255 are characters like any other.
TextResult convertText(std::string_view line);

}  // namespace skv
