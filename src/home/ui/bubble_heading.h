#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QWidget>

namespace orvella::home {

// The pointer under a speech bubble: a triangle pointing down, filled in one colour.
struct TrianglePainter
{
    QColor color;

    // (0, 0) -> (width / 2, height) -> (width, 0), closed.
    static QPainterPath path(QSizeF size);
    void paint(QPainter& painter, QSizeF size) const;
};

// The speech-bubble heading over each section of the home page: the title (15 px, extra
// bold) in a white rounded box with a soft shadow, a small pointer under its left part, and
// 12 + 8 pixels of room below.
class BubbleHeading final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BubbleHeading)
public:
    static constexpr qreal kRadius = 12;
    static constexpr QSizeF kPadding{16, 8};
    static constexpr QSizeF kPointer{12, 8};
    static constexpr qreal kPointerLeft = 20;  // from the box's left edge
    static constexpr qreal kPointerBelow = 6;  // how far it reaches below the box
    static constexpr int kSpaceBelow = 12 + 8;

    explicit BubbleHeading(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    // The box in widget coordinates.
    QRectF boxRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QPixmap m_shadow;
};

} // namespace orvella::home
