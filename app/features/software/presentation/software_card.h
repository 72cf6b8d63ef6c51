#pragma once

#include "core/domain/tone.h"
#include "features/software/domain/software.h"

#include <QFrame>
#include <QIcon>
#include <QUrl>

#include <functional>

class BadgeView;
class QPushButton;
class QToolButton;

// One catalogue entry, drawn in the theme's roles: its icon on a tint of its category's tone,
// the name (with "EN TÊTE" for a pinned entry, which is also framed in that tone), the
// description on up to three lines, "Télécharger", and for managers the edit and delete buttons.
// The download opens only web links; anything else says "Lien invalide pour …".
class SoftwareCard : public QFrame {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> onEdit;    // none: the button is disabled
        std::function<void()> onDelete;  // none: the button is disabled
        std::function<void(const QUrl&)> openUrl;
        std::function<void(const QString&)> notice;  // a floating message of the page
    };

    SoftwareCard(Software software, bool canManage, Actions actions, QWidget* parent = nullptr);

    const Software& software() const { return software_; }
    QPushButton* downloadButton() const { return download_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* deleteButton() const { return delete_; }
    BadgeView* pinnedPill() const { return pill_; }
    QWidget* descriptionView() const { return description_; }

    void download();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Software software_;
    Actions actions_;
    QPushButton* download_ = nullptr;
    QToolButton* edit_ = nullptr;
    QToolButton* delete_ = nullptr;
    BadgeView* pill_ = nullptr;
    QWidget* tile_ = nullptr;
    QIcon glyph_;
    Tone tone_ = Tone::neutral;
    QWidget* description_ = nullptr;
};
