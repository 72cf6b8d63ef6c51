#pragma once

#include "features/structures/domain/structure.h"
#include "shared/kit/detail_description.h"

#include <QFrame>
#include <QUrl>

#include <functional>

class DetailSheet;
class ModalOverlay;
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

    // The copy, call and mail actions: the code to the clipboard, then `copied`; a number and an
    // address as tel: and mailto: links handed to `open` (a blank one: nothing).
    static Actions contacts(std::function<void()> copied, std::function<void(const QUrl&)> open);
    // Opens the sheet over the window of `anchor`; its edit and remove close it first.
    static ModalOverlay* open(QWidget* anchor, const Structure& structure, bool canEdit,
                              bool canDelete, Actions actions);

    // What the sheet shows of `structure`, with `actions` behind its buttons; a structure
    // without an agent names `agentFallback` instead, when given (without contact links).
    static DetailDescription describe(const Structure& structure, bool canEdit, bool canDelete,
                                      const Actions& actions, const QString& agentFallback = {});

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
