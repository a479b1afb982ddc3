#pragma once

#include "planning/WindowCriteria.h"

class Profile;

// The last criteria of the window search as the settings keep them, for a search of DOP type
// `dopType`. A stored value outside its range reads as the default, so that a damaged setting never
// reaches a scan; so does a DOP limit kept from a search of another DOP type.
WindowCriteria ReadWindowCriteria(Profile& profile, int dopType);
// Keeps the criteria of a search of DOP type `dopType`.
void WriteWindowCriteria(Profile& profile, const WindowCriteria& criteria, int dopType);
