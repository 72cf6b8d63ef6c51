#pragma once

#include "features/maintenances/domain/maintenance.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>

#include <functional>
#include <optional>

class AppLocalizations;
class QMenu;
class QPainter;
class QWidget;

// One job of the narrow list, painted: a wrench tile, the receipt number over the equipment, the
// menu button; the fault on two lines; the status and priority badges with the reception date;
// the technician and the site's QELT agent when known. The texts are worked out apart from the
// painting so that they can be checked.
class MaintenanceCard {
  public:
    static constexpr int kHeight = 188;
    static constexpr int kMinWidth = 320;

    // The receipt number, or "Sans ref." / "No ref.".
    static QString title(const AppLocalizations& l10n, const Maintenance& job);
    // Brand and model; else "Aucun équipement associé" without equipment, or "Équipement #12".
    static QString equipmentLine(const AppLocalizations& l10n, const Maintenance& job);
    // The technician's name, only when the job names one.
    static std::optional<QString> technicianLine(const AppLocalizations& l10n,
                                                 const Maintenance& job);
    // The QELT agent, with " • " and the contact when there is one.
    static std::optional<QString> agentLine(const Maintenance& job);
    // "dd/MM/yyyy"; empty without a reception date.
    static QString receptionDay(const Maintenance& job);

    // Where the menu button sits on a card.
    static QRect menuButtonRect(const QRect& card);
    static void paint(QPainter& painter, const QStyleOptionViewItem& option,
                      const AppLocalizations& l10n, const Maintenance& job);

    // The card's menu: "Voir détails" always, "Archiver" only with `onArchive`.
    static QMenu* menu(const AppLocalizations& l10n, std::function<void()> onView,
                       std::function<void()> onArchive, QWidget* parent);
};
