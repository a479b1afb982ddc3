#pragma once

// Days in the month 1..12 of `year`; February has 29 days in every year divisible by 4 (no century
// rule: the supported dates, 1980 to 2099, never meet one). 0 for any other month.
int DaysInMonth(int year, int month);
