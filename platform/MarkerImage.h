#pragma once

#include <QImage>

// The Polar view's satellite marker: a black ring on white, 29 x 28 pixels, meant to be combined
// with the picture by SRCAND so that its white leaves the picture unchanged.
const QImage& MarkerImage();
