#include "document/Setting.h"

#include "base/Printf.h"

std::string ShownSettingValue(double value, double scale, int decimals)
{
    std::string text = Printf("%.*f", decimals, value * scale);
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}
