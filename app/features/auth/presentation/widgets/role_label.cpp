/*
 * Lets a label report the accessible role it was built with, and its text as its name unless
 * another name was set. The constructor sees to it that a factory is registered with Qt, which
 * calls it to obtain the label's interface.
 */
#include "features/auth/presentation/widgets/role_label.h"

#include <QAccessibleWidget>

namespace {

class RoleLabelAccessible : public QAccessibleWidget {
  public:
    explicit RoleLabelAccessible(RoleLabel* label)
        : QAccessibleWidget(label, label->accessibleRole()) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const RoleLabel*>(widget());
        if (t == QAccessible::Name) {
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        }
        return QAccessibleWidget::text(t);
    }
};

// Null tells Qt that this factory does not handle the class.
QAccessibleInterface* roleLabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("RoleLabel")) {
        if (auto* label = qobject_cast<RoleLabel*>(object)) {
            return new RoleLabelAccessible(label);
        }
    }
    return nullptr;
}

void installFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(roleLabelFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace

RoleLabel::RoleLabel(QAccessible::Role role, const QString& text, QWidget* parent)
    : QLabel(text, parent), role_(role) {
    installFactoryOnce();
}

void RoleLabel::announce(const QString& text) {
    // The text goes in before the event, because a screen reader may query the label while
    // handling it.
    setText(text);
    lastAnnouncement_ = text;
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
