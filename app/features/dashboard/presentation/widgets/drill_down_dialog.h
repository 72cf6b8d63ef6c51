#pragma once

#include "core/errors/result.h"
#include "features/dashboard/domain/regional_detail.h"
#include "features/dashboard/presentation/widgets/dashboard_icons.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppLocalizations;
class AppLogger;
class ModalOverlay;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// Fetches a region's detail.
using RegionalDetailLoader = std::function<QCoro::Task<Result<RegionalDetail>>(qint64)>;

// One region's detail over the dashboard: four quick figures, its structures by type, its
// equipment by status and by category, and the latest five of its equipment, repairs, open
// tickets and structures. It loads the detail itself as soon as it is made; a failure shows a
// fixed text with "Réessayer" and is logged once, naming the region (the server's own message is
// never shown). Closed before the answer, it draws nothing more. It holds the only copy of the
// detail, gone when it closes.
class DrillDownDialog : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRowsShown = 5;

    // A row of one of the latest lists.
    struct Row {
        DashboardGlyph icon = DashboardGlyph::devices;
        QColor iconColour;
        QString title;
        QString subtitle;
        QString chip;
        QColor chipColour;
        bool operator==(const Row&) const = default;
    };
    // A titled list: its badge counts every record, its rows are the first five.
    struct ListSection {
        QString title;
        qsizetype count = 0;
        QList<Row> rows;
        bool operator==(const ListSection&) const = default;
    };

    DrillDownDialog(qint64 regionId, QString regionName, RegionalDetailLoader loader,
                    AppLogger& logger, QWidget* parent = nullptr);

    // Loads again (what "Réessayer" does).
    void load();

    bool isLoading() const { return loading_; }
    const std::optional<QString>& errorText() const { return error_; }
    const std::optional<RegionalDetail>& detail() const { return detail_; }
    qint64 regionId() const { return regionId_; }
    // The view shown: the loading indicator, the error view or the content.
    QWidget* currentView() const { return view_; }

    // The latest lists that hold records, in order: equipment, repairs, open tickets, structures.
    static QList<ListSection> listSectionsOf(const RegionalDetail& detail,
                                             const AppLocalizations& l10n);
    // By exact status code: its tone's colour (the dashboard's statuses), grey for another code.
    static QColor statusColour(const QString& status);
    // By exact structure type ("dren", "service", "direction"; anything else an establishment).
    static QColor structureTypeColour(const QString& type);
    static QString structureTypeLabel(const QString& type, const AppLocalizations& l10n);
    // "<marque> <modele>" when either is set, else the subject, else "Ticket".
    static QString ticketTitle(const RegionalDetail::Ticket& ticket);
    // "<description> — <first name> <name>"; either part alone when the other is empty.
    static QString ticketSubtitle(const RegionalDetail::Ticket& ticket);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  signals:
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static constexpr int kHeaderHeight = 76;

    QCoro::Task<void> run(qint64 regionId, RegionalDetailLoader loader, AppLogger* logger,
                          quint64 ticket);
    void finish(Result<RegionalDetail> result, quint64 ticket);
    void showView(QWidget* view);
    QWidget* loadingView();
    QWidget* errorView();
    QWidget* contentView(const RegionalDetail& detail);

    qint64 regionId_;
    QString regionName_;
    RegionalDetailLoader loader_;
    AppLogger& logger_;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<RegionalDetail> detail_;
    quint64 ticket_ = 0;
    QVBoxLayout* body_;
    QWidget* view_ = nullptr;
    QWidget* content_ = nullptr;  // the column inside the content view's scroll area
};

// Opens the region's drill-down over the window of `context`; it closes with its close button, a
// click outside it, Escape, or when `context` goes.
ModalOverlay* showDrillDownDialog(QWidget* context, RegionalDetailLoader loader, qint64 regionId,
                                  const QString& regionName);
