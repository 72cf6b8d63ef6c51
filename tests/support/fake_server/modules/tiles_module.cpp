// Map tiles for the map widget: 256-pixel PNG pictures made on the fly, a grid with the tile's
// "z/x/y" written in it, under /tiles/{z}/{x}/{y}.png. Like a public tile server they need no
// token. Drawn without fonts (the standalone server has no GUI application object).
#include "support/fake_server/fake_module.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <array>

namespace {

constexpr int kSide = 256;

// Five rows of three columns per character: digits and "/".
constexpr std::array<std::array<const char*, 5>, 11> kGlyphs{{
    {"###", "#.#", "#.#", "#.#", "###"},  // 0
    {".#.", "##.", ".#.", ".#.", "###"},  // 1
    {"###", "..#", "###", "#..", "###"},  // 2
    {"###", "..#", "###", "..#", "###"},  // 3
    {"#.#", "#.#", "###", "..#", "..#"},  // 4
    {"###", "#..", "###", "..#", "###"},  // 5
    {"###", "#..", "###", "#.#", "###"},  // 6
    {"###", "..#", "..#", "..#", "..#"},  // 7
    {"###", "#.#", "###", "#.#", "###"},  // 8
    {"###", "#.#", "###", "..#", "###"},  // 9
    {"..#", "..#", ".#.", "#..", "#.."},  // /
}};

void drawText(QPainter& painter, const QString& text, QPoint origin, int cell, const QColor& ink) {
    int x = origin.x();
    for (const QChar c : text) {
        const int index = c == u'/' ? 10 : c.digitValue();
        if (index < 0) {
            continue;
        }
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (kGlyphs[index][row][column] == '#') {
                    painter.fillRect(x + column * cell, origin.y() + row * cell, cell, cell, ink);
                }
            }
        }
        x += 4 * cell;
    }
}

QByteArray tilePng(int z, int x, int y) {
    QImage image(kSide, kSide, QImage::Format_RGB32);
    // A checkerboard of two pale tones, so panning shows at a glance.
    image.fill((x + y) % 2 == 0 ? QColor(0xF2, 0xEF, 0xE9) : QColor(0xE6, 0xEE, 0xE4));
    QPainter painter(&image);
    const QColor grid(0xD0, 0xCC, 0xC4);
    for (int i = 32; i < kSide; i += 32) {
        painter.fillRect(i, 0, 1, kSide, grid);
        painter.fillRect(0, i, kSide, 1, grid);
    }
    const QColor edge(0x9A, 0x95, 0x8C);
    painter.fillRect(0, 0, kSide, 2, edge);
    painter.fillRect(0, 0, 2, kSide, edge);
    drawText(painter, QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y), QPoint(12, 12), 3,
             QColor(0x5F, 0x5A, 0x52));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

void installTilesModule(FakeModule& module) {
    module.allowWithoutTokenUnder(QStringLiteral("/tiles/"));
    module.on("GET", QStringLiteral("/tiles/:z/:x/:y"), [](const RecordedRequest& request) {
        static const QRegularExpression row(QStringLiteral("^(\\d+)\\.png$"));
        bool zOk = false;
        bool xOk = false;
        const int z = request.param(QStringLiteral("z")).toInt(&zOk);
        const int x = request.param(QStringLiteral("x")).toInt(&xOk);
        const QRegularExpressionMatch y = row.match(request.param(QStringLiteral("y")));
        if (!zOk || !xOk || !y.hasMatch() || z < 0 || z > 19 || x < 0 || x >= (1 << z) ||
            y.captured(1).toInt() >= (1 << z)) {
            return FakeReply::raw(404, QByteArray(), QByteArrayLiteral("text/plain"));
        }
        return FakeReply::raw(200, tilePng(z, x, y.captured(1).toInt()),
                              QByteArrayLiteral("image/png"))
            .withHeader("Cache-Control", "max-age=86400");
    });
}
