/*
 * Lays out a card as a title above an empty inner column. Derived sections and callers fill that
 * column through body(), so their fields stay below the title and share its 12-pixel spacing.
 */
#include "features/users/presentation/widgets/user_form_section.h"

#include <QLabel>
#include <QVBoxLayout>

UserFormSection::UserFormSection(const QString& title, QWidget* parent)
    : QFrame(parent), title_(new QLabel(title, this)), body_(new QVBoxLayout) {
    setProperty("card", true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    title_->setProperty("textStyle", QStringLiteral("titleMedium"));
    title_->setProperty("tone", QStringLiteral("primary"));
    column->addWidget(title_);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(12);
    column->addLayout(body_);
}
