#pragma once

#include "features/structures/domain/structure.h"
#include "shared/kit/detail_description.h"

#include <QFrame>

#include <functional>

class DetailSheet;
class QPushButton;

// All of one structure, as the panel the list page opens over itself: the header (type tile,
// name, type and status badges, code, close), the QELT agent with contact links, five
// information rows, then "Copier le code", "Appeler" when there is a telephone, and "Modifier"
// and "Supprimer" when allowed. The actions are the page's; the sheet only asks for them. It is
// the description of the structure (describe) drawn by the kit's DetailSheet.
class StructureDetailSheet : public QFrame {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> close;
        std::function<void()> edit;    // after closing; only shown with `canEdit`
        std::function<void()> remove;  // after closing; only shown with `canDelete`
        std::function<void(const QString& code)> copyCode;
        std::function<void(const QString& number)> call;
        std::function<void(const QString& address)> mail;
    };

    StructureDetailSheet(const Structure& structure, bool canEdit, bool canDelete, Actions actions,
                         QWidget* parent = nullptr);

    // What the sheet shows of `structure`, with `actions` behind its buttons.
    static DetailDescription describe(const Structure& structure, bool canEdit, bool canDelete,
                                      const Actions& actions);

    const Structure& structure() const { return structure_; }
    // The buttons shown, by object name: "copyCode", "call", "edit", "delete", "close", and the
    // agent's "agentCall" and "agentMail" links.
    QPushButton* button(const QString& name) const;
    // The value shown on the information row of that label (the placeholder when unset).
    QString rowValue(const QString& label) const;
    DetailSheet* sheet() const { return sheet_; }

    // As wide as the panel allows and as tall as its content.
    QSize sizeHint() const override;

  private:
    Structure structure_;
    DetailSheet* sheet_;
};
