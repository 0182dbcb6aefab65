# Placeholder: blank glyphs until the generator lands.
file(WRITE ${CMAKE_BINARY_DIR}/generated/font_stub.cpp "#include \"host/font.h\"\nnamespace skv {\nstatic const std::uint8_t g14[256*14]={};\nstatic const std::uint8_t g16[256*16]={};\nconst Font& font8x14(){static Font f{14,g14};return f;}\nconst Font& font8x16(){static Font f{16,g16};return f;}\n}\n")
add_library(skalventor_fonts STATIC ${CMAKE_BINARY_DIR}/generated/font_stub.cpp)
target_include_directories(skalventor_fonts PUBLIC ${CMAKE_SOURCE_DIR}/src)
