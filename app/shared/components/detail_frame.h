#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ClampedText;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

// What a detail page's body shows; the first that applies wins.
struct DetailView {
    bool started = false;  // a load has begun (before it, the page is loading)
    bool isLoading = false;
    std::optional<QString> error;  // the failure in the person's words
    bool hasItem = false;          // the page's own item is there

    bool operator==(const DetailView&) const = default;
};

// The body of a detail page: a spinner while loading (from the first frame: the load starts just
// after it, through `onLoad`), the error with "Réessayer", the feature's "not found" text, or the
// feature's content in a scroll area. DetailBinding drives it from a DetailController.
class DetailFrame : public QWidget {
    Q_OBJECT
  public:
    enum class Body { loading, error, notFound, content };

    explicit DetailFrame(const QString& notFoundText, QWidget* parent = nullptr);

    // Called once after the first frame while the frame is shown, and by "Réessayer".
    void setOnLoad(std::function<void()> onLoad) { onLoad_ = std::move(onLoad); }

    // Loading > error (with no item) > not found > content.
    void render(const DetailView& view);
    // The content shown under Body::content; the previous one is deleted. Scroll stays.
    void setContent(QWidget* content);

    Body body() const { return body_; }
    bool loadRequested() const { return loadRequested_; }
    QWidget* content() const;
    QScrollArea* contentArea() const { return contentArea_; }
    QPushButton* retryButton() const { return retry_; }
    ClampedText* errorText() const { return errorText_; }
    QLabel* notFoundLabel() const { return notFound_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void firstFrame();
    void requestLoad();

    std::function<void()> onLoad_;
    Body body_ = Body::loading;
    bool loadQueued_ = false;
    bool loadRequested_ = false;
    QStackedWidget* stack_;
    QWidget* loadingView_;
    QWidget* errorView_;
    QLabel* errorIcon_;
    ClampedText* errorText_;
    QPushButton* retry_;
    QWidget* notFoundView_;
    QLabel* notFound_;
    QScrollArea* contentArea_;
};
