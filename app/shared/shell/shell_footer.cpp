/*
 * Lays out two labels at opposite ends of a fixed-height strip and paints the background under
 * them. Both texts are set once, in the constructor, and the accessors read them back from the
 * labels.
 */
#include "shared/shell/shell_footer.h"

#include "core/updates/app_version.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

ShellFooter::ShellFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shellFooter"));
    setFixedHeight(30);
    auto* row = new QHBoxLayout(this);
    // The top margin of 1 keeps the labels off the line that paintEvent() draws along the upper
    // edge.
    row->setContentsMargins(20, 1, 20, 0);
    version_ = new QLabel(QStringLiteral("v") + QString::fromLatin1(kAppVersion), this);
    credit_ = new QLabel(
        AppLocalizations::current().twin(u"Propulsé par Halvorix", u"Powered by Halvorix"), this);
    for (QLabel* label : {version_, credit_}) {
        label->setProperty("textStyle", QStringLiteral("labelSmall"));
        label->setProperty("tone", QStringLiteral("muted"));
    }
    row->addWidget(version_);
    row->addStretch(1);
    row->addWidget(credit_);
}

QString ShellFooter::versionText() const {
    return version_->text();
}

QString ShellFooter::creditText() const {
    return credit_->text();
}

void ShellFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ColorScheme& scheme = ThemeColors::of(this);
    p.fillRect(rect(), ThemeColors::mix(scheme.surface, scheme.onSurface, 0.03));
    // Drawn after the background, which would otherwise cover it.
    p.fillRect(QRect(0, 0, width(), 1), scheme.outlineVariant);
}
