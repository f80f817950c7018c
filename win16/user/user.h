// USER's side of the platform, as the other platform libraries see it.
#pragma once

#include <vector>

#include "win16/backend.h"
#include "win16/input.h"
#include "win16/platform.h"
#include "windows.h"

namespace win16::user {

void Initialise();
void Shutdown();
void Account(Accounting& a);

}  // namespace win16::user
