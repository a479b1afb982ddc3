#pragma once

#include <string>

// The data folder of this run: ZELTPLAN_HOME, else the program folder of a portable installation
// when its data folder can be written, else the user's application data folder. Needs a
// QCoreApplication.
std::string QtDataFolder();
