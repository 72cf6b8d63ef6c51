#include "core/theme/system_color_scheme.h"
