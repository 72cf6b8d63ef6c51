#pragma once

#include <QObject>

class QCoreApplication;
class QLabel;

// Every label of the application shows its text as plain text: text from the server or from a
// user (a name, a position, a message, update notes) is never read as markup, so it cannot change
// the look of a page or make Qt load an image from a file or the network. Installed once on the
// application; the rare label whose own fixed text is markup (a link written by the program)
// says so with allowRichText.
class PlainTextLabels : public QObject {
  public:
    // Idempotent: a second call keeps the one filter.
    static void install(QCoreApplication* application);
    // Lets this label read its text as markup. Only for text the program writes itself.
    static void allowRichText(QLabel* label);
    // Whether a label may read its text as markup.
    static bool allowsRichText(const QLabel* label);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
};
