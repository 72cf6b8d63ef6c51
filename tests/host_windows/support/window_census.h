#pragma once

// What is left of the host's window class in this process (other test processes share the
// desktop, so nothing global is counted).
int WindowsOfTheHostClass();
bool HostClassRegistered();
