/*
 * Hands the Windows entry point to ProgramMain, ignoring all its arguments.
 */
#include <windows.h>

#include "Unit1Win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return ProgramMain(); }
