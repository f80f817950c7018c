// What TextOut, DrawText and GrayString share: reading the caller's text
// and drawing one line of it.
#pragma once

#include <string_view>

#include "win16/gdi/dc/target.h"
#include "win16/gdi/text/text_run.h"
#include "windows.h"

namespace win16::gdi::text {

// The text a call names: `count` bytes, or up to the NUL for a negative
// count.
std::string_view CallText(LPCSTR s, int count);

// Draws one line with its cell's top left at `cell` (surface coordinates)
// in the context's text colour, over its background colour when the
// context is opaque.
void DrawRun(const DrawTarget& t, RealisedFont& font, std::string_view text, IPoint cell, const RunStyle& style);

// Narrows the target's clip to `box` (surface coordinates).
void ClipTarget(DrawTarget& t, const IRect& box);

}  // namespace win16::gdi::text
