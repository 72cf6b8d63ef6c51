#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The links the map's sheets open outside the application.
class CarteLinks {
  public:
    using Open = std::function<void(const QUrl&)>;

    // The position on an external web map: https, path /maps, q = "latitude,longitude", each
    // in its shortest exact decimal form.
    static QUrl maps(double latitude, double longitude);
    static QUrl phone(const QString& number);
    static QUrl mail(const QString& address);
    // Only tel:, mailto: and https addresses with something to open are ever opened.
    static bool canOpen(const QUrl& url);
    // Opens through `open` when the address can be opened; otherwise nothing happens.
    static void openIfPossible(const Open& open, const QUrl& url);
    // The desktop's opener.
    static Open desktop();
    // The coordinate in its shortest exact decimal form, never in exponent form.
    static QString shortest(double value);
};
