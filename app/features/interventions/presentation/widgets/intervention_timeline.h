#pragma once

#include "features/interventions/domain/intervention.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AppLocalizations;

// One step of an intervention's way: planned, in progress, completed.
struct InterventionTimelineStep {
    enum class Glyph { calendar, play, done };
    QString title;
    QString subtitle;
    Glyph glyph = Glyph::calendar;
    bool isReached = false;    // the title is emphasised
    bool isCompleted = false;  // the circle and the line below it are filled
    bool isCurrent = false;    // the circle is highlighted
    std::optional<QString> detail;

    bool operator==(const InterventionTimelineStep&) const = default;
};

// How far an intervention has gone through its three steps, drawn as circles joined by a line.
// A cancelled one has reached its last step without completing it, and none is current.
class InterventionTimeline : public QWidget {
    Q_OBJECT
  public:
    explicit InterventionTimeline(Intervention intervention, QWidget* parent = nullptr);

    static QList<InterventionTimelineStep> steps(const AppLocalizations& l10n,
                                                 const Intervention& intervention);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<InterventionTimelineStep> steps_;
};
