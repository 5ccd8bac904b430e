#pragma once

// The program's start-up: application object, title, main window, message loop.
int RunProgram(int argc, char **argv);
