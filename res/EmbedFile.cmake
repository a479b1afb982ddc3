# Writes a C++ source that holds the bytes of INPUT as the array returned by FUNCTION.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "#include \"${HEADER}\"\n\nnamespace {\nconstexpr std::uint8_t kBytes[] = {\n${bytes}\n};\n}\n\nstd::span<const std::uint8_t> ${FUNCTION}() { return kBytes; }\n")
