#pragma once

#include <functional>

// Dispatches this thread's messages until `done` answers true or `timeout_ms` has passed; answers
// `done()`. A quit message is left in the queue for the test to find.
bool PumpMessagesUntil(const std::function<bool()>& done, unsigned timeout_ms = 10000);
