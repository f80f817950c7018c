// DrawText: text laid out in lines inside a rectangle.
#include <algorithm>

#include "win16/gdi/text/draw_run.h"
#include "win16/gdi/text/selected_font.h"
#include "win16/gdi/text/text_layout.h"

using namespace win16;
using namespace win16::gdi;
using namespace win16::gdi::text;

namespace {

// Tab stops of DT_EXPANDTABS: every eight average characters.
constexpr int kTabStopChars = 8;

// Where line `index` of `count` goes, its top left on the surface.
IPoint LinePlace(const IRect& box, UINT format, int width, int lineHeight, int index) {
    int x = box.left;
    if (format & DT_CENTER)
        x = box.left + (box.Width() - width) / 2;
    else if (format & DT_RIGHT)
        x = box.right - width;
    int y = box.top + index * lineHeight;
    // Vertical placement applies to a single line only, as on the platform.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top + (box.Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom - lineHeight;
    }
    return {x, y};
}

}  // namespace

extern "C" int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !lprc) return 0;
    RealisedFont& font = SelectedFont(*dc);
    const FontMetrics& m = font.Metrics();
    RunStyle style;
    if (fuFormat & DT_EXPANDTABS) style.tabWidth = kTabStopChars * std::max(m.aveCharWidth, 1);

    // The rectangle in device pixels, relative to the context's origin.
    IPoint a = dc->now.mapping.ToDevice({lprc->left, lprc->top});
    IPoint b = dc->now.mapping.ToDevice({lprc->right, lprc->bottom});
    IRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};

    auto measure = [&](std::string_view s) { return RunWidth(font, s, style); };
    std::vector<LaidLine> lines = LayOutLines(CallText(lpsz, cb), fuFormat, box.Width(), measure);
    int lineHeight = m.Height();
    int height = static_cast<int>(lines.size()) * lineHeight;
    int logicalHeight = LogicalHeight(*dc, height);

    if (fuFormat & DT_CALCRECT) {
        int widest = 0;
        for (const LaidLine& line : lines) widest = std::max(widest, line.width);
        lprc->right = static_cast<SHORT>(lprc->left + LogicalWidth(*dc, widest));
        lprc->bottom = static_cast<SHORT>(lprc->top + logicalHeight);
        return logicalHeight;
    }

    auto t = TargetOf(hdc);
    if (!t) return logicalHeight;
    IRect surfaceBox = box.Offset(t->origin.x, t->origin.y);
    if (!(fuFormat & DT_NOCLIP)) ClipTarget(*t, surfaceBox);
    for (size_t i = 0; i < lines.size(); ++i) {
        IPoint at = LinePlace(surfaceBox, fuFormat, lines[i].width, lineHeight, static_cast<int>(i));
        style.underlined = lines[i].underlined;
        DrawRun(*t, font, lines[i].text, at, style);
    }
    return logicalHeight;
}
