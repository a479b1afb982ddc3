#include "fields/CFieldLong.h"

#include "fields/FieldNumbers.h"
#include "fields/FieldText.h"
#include "res/StringTable.h"

#include <cmath>
#include <string>
#include <string_view>

namespace
{

constexpr int kDegreesStart = 1;
constexpr int kMaxDegrees = 180;
constexpr int kHemisphere = 16;
constexpr double kFullCircle = 360.0;
constexpr std::string_view kEnglishLetters = "EW";

// The language's letters for east and west; English when the table's text is not two letters.
std::string_view HemisphereLetters()
{
    const std::string_view letters = LoadString(kIdsLongitudeLetters);
    const bool usable =
        letters.size() == kEnglishLetters.size() && IsUpperLetter(letters[0]) && IsUpperLetter(letters[1]);
    return usable ? letters : kEnglishLetters;
}

// Both cases of the language's letters and of the English ones.
std::string AllowedLetters(char east, char west)
{
    std::string allowed;
    for (const char letter : {east, west, kEnglishLetters[0], kEnglishLetters[1]}) {
        allowed += letter;
        allowed += ToLowerLetter(letter);
    }
    return allowed;
}

} // namespace

CFieldLong::CFieldLong()
    : CFieldDms("   0\xB0 0' 0.0000\"W ", "0000000000.00000W ", kDegreesStart, kMaxDegrees),
      east_(HemisphereLetters()[0]), west_(HemisphereLetters()[1]),
      hemisphere_(AddSubField<CUFieldChar>(kHemisphere, AllowedLetters(east_, west_)))
{
}

void CFieldLong::SetValue(double value)
{
    StoreValue(value);
    double degrees = ReduceDegrees(FiniteValue(ShownValue()));
    if (degrees > kMaxDegrees)
        degrees -= kFullCircle;
    WriteDegrees(std::fabs(degrees));
    hemisphere_.Write(degrees >= 0 ? east_ : west_);
}

void CFieldLong::UpdateValue(Ui& /*ui*/)
{
    const double degrees = ReadDegrees();
    const char hemisphere = hemisphere_.Current();
    const bool west = hemisphere == west_ || hemisphere == kEnglishLetters[1];
    // An English letter typed in another language is shown as that language writes it.
    hemisphere_.Write(west ? west_ : east_);
    StoreShownValue(west ? -degrees : degrees);
}
