#pragma once

#include "almanac/OrbitFileResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Galileo almanac XML of the European GNSS Service Centre: root element <signalData>, the issue
// date (UTC) in <issueDate> of the header, and one <svAlmanac> per satellite holding <SVID>, the
// <almanac> elements and the signal status elements (<statusE1B>, <statusE5a>, <statusE5b>).
// Elements are found by name in any order, with any white space and line ends around them. The text
// is read up to its first structural fault (markup that does not close, an end tag that closes no
// open element, elements nested deeper than any such file nests them): the satellites completed
// before it are kept, a satellite cut by it is skipped.
//
// Units as the file gives them: aSqRoot is sqrt(A) less the nominal 5440.588203494 m^1/2, deltai the
// inclination less 56 degrees in semicircles, omega0, w and m0 are semicircles, omegaDot semicircles
// per second. wna is the week modulo 4: the week taken is the one with that remainder whose t0a lies
// nearest the issue date. The health packs the status values where RINEX puts them (E1-B in bits
// 1-2, E5a in bits 4-5, E5b in bits 7-8); a satellite is healthy when every status element it has is
// 0. A satellite lacking an element, naming one twice or with a number out of range is skipped.
// A text whose root is not <signalData>, or that has satellites but no issue date, is refused.
OrbitFileResult ReadGalileoAlmanacXml(const std::string& path);
OrbitFileResult ReadGalileoAlmanacXmlBytes(const std::uint8_t* data, std::size_t size);

// Whether the start of a file is such a text: its first element is <signalData> and an <svAlmanac>
// follows within `head` (the first one lies about 1 KB into the real files).
bool LooksLikeGalileoAlmanacXml(std::string_view head);
