#pragma once

// Where the user's call stands. Only idle shows nothing.
enum class CallPhase { idle, outgoing, incoming, active, ended };
