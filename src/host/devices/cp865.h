// Code page 865, the Nordic PC character set, against Unicode: the keyboard's text input
// arrives as UTF-8 and becomes the bytes the program compares and draws; file names go the
// other way between the typed bytes and the file system's UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skv {

// Bytes below 0x80 are ASCII, control codes included; 0x80 to 0xFF are the code page's
// letters, box drawing and symbols (0x86 "å", 0x9B "ø", 0xDB "█").
char32_t cp865ToUnicode(std::uint8_t byte);

// The byte for a code point, or nothing when the code page has no such character.
std::optional<std::uint8_t> unicodeToCp865(char32_t codePoint);

// Decodes the UTF-8 character at `pos` and moves `pos` past it. A malformed or truncated
// sequence (overlong forms and surrogates included) gives U+FFFD and skips one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t codePoint);

// Characters the code page lacks, and malformed bytes, become `replacement`, or are left
// out when there is none.
std::string utf8ToCp865(std::string_view utf8, std::optional<char> replacement = std::nullopt);
std::string cp865ToUtf8(std::string_view cp865);

// The character each byte shows on the screen: the code page's own, and the PC's graphic
// symbols for 0x00-0x1F and 0x7F (U+263A for 0x01 ... U+2302 for 0x7F). Byte 0 maps to
// U+0000, which stands for the blank glyph the PC showed there.
char32_t glyphCodePoint(std::uint8_t byte);

// Bytes as the screen shows them, for a terminal: control codes become their symbols (and
// byte 0 a blank), so nothing in the text can move a terminal's cursor or command it.
std::string cp865GlyphsToUtf8(std::string_view cp865);

}  // namespace skv
