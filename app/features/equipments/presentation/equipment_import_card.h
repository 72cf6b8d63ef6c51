#pragma once

#include <QFrame>
#include <QIcon>

#include <optional>

class FileImport;
class QPushButton;

// The bulk import offered above the equipment form when creating: the template to fill in and the
// import of the filled file, side by side. While an import runs both are disabled and the import
// button turns.
class EquipmentImportCard : public QFrame {
    Q_OBJECT
  public:
    // Takes `importer` as its child.
    explicit EquipmentImportCard(FileImport* importer, QWidget* parent = nullptr);

    FileImport* importer() const { return importer_; }
    QPushButton* templateButton() const { return template_; }
    QPushButton* importButton() const { return import_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    void recolour();

    FileImport* importer_;
    QPushButton* template_ = nullptr;
    QPushButton* import_ = nullptr;
    QIcon importIcon_;
    bool turning_ = false;
    std::optional<bool> dark_;  // the theme the icons were drawn for
};
