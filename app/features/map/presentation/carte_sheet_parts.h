#pragma once

#include "core/theme/hue.h"
#include "features/map/domain/carte_point.h"
#include "features/map/presentation/carte_links.h"
#include "shared/kit/detail_description.h"
#include "shared/shell/shell_icons.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The pieces both map sheets describe.
class CarteSheetParts {
  public:
    struct Figure {
        ShellGlyph glyph;
        QString label;
        int value;
        Hue hue;
    };

    // "5.3600, -4.0083".
    static QString position(double latitude, double longitude);
    // The head of a point's sheet: its name, subtitle, icon in the tone and type badge.
    static DetailHero hero(const CartePoint& point, const QIcon& icon, Tone tone);
    // "Naviguer": the way to the point on a web map.
    static DetailAction navigate(const CartePoint& point, const CarteLinks::Open& open);
    // The four counts of activity a region and a structure both have.
    static QList<Figure> activity(int equipements, int maintenances, int tickets,
                                  int interventions);
    // Counts of a region or a structure, as chips that wrap.
    static DetailSection figures(const QString& title, const QList<Figure>& figures,
                                 const QString& objectName);
    // The record the sheet reads is on its way: a small ring.
    static DetailSection loading();
    // The record could not be read: the text in the error colour.
    static DetailSection failed(const QString& text);
    // A person to reach: the name, the function, a telephone and an e-mail address as links
    // (named `linkPrefix` + "Phone" / "Mail", opened through `open`); "Non renseigné" without a
    // name.
    struct Contact {
        QString name;
        std::optional<QString> function;
        std::optional<QString> phone;
        std::optional<QString> email;
    };
    static DetailSection contact(const QString& title, const Contact& contact,
                                 const QString& linkPrefix, const CarteLinks::Open& open);
    static QString notProvided();
};
