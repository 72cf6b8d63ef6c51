#include "features/users/presentation/widgets/theme_mode_selector.h"

#include "core/theme/app_colors.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

// Joined segments: only the outer corners are rounded and neighbours share one border.
QString segmentSheet(int index, int count) {
    const QString radius = QStringLiteral("8px");
    QString corners;
    if (index == 0) {
        corners += QStringLiteral("border-top-left-radius: %1; border-bottom-left-radius: %1;")
                       .arg(radius);
    }
    if (index == count - 1) {
        corners += QStringLiteral("border-top-right-radius: %1; border-bottom-right-radius: %1;")
                       .arg(radius);
    }
    const QString leftBorder = index == 0 ? QString() : QStringLiteral("border-left: none;");
    return QStringLiteral(
               "QToolButton { background-color: %1; color: %2; border: 1px solid %3; %4 %5"
               " padding: 6px 14px; font-size: 13px; font-weight: 500; }"
               "QToolButton:hover { background-color: %6; }"
               "QToolButton:checked { background-color: %7; color: %8; font-weight: 600; }")
        .arg(hex(AppColors::white), hex(AppColors::slate), hex(AppColors::lightGrey), leftBorder,
             corners, hex(AppColors::offWhite), hex(AppColors::mint), hex(AppColors::primary));
}

}  // namespace

ThemeModeSelector::ThemeModeSelector(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("themeModeSelector"));
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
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
        segment->setStyleSheet(segmentSheet(i, count));
        group_->addButton(segment, static_cast<int>(segments[i].mode));
        row->addWidget(segment);
    }
    group_->button(static_cast<int>(mode_))->setChecked(true);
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
