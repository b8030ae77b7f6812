#pragma once
// Downwards past a layer, and a name in no layer: allowed.
#include "helpers/Low.h"
#include "gtest/gtest.h"
