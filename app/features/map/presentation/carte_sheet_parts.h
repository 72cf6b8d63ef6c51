#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces both map sheets are made of.
class CarteSheetParts {
  public:
    static inline const QColor kGreen{0x0B, 0x6E, 0x4F};
    static inline const QColor kBlue{0x28, 0x79, 0xC0};
    static inline const QColor kOrange{0xF7, 0x7F, 0x00};
    static inline const QColor kRed{0xC6, 0x28, 0x28};
    static inline const QColor kPurple{0x7B, 0x4C, 0x9A};

    // The sheet's frame: the drag handle, then a scrolling column the caller fills. Answers the
    // column's layout.
    static QVBoxLayout* frame(QWidget* sheet);
    // The icon on a light tint of its colour, the title in bold and the subtitle under it.
    static QWidget* header(const QIcon& icon, const QColor& colour, const QString& title,
                           const std::optional<QString>& subtitle, std::function<void()> close);
    // A label of the colour on a light tint of it.
    static QWidget* badge(const QString& text, const QColor& colour);
    // A small muted line with an icon ahead.
    static QWidget* iconLine(const QIcon& icon, const QString& text, const QString& objectName);
    // "5.3600, -4.0083".
    static QString position(double latitude, double longitude);
    static QPushButton* navigateButton();
    static QWidget* errorLine(const QString& text);
    static QWidget* sectionTitle(const QString& title, const QIcon& icon);
    // "Non renseigné" in small muted italics.
    static QLabel* notProvided();
    // A tappable row in link blue: the icon and the underlined text.
    static QPushButton* linkRow(const QString& glyph, const QString& text,
                                const QString& objectName);
    // A label key ": " in semi-bold, then the value on the rest of the line, cut with an
    // ellipsis.
    // With an icon, the icon comes first in the muted colour.
    static QWidget* factLine(const QString& key, const QString& value, const QIcon& icon = {});
    // A small centred ring while a record loads.
    static QWidget* progress();
    static QLabel* text(const QString& text, const QString& style, const QString& objectName = {});
};
