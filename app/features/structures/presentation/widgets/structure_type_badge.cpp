/*
 * Resolves a structure type to its colour, glyph and label at construction, and lays glyph and
 * label side by side in a tinted frame. The label widget is kept because its text is also what
 * label() answers.
 */
#include "features/structures/presentation/widgets/structure_type_badge.h"

#include "features/structures/presentation/structure_l10n.h"
#include "features/structures/presentation/widgets/badge_style.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

StructureTypeBadge::StructureTypeBadge(const std::optional<QString>& type, bool compact,
                                       QWidget* parent)
    : QFrame(parent) {
    const StructureTypeStyle style = StructureTypeStyle::of(type);
    setObjectName(QStringLiteral("structureTypeBadge"));
    // A QLabel is itself a QFrame and inherits its parent's style sheet, so the border is tied to
    // the object name set just above, and the second rule clears background and border on the two
    // inner labels.
    setStyleSheet(structureBadgeStyle("QFrame#structureTypeBadge", style.colour, compact) +
                  QStringLiteral(" QLabel { background: transparent; border: none; color: %1;"
                                 " font-weight: 700; font-size: %2pt; }")
                      .arg(style.colour.name())
                      .arg(compact ? 8 : 9));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(compact ? 6 : 8, compact ? 1 : 3, compact ? 7 : 10, compact ? 1 : 3);
    row->setSpacing(4);
    const int size = compact ? 12 : 15;
    // Created without a parent: adding it to the row, which is already installed on this frame,
    // hands it over.
    auto* icon = new QLabel;
    icon->setPixmap(style.icon.pixmap(size, size));
    icon->setFixedSize(size, size);
    row->addWidget(icon);
    text_ = new QLabel(StructureL10n::typeLabel(AppLocalizations::current(), type));
    text_->setTextFormat(Qt::PlainText);
    row->addWidget(text_);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString StructureTypeBadge::label() const {
    return text_->text();
}
