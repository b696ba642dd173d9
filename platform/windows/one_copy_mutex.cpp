// One copy of the game at a time for each player: the first creates a mutex
// named after the title in the player's own session; Windows lets go of it
// when the process ends, however it ends.
#include "platform/sdl/sdl_parts.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace {

HANDLE Mutex;

} // namespace

// The mutex lives in the player's session, not in a folder.
void KeepLockIn(const char*) {}

bool TakeInstanceLock(const char* title)
{
    // A backslash would name a namespace; the title never needs one.
    std::wstring name = L"Local\\koble-pipsa " + WideText(title);
    for (size_t i = 6; i < name.size(); i++)
        if (name[i] == L'\\') name[i] = L'/';
    Mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    // Without a mutex to hold we cannot tell; let this copy run.
    if (!Mutex) return true;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(Mutex);
        Mutex = nullptr;
        return false;
    }
    return true;
}

void ReleaseInstanceLock()
{
    if (Mutex) CloseHandle(Mutex);
    Mutex = nullptr;
}
