#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

// The icons a catalogue entry may name with its `icone` key, painted at any size in one colour.
enum class SoftwareGlyph {
    desktop,       // "windows"
    phone,         // "android"
    zipFolder,     // "archive"
    playCircle,    // "play"
    notePen,       // "edit"
    spanner,       // "build"
    pieChart,      // "pie_chart"
    cloudUpload,   // "upload"
    folder,        // "folder"
    terminal,      // "terminal"
    network,       // "lan"
    television,    // "tv"
    radar,         // "radar"
    key,           // "key"
    shield,        // "shield"
    padlock,       // "lock"
    document,      // "document"
    article,       // "description"
    pdf,           // "picture_as_pdf"
    printer,       // "print"
    code,          // "code"
    branch,        // "branch"
    rocket,        // "deploy"
    api,           // "api"
    storage,       // "storage"
    memoryChip,    // "memory"
    thermometer,   // "thermostat"
    heartMonitor,  // "monitor_heart"
    info,          // "info"
    copy,          // "content_copy"
    apps,          // anything else, or no key
};

class SoftwareGlyphs {
  public:
    // The glyph of an icon key, matched exactly (case included); the grid of apps otherwise.
    static SoftwareGlyph glyphFor(const std::optional<QString>& key);
    static QIcon icon(SoftwareGlyph glyph, const QColor& colour);
    static void paint(QPainter& painter, SoftwareGlyph glyph, const QRectF& box,
                      const QColor& colour);
};
