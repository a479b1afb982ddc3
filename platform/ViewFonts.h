#pragma once

#include "views/Canvas.h"

#include <QFont>

// The two view fonts: a sans-serif face of 8/72 inch at weight 400 and of 10/72 inch at weight 600.
// Their size is physical, so text keeps its size on the screen, on paper and in exported pictures.

// The em height of `kind` in logical units (0.01 mm).
double ViewFontEmHeight(ViewFontKind kind);

// The font of `kind` whose em is `pixelSize` device pixels high.
QFont MakeViewFont(ViewFontKind kind, int pixelSize);
