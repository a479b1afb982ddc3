#include "engine/Ui.h"
