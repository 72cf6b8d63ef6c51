#pragma once

#include <QCache>
#include <QCoroTask>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

#include <functional>

// The avatar images of a list, by key. An image is fetched the first time a painted row asks for
// it (so only rows that are seen load theirs), once per key, and kept among the recent ones;
// `loaded` then tells the views, which repaint the rows showing that key.
class ListAvatars : public QObject {
    Q_OBJECT
  public:
    // Loads the image behind a key; a null pixmap when there is none.
    using Fetch = std::function<QCoro::Task<QPixmap>(QString key)>;

    // Images kept at most; older ones are fetched again when seen again.
    static constexpr int kKept = 400;
    // Longest side an image is kept at, in device pixels.
    static constexpr int kImageSize = 128;

    explicit ListAvatars(Fetch fetch, QObject* parent = nullptr);

    // The image of `key` if it has arrived; otherwise starts fetching it (unless already asked or
    // known to have none) and answers a null pixmap.
    QPixmap image(const QString& key);
    bool isPending(const QString& key) const { return pending_.contains(key); }

  Q_SIGNALS:
    void loaded(const QString& key);

  private:
    QCoro::Task<void> load(QString key);

    Fetch fetch_;
    QCache<QString, QPixmap> images_{kKept};
    QSet<QString> pending_;
    QSet<QString> missing_;
};
