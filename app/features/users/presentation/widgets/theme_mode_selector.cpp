/*
 * Builds one row of checkable buttons, one per theme mode, and reports the user's choice. The enum
 * value doubles as the button's id in the exclusive group, so a click converts straight back to a
 * mode and a mode leads straight to its button. mode_ holds the last mode set or picked.
 */
#include "features/users/presentation/widgets/theme_mode_selector.h"

#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

ThemeModeSelector::ThemeModeSelector(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("themeModeSelector"));
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    const struct {
        ThemeMode mode;
        QString label;
    } segments[] = {
        {ThemeMode::light, l10n.twin(u"Clair", u"Light")},
        {ThemeMode::dark, l10n.twin(u"Sombre", u"Dark")},
        {ThemeMode::system, l10n.twin(u"Système", u"System")},
    };
    const int count = static_cast<int>(std::size(segments));
    for (int i = 0; i < count; ++i) {
        auto* segment = new QToolButton(this);
        segment->setText(segments[i].label);
        segment->setCheckable(true);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setProperty("chip", true);  // the theme's chip look, checked or not
        group_->addButton(segment, static_cast<int>(segments[i].mode));
        row->addWidget(segment);
    }
    group_->button(static_cast<int>(mode_))->setChecked(true);
    // idClicked follows clicks, not setChecked, which is what keeps setMode silent. It also fires
    // when the segment already checked is clicked again, so the pick is compared with mode_ and a
    // repeat is dropped.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        const auto picked = static_cast<ThemeMode>(id);
        if (picked == mode_) {
            return;
        }
        mode_ = picked;
        Q_EMIT modeSelected(picked);
    });
}

void ThemeModeSelector::setMode(ThemeMode mode) {
    mode_ = mode;
    group_->button(static_cast<int>(mode))->setChecked(true);
}

QAbstractButton* ThemeModeSelector::button(ThemeMode mode) const {
    return group_->button(static_cast<int>(mode));
}
