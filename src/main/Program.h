#pragma once

// The program's start-up: application object, title, main window, message loop.
int RunProgram(int argc, char **argv);

// For the start-up benchmark: end the message loop as soon as it first becomes idle.
void SetQuitWhenIdle(bool quit);
