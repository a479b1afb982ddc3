#pragma once

#include "almanac/AlmanacImport.h"

#include <optional>
#include <span>
#include <string_view>

// A kind of file that orbit data are imported from, as the file dialog, the command line and the
// messages know it.
struct FileFormat {
    ImportType type;
    std::string_view option;   // the value of --format
    const char* name;          // in English; the Qt layers translate it in the context "FileFormat"
    std::string_view patterns; // the file names it comes under, separated by spaces
    // Whether the content guess tells this kind beyond doubt; a weaker guess yields to the kind
    // the user chose.
    bool knownByContent;
};

// Every format, in the order of ImportType.
std::span<const FileFormat> FileFormats();
const FileFormat& FileFormatOf(ImportType type);
// The import type numbered `number` (as a later start of the program hands it over); none when
// no type has that number.
std::optional<ImportType> ImportTypeOf(int number);
// The format whose --format value is `option`.
std::optional<ImportType> ImportTypeNamed(std::string_view option);
