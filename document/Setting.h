#pragma once

#include "document/Profile.h"

#include <string>
#include <type_traits>

// One setting of the profile: where it is kept, its default, and the one range that the profile read,
// the command line and the dialogs all hold it to. Texts show the value times `shownScale` (degrees
// for tenths, hours for seconds) with at most `decimals` decimals.
template <typename T> struct Setting {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, double>);

    const char* section;
    const char* key;
    T defaultValue;
    T min;
    T max;
    int decimals = 0;
    double shownScale = 1;

    // Not a number lies in no range.
    constexpr bool Accepts(T value) const { return value >= min && value <= max; }
    constexpr T OrDefault(T value) const { return Accepts(value) ? value : defaultValue; }
    // The nearest value in range; the lowest for not a number.
    constexpr T Clamp(T value) const { return value >= min ? (value <= max ? value : max) : min; }

    // The stored value, or the default when none is stored or it lies outside the range.
    T Read(Profile& profile) const
    {
        if constexpr (std::is_same_v<T, int>)
            return OrDefault(profile.GetInt(section, key, defaultValue));
        else
            return OrDefault(GetProfileDouble(profile, section, key, defaultValue));
    }
    void Write(Profile& profile, T value) const
    {
        if constexpr (std::is_same_v<T, int>)
            profile.WriteInt(section, key, value);
        else
            WriteProfileDouble(profile, section, key, value);
    }

    // "from 0 to 89.9", in the shown unit.
    std::string RangeText() const;
};

using IntSetting = Setting<int>;
using DoubleSetting = Setting<double>;

// A stored value in the unit texts show, without trailing zeros: 899 tenths at one decimal are "89.9".
std::string ShownSettingValue(double value, double scale, int decimals);

template <typename T> std::string Setting<T>::RangeText() const
{
    return "from " + ShownSettingValue(min, shownScale, decimals) + " to " +
           ShownSettingValue(max, shownScale, decimals);
}
