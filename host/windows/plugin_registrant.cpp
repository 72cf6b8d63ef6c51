#include "plugin_registrant.h"

namespace {

// The plug-ins' native sides live in the engine: registering one turns its channel on.
void EnableInEngine(korvane_engine_registrar* registrar) {
    if (registrar) {
        korvane_engine_registrar_enable(registrar);
    }
}

// The push vendor's desktop kit has no mingw build and nothing calls it (push is off on Windows):
// its slot keeps the order and registers nothing.
void RegisterPushCorePlaceholder(korvane_engine_registrar*) {}

}  // namespace

const std::array<NativePlugin, 11>& NativePluginsInOrder() {
    static const std::array<NativePlugin, 11> plugins{{
        {"audio_playback", &EnableInEngine},
        {"network_status", &EnableInEngine},
        {"file_open_dialog", &EnableInEngine},
        {"firebase_core", &RegisterPushCorePlaceholder},
        {"secure_store", &EnableInEngine},
        {"webrtc", &EnableInEngine},
        {"audio_recording", &EnableInEngine},
        {"share", &EnableInEngine},
        {"sqlite3", &EnableInEngine},
        {"url_launcher", &EnableInEngine},
        {"video_player", &EnableInEngine},
    }};
    return plugins;
}

void RegisterPluginsInOrder(korvane_engine_view* view) {
    for (const NativePlugin& plugin : NativePluginsInOrder()) {
        plugin.register_with(korvane_engine_view_registrar(view, plugin.name));
    }
}
