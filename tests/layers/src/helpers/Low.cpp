// Its own layer, then upwards by a path beside it.
#include "helpers/Low.h"
#include "../toolkit/Mid.h"
