#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QPushButton;

// The status chips under the filters: "Toutes", "Planifiée", "En cours", "Terminée". The chip of
// the filter's status is selected ("Toutes" without one, none for a status without a chip, such
// as a cancelled one chosen in the drop-down). A click on any chip, the selected one included,
// reports its status.
class InterventionStatusTabs : public QWidget {
    Q_OBJECT
  public:
    using Chosen = std::function<void(const std::optional<QString>& statut)>;

    explicit InterventionStatusTabs(QWidget* parent = nullptr);

    void setOnChosen(Chosen onChosen) { onChosen_ = std::move(onChosen); }
    // Shows the filter's status without reporting it.
    void setValue(const std::optional<QString>& statut);
    // The selected chip's status; none when no chip is selected or "Toutes" is.
    std::optional<QString> value() const;
    // Whether any chip is selected.
    bool hasSelection() const;
    QList<QPushButton*> chips() const;

  private:
    void restyle();

    QButtonGroup* group_;
    Chosen onChosen_;
};
