// The module as the build embeds it: resources, definition, exports, WinMain.
#pragma once

#include "win16/platform.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}
