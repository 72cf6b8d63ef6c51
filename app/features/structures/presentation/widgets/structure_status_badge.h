#pragma once

#include <QLabel>

// Active or inactive as a rounded label: a dot and "Actif" in green, or "Inactif" in red, on a
// light tint with a thin border. The status badge of every referential list (structures,
// services, suppliers): give it the row's active flag.
class StructureStatusBadge : public QLabel {
    Q_OBJECT
  public:
    explicit StructureStatusBadge(bool actif, bool compact = false, QWidget* parent = nullptr);

    bool isActif() const { return actif_; }

  private:
    bool actif_;
};
