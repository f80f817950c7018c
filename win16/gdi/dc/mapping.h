// The logical-to-device transformation of a device context:
//   device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
// rounded to the nearest pixel, halves away from zero.
#pragma once

#include "win16/geometry.h"
#include "windows.h"

namespace win16::gdi {

struct Mapping {
    int mode = MM_TEXT;
    IPoint windowOrg{0, 0};
    IPoint windowExt{1, 1};
    IPoint viewportOrg{0, 0};
    IPoint viewportExt{1, 1};

    IPoint ToDevice(IPoint logical) const;
    IPoint ToLogical(IPoint device) const;
    // Device pixels for a pen `width` logical units wide, scaled along x as
    // the platform scales pens; never less than one.
    int PenWidthToDevice(int width) const;

    // False for a mode we do not know; the mapping is then unchanged.
    bool SetMode(int newMode);
    // False for a zero extent. Ignored (true) where the mode fixes extents.
    bool SetWindowExt(IPoint ext);
    bool SetViewportExt(IPoint ext);

private:
    bool ExtentsFree() const { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }
    void KeepIsotropic();
};

}  // namespace win16::gdi
