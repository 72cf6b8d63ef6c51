#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QWidget>

#include <optional>

// What a widget and its children draw as text, read from their painting rather than from their
// properties: a label's text as shown, a painted card's lines, a delegate's cells. Text drawn
// into a picture first (an icon, a cached chip) is not seen.
class PaintedTexts {
  public:
    struct Item {
        QString text;
        QPointF at;  // the baseline's start, in the widget's coordinates
    };

    static QList<Item> of(QWidget* widget) {
        Device device(widget->size());
        widget->render(&device);
        return device.engine.items;
    }

    static QStringList textsOf(QWidget* widget) {
        QStringList out;
        for (const Item& item : of(widget)) {
            out << item.text;
        }
        return out;
    }

    // Whether some drawn text contains `part`.
    static bool shows(QWidget* widget, const QString& part) {
        for (const Item& item : of(widget)) {
            if (item.text.contains(part)) {
                return true;
            }
        }
        return false;
    }

  private:
    class Engine : public QPaintEngine {
      public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & QPaintEngine::DirtyTransform) {
                transform_ = state.transform();
            }
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTextItem(const QPointF& p, const QTextItem& textItem) override {
            items.append({textItem.text(), transform_.map(p)});
        }
        Type type() const override { return QPaintEngine::User; }

        QList<Item> items;

      private:
        QTransform transform_;
    };

    class Device : public QPaintDevice {
      public:
        explicit Device(const QSize& size) : size_(size) {}
        ~Device() override = default;
        QPaintEngine* paintEngine() const override { return &engine; }

        mutable Engine engine;

      protected:
        int metric(PaintDeviceMetric metric) const override {
            switch (metric) {
                case PdmWidth:
                    return size_.width();
                case PdmHeight:
                    return size_.height();
                case PdmWidthMM:
                    return size_.width() * 254 / 960;
                case PdmHeightMM:
                    return size_.height() * 254 / 960;
                case PdmNumColors:
                    return 0x7fffffff;
                case PdmDepth:
                    return 32;
                case PdmDpiX:
                case PdmDpiY:
                case PdmPhysicalDpiX:
                case PdmPhysicalDpiY:
                    return 96;
                case PdmDevicePixelRatio:
                    return 1;
                case PdmDevicePixelRatioScaled:
                    return static_cast<int>(devicePixelRatioFScale());
            }
            return 0;
        }

      private:
        QSize size_;
    };
};

// The first tag ("<span …>", "</b>") or character entity ("&nbsp;", "&#9679;") in a text shown
// to people, if any: markup that was meant to be read as markup and shows as characters.
inline std::optional<QString> markupIn(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(</?[A-Za-z][A-Za-z0-9]*(\s[^<>]*)?/?>|&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? std::optional<QString>(match.captured(0)) : std::nullopt;
}
