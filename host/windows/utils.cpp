/*
 * Serves the program's start: a console for output, the command line as UTF-8 and the program's
 * own folder. The system splits the command line, and WideToUtf8 converts each piece after the
 * first. Failures in the text helpers come back as empty values, so callers have to test for
 * those.
 */
#include "utils.h"

#include "korvane_engine.h"

#include <windows.h>

#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

void AttachConsoleForDebugger() {
    if (!AllocConsole()) {
        return;
    }
    if (!std::freopen("CONOUT$", "w", stdout)) {
        _dup2(_fileno(stdout), 1);
    }
    if (!std::freopen("CONOUT$", "w", stderr)) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    korvane_engine_resync_output_streams();
}

std::vector<std::string> CommandLineArgumentsUtf8() {
    return ArgumentsFromCommandLine(GetCommandLineW());
}

std::vector<std::string> ArgumentsFromCommandLine(const wchar_t* command_line) {
    std::vector<std::string> arguments;
    if (!command_line) {
        return arguments;
    }
    int count = 0;
    wchar_t** split = CommandLineToArgvW(command_line, &count);
    if (!split) {
        return arguments;
    }
    // The first is the program's path; empty ones are kept so that positions hold.
    for (int i = 1; i < count; ++i) {
        arguments.push_back(WideToUtf8(split[i]));
    }
    // CommandLineToArgvW puts the array and its strings in one block, so a single LocalFree
    // releases everything, once the last piece has been converted.
    LocalFree(split);
    return arguments;
}

std::string WideToUtf8(const wchar_t* text) {
    if (!text) {
        return {};
    }
    // A length of -1 makes the size include the terminating null: "abc" gives 4, hence a length of
    // 3. The second call passes the text without its null, so it fills the string exactly.
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    const int length = size - 1;
    if (size == 0 || length == 0) {
        return {};
    }
    std::string utf8(static_cast<size_t>(length), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text,
                                            static_cast<int>(std::wcslen(text)), utf8.data(),
                                            length, nullptr, nullptr);
    if (written == 0) {
        return {};
    }
    return utf8;
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A result equal to the buffer size means the path was cut short. The buffer then doubles,
        // from 260 to 520 and so on, until the path fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
