#pragma once

#include "features/software/domain/software.h"

#include <QColor>
#include <QString>

class AppLocalizations;

// The French and English labels of the catalogue's categories and the colour each one is drawn
// in (section headers, cards, download buttons).
struct SoftwareL10n {
    static QString softwareCategoryLabel(const AppLocalizations& l10n, SoftwareCategory category);
    static QColor categoryColour(SoftwareCategory category);
};
