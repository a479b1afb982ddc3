#pragma once

// Marks a text of the plain layers for Qt's lupdate, which collects it into the translation sources
// under `context` (the build names this macro to it); here the text stands for itself, and the Qt
// layers translate it where they show it.
#define TRANSLATABLE(context, text) text

// `english` in the language of the run, as the translation of `context` gives it; `english` itself
// without a translation. lupdate collects the texts of its calls too. The result lives as long as
// the run.
const char* TranslateText(const char* context, const char* english);

// Gives the texts of another language: returns the translation of `english` in `context`, or null
// to keep the English text; a translation must live as long as the run. Set by the program when it
// picks its language; without one every text is English.
using TextTranslator = const char* (*)(const char* context, const char* english);
void SetTextTranslator(TextTranslator translator);
