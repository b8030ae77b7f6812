#pragma once
// Upwards, by the path below src/.
#include "menu/High.h"
