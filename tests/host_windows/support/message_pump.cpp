/*
 * Runs the calling thread's message loop inside a test until a condition holds or time runs out.
 */
#include "support/message_pump.h"

#include <windows.h>

namespace {

// Any message but the quit message, which stays queued for the test to find.
bool TakeMessage(MSG& message) {
    return PeekMessageW(&message, nullptr, 0, WM_QUIT - 1, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_QUIT + 1, 0xFFFFFFFF, PM_REMOVE);
}

}  // namespace

bool PumpMessagesUntil(const std::function<bool()>& done, unsigned timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    while (!done()) {
        if (GetTickCount64() >= deadline) {
            // Asks once more, as the condition may have come true since the last check.
            return done();
        }
        MSG message;
        if (TakeMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            continue;
        }
        // Waits for input for 10 ms at most, so a condition that changes without any message is
        // still noticed.
        MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, 0);
    }
    return true;
}
