// The program: its one application object, made when the program loads, and its entry.
#include "table/main_app.h"

CMainApp g_mainApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return g_mainApp.Main(instance, commandLine);
}
