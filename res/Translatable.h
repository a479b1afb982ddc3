#pragma once

// Marks a text of the plain layers for Qt's lupdate, which collects it into the translation sources
// under `context` (the build names this macro to it); here the text stands for itself, and the Qt
// layers translate it where they show it.
#define TRANSLATABLE(context, text) text
