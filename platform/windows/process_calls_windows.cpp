#include "platform/process_calls.h"

#include <windows.h>

long ThisProcessNumber() { return (long)GetCurrentProcessId(); }

// A process that has ended may still be held open by someone: its handle
// then answers that it is signalled.
bool ProcessGone(long number)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, (DWORD)number);
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}
