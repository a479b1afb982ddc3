/*
 * Holds one process-wide translator pointer, null at start; TranslateText consults it and
 * otherwise returns the English.
 */
#include "res/Translatable.h"

namespace
{

TextTranslator textTranslator = nullptr;

} // namespace

const char* TranslateText(const char* context, const char* english)
{
    // An empty text never reaches the translator.
    const char* translated =
        textTranslator != nullptr && *english != '\0' ? textTranslator(context, english) : nullptr;
    return translated != nullptr ? translated : english;
}

void SetTextTranslator(TextTranslator translator)
{
    textTranslator = translator;
}
