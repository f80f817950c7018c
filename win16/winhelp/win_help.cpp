// WinHelp: opens the help window on a topic of a help file, brings it
// forward, or closes it. It answers 0 whenever help did not start, so the
// caller can say so.
#include <string>

#include "win16/core/core.h"
#include "win16/winhelp/help_folders.h"
#include "win16/winhelp/help_window.h"

namespace win16::winhelp {
namespace {

BOOL ShowContext(const std::string& name, DWORD context, bool firstTopic) {
    std::optional<std::string> path = FindHelpFile(name);
    if (!path) return FALSE;
    std::optional<std::string> bytes = ReadHelpFile(*path);
    if (!bytes) return FALSE;
    std::optional<HelpFile> file = ParseHelpFile(*bytes);
    if (!file) return FALSE;
    if (firstTopic) context = file->topics.front().context;
    if (!file->Find(context)) return FALSE;
    return ShowHelpTopic(name, std::move(*file), context) != 0;
}

}  // namespace
}  // namespace win16::winhelp

using namespace win16::winhelp;

extern "C" BOOL WINAPI WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData) {
    std::string name = lpszHelpFile ? lpszHelpFile : "";
    if (win16::core::Fails("WinHelp", name)) return FALSE;
    switch (fuCommand) {
    case HELP_CONTEXT: return ShowContext(name, dwData, false);
    case HELP_CONTENTS: return ShowContext(name, 0, true);
    case HELP_QUIT: CloseHelpWindow(); return TRUE;
    default: return FALSE;
    }
}
