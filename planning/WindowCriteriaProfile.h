#pragma once

#include "planning/WindowCriteria.h"

class Profile;

// The last criteria of the window search as the settings keep them. A stored value outside its
// range reads as the default, so that a damaged setting never reaches a scan.
WindowCriteria ReadWindowCriteria(Profile& profile);
void WriteWindowCriteria(Profile& profile, const WindowCriteria& criteria);
