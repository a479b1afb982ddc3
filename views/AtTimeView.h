#pragma once

#include "views/Canvas.h"

class CZeltDoc;

// The At Time page: the captions, the current time, the DOP at that time and the table of the
// satellites visible then, one row each in the satellite's colour.
void DrawAtTime(const CZeltDoc& doc, Canvas& canvas, const Rect& rect);
