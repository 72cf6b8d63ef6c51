#pragma once

#include <QWidget>

class ListPageHero;
class QScrollArea;
class QVBoxLayout;

// The frame of a form page: one scrolling column with the page's banner on top and the form
// under it, centred and at most `formWidth` pixels wide. The banner keeps room around itself for
// its shadow; the frame takes that room off the page's margin, so that the banner and the form
// line up.
//
//   FormPageFrame* frame = FormPageFrame::fill(this, new ListPageHero(title), {});
//   frame->fields()->addWidget(nameField);
class FormPageFrame : public QWidget {
    Q_OBJECT
  public:
    struct Layout {
        int margin = 24;        // around the banner, and beside the form
        int formWidth = 720;    // 0: the form takes the whole width
        int spacing = 16;       // between the banner and the form
        int fieldSpacing = 14;  // between the form's items
        // The banner takes its desktop look on wide windows and its narrow look elsewhere;
        // otherwise it keeps the narrow look.
        bool heroFollowsWidth = false;
    };

    FormPageFrame(ListPageHero* hero, Layout layout, QWidget* parent = nullptr);
    // A frame filling the whole of `page` (which has no layout yet).
    static FormPageFrame* fill(QWidget* page, ListPageHero* hero, Layout layout);

    ListPageHero* hero() const { return hero_; }
    // The scrolled widget holding the banner and the form.
    QWidget* content() const { return content_; }
    // The form's column: the page puts its fields, sections and buttons here.
    QVBoxLayout* fields() const { return fields_; }
    QScrollArea* scrollArea() const { return scroll_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void followWidth();

    Layout layout_;
    ListPageHero* hero_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* fields_;
};
