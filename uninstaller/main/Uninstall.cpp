/*
 * Windows entry point of the uninstaller: it passes control to UninstallMain and returns its
 * result as the process exit code.
 */
#include <windows.h>

#include "UnIstFrm.h"

// The instance handles, command line and show flag are ignored here.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return UninstallMain(); }
