/*
 * Resolves the FreeType and fontconfig entry points at run time into one process-wide table of
 * function pointers. Load() has to return true before anything is called through Fonts(), which
 * hands out the table whether or not it was filled.
 */
#include "win16/gdi/text/font_libraries.h"

#include <dlfcn.h>

#include <mutex>

namespace win16::gdi::text {
namespace {

// The libraries stay loaded to the end of the process once they are.
void* Open(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

}  // namespace

bool FontCalls::Load() {
    static std::once_flag once;
    static bool loaded = false;
    // The first attempt decides for the whole process: a failure is not retried, and later calls
    // only return the stored result.
    std::call_once(once, [this] {
        void* freetype = Open("libfreetype.so.6");
        void* fontconfig = Open("libfontconfig.so.1");
        if (!freetype || !fontconfig) return;
        // Symbols are gathered in a local table and copied over at the end, so a single missing
        // one leaves this table untouched instead of half filled.
        FontCalls found;
        bool all = true;
#define WIN16_FONT_CALL_IN(library)                                                                         \
    [&](auto& call, const char* name) {                                                                     \
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));              \
        all = all && call;                                                                                  \
    }
        auto fromFreeType = WIN16_FONT_CALL_IN(freetype);
        auto fromFontconfig = WIN16_FONT_CALL_IN(fontconfig);
#undef WIN16_FONT_CALL_IN
#define WIN16_FREETYPE_CALL(name) fromFreeType(found.name, #name);
#define WIN16_FONTCONFIG_CALL(name) fromFontconfig(found.name, #name);
        WIN16_FONT_CALLS(WIN16_FREETYPE_CALL, WIN16_FONTCONFIG_CALL)
#undef WIN16_FREETYPE_CALL
#undef WIN16_FONTCONFIG_CALL
        if (!all) return;
        *this = found;
        loaded = true;
    });
    return loaded;
}

FontCalls& Fonts() {
    static FontCalls calls;
    return calls;
}

}  // namespace win16::gdi::text
