#include "features/map/presentation/carte_sheet_parts.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/clamped_text.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/components/theme_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString rgba(const QColor& c, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QLabel* iconLabel(const QIcon& icon, int size) {
    auto* label = new QLabel;
    label->setPixmap(icon.pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

}  // namespace

QVBoxLayout* CarteSheetParts::frame(QWidget* sheet) {
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* handle = new QFrame;
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(
        QStringLiteral("QFrame { background: rgba(128,128,128,110); border-radius: 2px; }"));
    outer->addSpacing(10);
    outer->addWidget(handle, 0, Qt::AlignHCenter);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sheetScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("sheetBody"));
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 14, 24, 24);
    column->setSpacing(12);
    return column;
}

QWidget* CarteSheetParts::header(const QIcon& icon, const QColor& colour, const QString& title,
                                 const std::optional<QString>& subtitle,
                                 std::function<void()> close) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* tile = new QLabel;
    tile->setFixedSize(52, 52);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(icon.pixmap(28, 28));
    tile->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 14px; }").arg(rgba(colour, 28)));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(text(title, QStringLiteral("font-size: 16pt; font-weight: 700;"),
                          QStringLiteral("sheetTitle")));
    if (subtitle) {
        texts->addWidget(text(*subtitle,
                              QStringLiteral("color: palette(placeholder-text); font-size: 9pt;"),
                              QStringLiteral("sheetSubtitle")));
    }
    texts->addStretch();
    row->addLayout(texts, 1);
    auto* closeButton =
        new QPushButton(AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant), {});
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setToolTip(AppLocalizations::current().twin(u"Fermer", u"Close"));
    closeButton->setFixedSize(36, 36);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 18px; }"
                       " QPushButton:hover { background: rgba(128,128,128,40); }"));
    QObject::connect(closeButton, &QPushButton::clicked, header, [close = std::move(close)] {
        if (close) {
            close();
        }
    });
    row->addWidget(closeButton, 0, Qt::AlignTop);
    return header;
}

QWidget* CarteSheetParts::badge(const QString& label, const QColor& colour) {
    auto* badge = text(label,
                       QStringLiteral("color: %1; background: %2; border-radius: 8px;"
                                      " padding: 3px 10px; font-size: 9pt; font-weight: 600;")
                           .arg(colour.name(), rgba(colour, 30)),
                       QStringLiteral("typeBadge"));
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

QWidget* CarteSheetParts::iconLine(const QIcon& icon, const QString& label,
                                   const QString& objectName) {
    auto* line = new QWidget;
    line->setObjectName(objectName);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(iconLabel(icon, 16));
    row->addWidget(text(label, QStringLiteral("color: palette(placeholder-text); font-size: 9pt;"),
                        objectName + QStringLiteral("Text")),
                   1);
    return line;
}

QString CarteSheetParts::position(double latitude, double longitude) {
    return QString::number(latitude, 'f', 4) + QStringLiteral(", ") +
           QString::number(longitude, 'f', 4);
}

QPushButton* CarteSheetParts::navigateButton() {
    auto* button = new QPushButton(AppLocalizations::current().twin(u"Naviguer", u"Navigate"));
    button->setObjectName(QStringLiteral("navigate"));
    button->setIcon(MapGlyphs::icon(MapGlyph::locationPin, Qt::white));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(42);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0B6E4F; color: white; border: none; border-radius: 12px;"
        " font-weight: 600; padding: 0 16px; } QPushButton:hover { background: #095C42; }"));
    return button;
}

QWidget* CarteSheetParts::errorLine(const QString& message) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("detailError"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    row->addWidget(iconLabel(AppIcons::icon(AppIcon::errorOutline, kRed), 18));
    row->addWidget(text(message, QStringLiteral("color: #C62828;"), QStringLiteral("errorText")),
                   1);
    return line;
}

QWidget* CarteSheetParts::sectionTitle(const QString& title, const QIcon& icon) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(8);
    row->addWidget(iconLabel(icon, 18));
    row->addWidget(text(title, QStringLiteral("color: #0B6E4F; font-weight: 700; font-size: 11pt;"),
                        QStringLiteral("sectionTitle")),
                   1);
    return line;
}

QLabel* CarteSheetParts::notProvided() {
    return text(AppLocalizations::current().twin(u"Non renseigné", u"Not provided"),
                QStringLiteral("color: palette(placeholder-text); font-style: italic;"
                               " font-size: 9pt;"),
                QStringLiteral("notProvided"));
}

QPushButton* CarteSheetParts::linkRow(const QString& glyph, const QString& label,
                                      const QString& objectName) {
    auto* row = new QPushButton(glyph + QStringLiteral("  ") + label);
    row->setObjectName(objectName);
    row->setProperty("linkText", label);
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    row->setStyleSheet(QStringLiteral(
        "QPushButton { color: #2879C0; text-decoration: underline; border: none;"
        " background: transparent; text-align: left; padding: 2px 0; min-height: 0; }"));
    row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->setFixedHeight(26);
    return row;
}

QWidget* CarteSheetParts::factLine(const QString& key, const QString& value, const QIcon& icon) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("fact"));
    line->setProperty("factKey", key);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!icon.isNull()) {
        row->addWidget(iconLabel(icon, 16));
        row->addSpacing(8);
    }
    row->addWidget(text(key + QStringLiteral(": "), QStringLiteral("font-weight: 600;")));
    auto* shown = new ClampedText(value, TextStyle{13, 400, 1.3});
    shown->setObjectName(QStringLiteral("factValue"));
    shown->setMaxLines(1);
    shown->setSchemeColor(&ColorScheme::onSurface);
    row->addWidget(shown, 1);
    return line;
}

QWidget* CarteSheetParts::progress() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("detailLoading"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 8, 0, 8);
    row->addStretch();
    row->addWidget(new BusyIndicator(24));
    row->addStretch();
    return box;
}

QLabel* CarteSheetParts::text(const QString& value, const QString& style,
                              const QString& objectName) {
    auto* label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style));
    if (!objectName.isEmpty()) {
        label->setObjectName(objectName);
    }
    return label;
}
