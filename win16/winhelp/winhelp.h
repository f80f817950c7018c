// The help engine's side of the platform, as the lifecycle sees it. It is
// brought up after USER, whose class it registers. It has nothing to take
// down: the help window's state is the window's own and goes with USER's.
#pragma once

namespace win16::winhelp {

void Initialise();   // registers the help window's class

}  // namespace win16::winhelp
