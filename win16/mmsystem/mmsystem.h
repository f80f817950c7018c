// MMSYSTEM's side of the platform: the mixer that sndPlaySound feeds and the
// backend drains.
#pragma once

#include "win16/backend.h"
#include "win16/platform.h"

namespace win16::mmsystem {

void Initialise();   // attaches the mixer to the current backend
void Shutdown();     // stops any sound and detaches
void Account(Accounting& a);

}  // namespace win16::mmsystem
