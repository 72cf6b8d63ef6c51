/*
 * Builds a row of checkable buttons that act as a filter, each carrying its status as a dynamic
 * property. The checked states are the only record of the selection: setValue writes them, and
 * value and hasSelection read them back. A click goes through setValue first and then to the
 * callback, while a call to setValue from outside stays silent.
 */
#include "features/interventions/presentation/widgets/intervention_status_tabs.h"

#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// Key of the property that ties a chip to its status; an empty string there means no filter.
const char* const kValue = "statut";

}  // namespace

InterventionStatusTabs::InterventionStatusTabs(QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QList<std::pair<QString, QString>> chips = {
        {l10n.twin(u"Toutes", u"All"), QString()},
        {l10n.twin(u"Planifiée", u"Planned"), QStringLiteral("planifiee")},
        {l10n.twin(u"En cours", u"In progress"), QStringLiteral("en_cours")},
        {l10n.twin(u"Terminée", u"Completed"), QStringLiteral("terminee")},
    };
    // Not exclusive: a status without a chip leaves every chip unselected.
    group_->setExclusive(false);
    for (const auto& [label, value] : chips) {
        auto* chip = new QPushButton(label, this);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setProperty(kValue, value);
        chip->setProperty("variant", QStringLiteral("outlined"));
        group_->addButton(chip);
        row->addWidget(chip);
        // The button has already toggled itself when clicked is emitted, so clicking the selected
        // chip has just unchecked it. setValue checks it again and clears the others, which the
        // non-exclusive group does not do. The value is captured by copy because the list it comes
        // from ends with the constructor.
        connect(chip, &QPushButton::clicked, this, [this, value] {
            const std::optional<QString> statut =
                value.isEmpty() ? std::nullopt : std::optional<QString>(value);
            setValue(statut);
            if (onChosen_) {
                onChosen_(statut);
            }
        });
    }
    row->addStretch(1);
    // Has to follow the loop, since it works on the chips already in the group; it selects the
    // first one and gives every chip its style.
    setValue(std::nullopt);
}

void InterventionStatusTabs::setValue(const std::optional<QString>& statut) {
    // No status and an empty one are the same here, and both match the chip with the empty value.
    const QString wanted = statut.value_or(QString());
    for (QAbstractButton* chip : group_->buttons()) {
        chip->setChecked(chip->property(kValue).toString() == wanted);
    }
    restyle();
}

// Gives nullopt both for the chip without a status and for no checked chip; hasSelection tells the
// two apart.
std::optional<QString> InterventionStatusTabs::value() const {
    for (QAbstractButton* chip : group_->buttons()) {
        if (chip->isChecked() && !chip->property(kValue).toString().isEmpty()) {
            return chip->property(kValue).toString();
        }
    }
    return std::nullopt;
}

bool InterventionStatusTabs::hasSelection() const {
    for (QAbstractButton* chip : group_->buttons()) {
        if (chip->isChecked()) {
            return true;
        }
    }
    return false;
}

QList<QPushButton*> InterventionStatusTabs::chips() const {
    QList<QPushButton*> out;
    for (QAbstractButton* chip : group_->buttons()) {
        // The cast holds because the constructor adds nothing but QPushButtons to the group.
        out.append(static_cast<QPushButton*>(chip));
    }
    return out;
}

void InterventionStatusTabs::restyle() {
    for (QAbstractButton* chip : group_->buttons()) {
        QFont font = chip->font();
        font.setWeight(chip->isChecked() ? QFont::DemiBold : QFont::Normal);
        chip->setFont(font);
        // Pills of one height; the selected one filled with the primary colour.
        chip->setStyleSheet(
            chip->isChecked() ? QStringLiteral("QPushButton { border-radius: 15px; padding: 0 14px;"
                                               " min-height: 30px; max-height: 30px;"
                                               " background-color: palette(highlight);"
                                               " color: palette(highlighted-text); }")
                              : QStringLiteral("QPushButton { border-radius: 15px; padding: 0 14px;"
                                               " min-height: 30px; max-height: 30px; }"));
    }
}
