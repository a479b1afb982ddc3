#pragma once

// x reduced to [0, 2 pi): x - trunc(x / 2 pi) * 2 pi, then 2 pi added while negative.
double Norm2Pi(double x);
