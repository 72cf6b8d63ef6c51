#pragma once

#include "shared/kit/file_import.h"

#include <QIcon>
#include <QToolButton>

class QMenu;

// The feature's words for the import menu: the button's label and tooltip, and its two entries.
struct ImportMenuTexts {
    QString label;             // beside the icon; empty: the icon alone
    QString toolTip;           // "Importer"
    QString templateTitle;     // "Télécharger le modèle"
    QString templateSubtitle;  // "CSV à remplir"; may be empty
    QString importTitle;       // "Importer un fichier"
    QString importSubtitle;    // "Création en masse"; may be empty
};

// The import button of a list page's hero: a menu with the template's download (when the feature
// has one) and the import, both run by FileImport. While an import runs, from the pick to the
// report's close, the button is disabled, its icon turns and its tooltip says what is happening
// (the workbook's conversion, the upload).
//
//   auto* button = new ImportMenuButton(new FileImport(std::move(deps)), texts,
//                                       ShellIcons::icon(ShellGlyph::fileUpload, Qt::white, 18));
class ImportMenuButton : public QToolButton {
    Q_OBJECT
  public:
    // Takes `importer` as its child.
    ImportMenuButton(FileImport* importer, ImportMenuTexts texts, const QIcon& icon,
                     QWidget* parent = nullptr);

    void setCompact(bool compact);

    FileImport* importer() const { return importer_; }
    QMenu* entriesMenu() const { return menu_; }
    QAction* templateAction() const { return templateAction_; }  // none without a template
    QAction* importAction() const { return importAction_; }

    // The tooltip for a stage of an import ("Conversion du classeur…").
    static QString stageText(FileImport::Stage stage);
    // The busy icon: an arc a quarter short of a circle, turned by the ticker's time.
    static QIcon turningArc(qint64 elapsedMs, int size, const QColor& colour,
                            qreal devicePixelRatio);

  private:
    void refresh();
    void showTurn(qint64 elapsedMs);

    FileImport* importer_;
    ImportMenuTexts texts_;
    QIcon icon_;
    QMenu* menu_;
    QAction* templateAction_ = nullptr;
    QAction* importAction_ = nullptr;
    bool compact_ = false;
    bool turning_ = false;
};
