/*
 * Builds a titled card whose lines are appended from top to bottom and can be found again by key.
 * Rows, dividers and foreign widgets all go into the same vertical layout, so the order of calls
 * is the order on screen. No list of rows is kept: the object names of the card's direct children
 * serve as the index, which the lookups search at call time.
 */
#include "features/users/presentation/widgets/user_detail_section.h"

#include "shared/components/styled_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 20;

}  // namespace

UserDetailSection::UserDetailSection(const QString& title, Title placement, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    card_ = new QFrame(this);
    card_->setObjectName(QStringLiteral("sectionCard"));
    card_->setProperty("card", true);
    lines_ = new QVBoxLayout(card_);
    lines_->setSpacing(4);
    // Both branches set title_, so title() reads the same label wherever it sits. Inside the card
    // it is the first entry of lines_, ahead of whatever is added later.
    if (placement == Title::above) {
        title_ = StyledLabel::text(title, "titleSmall", "primary");
        column->addWidget(title_);
        lines_->setContentsMargins(16, 12, 16, 12);
    } else {
        title_ = StyledLabel::text(title, "titleMedium", "primary");
        lines_->addWidget(title_);
        lines_->setContentsMargins(20, 16, 20, 14);
    }
    title_->setObjectName(QStringLiteral("sectionTitle"));
    column->addWidget(card_);
}

// The row must be a direct child of card_ and carry the key as its name, or row() will not find
// it. Keep keys unique within a card, since a lookup gives back a single match.
QWidget* UserDetailSection::addRow(const QString& key, const QIcon& icon, const QString& label,
                                   const QString& value, QWidget* trailing) {
    auto* row = new QWidget(card_);
    row->setObjectName(key);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);

    line->addWidget(StyledLabel::icon(icon, kIconSize, row), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = StyledLabel::text(label, "labelSmall", "muted");
    name->setObjectName(QStringLiteral("rowLabel"));
    texts->addWidget(name);
    QLabel* shown = StyledLabel::wrapped(value, "bodyMedium");
    shown->setObjectName(QStringLiteral("rowValue"));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(shown);
    line->addLayout(texts, 1);

    if (trailing) {
        trailing->setParent(row);
        line->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    lines_->addWidget(row);
    return row;
}

void UserDetailSection::addDivider() {
    auto* divider = new QFrame(card_);
    divider->setProperty("role", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    lines_->addWidget(divider);
}

void UserDetailSection::addWidget(QWidget* widget) {
    widget->setParent(card_);
    lines_->addWidget(widget);
}

QString UserDetailSection::title() const {
    return title_->text();
}

QWidget* UserDetailSection::row(const QString& key) const {
    // The search stays at the card's direct children, so a label or trailing widget nested in a
    // row cannot match even if its name equals the key. Gives null when nothing matches.
    return card_->findChild<QWidget*>(key, Qt::FindDirectChildrenOnly);
}

QString UserDetailSection::valueOf(const QString& key) const {
    QWidget* line = row(key);
    if (!line) {
        return QString();
    }
    // Relies on the fixed name that addRow gives the value label; a widget found under the key but
    // holding no such label yields an empty string.
    auto* value = line->findChild<QLabel*>(QStringLiteral("rowValue"));
    return value ? value->text() : QString();
}
