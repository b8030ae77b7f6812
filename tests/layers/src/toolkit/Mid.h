#pragma once
// Downwards, beside it and from the platform: all allowed.
#include "helpers/Low.h"
#include "Mid2.h"
#include <windows.h>
