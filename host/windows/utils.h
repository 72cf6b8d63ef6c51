#pragma once

#include <string>
#include <vector>

// Gives a process started from a shortcut under a debugger a console for its output.
void AttachConsoleForDebugger();

// The process's arguments after the program's path, as UTF-8.
std::vector<std::string> CommandLineArgumentsUtf8();

// The arguments after the first of `command_line`, split with the Windows rules, as UTF-8. An
// argument that is not valid UTF-16 becomes an empty text in its position.
std::vector<std::string> ArgumentsFromCommandLine(const wchar_t* command_line);

// UTF-8 of `text`; empty for no text and for invalid UTF-16.
std::string WideToUtf8(const wchar_t* text);

// The folder of the running program, without a trailing backslash.
std::wstring ProgramFolder();
