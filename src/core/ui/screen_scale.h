#pragma once

#include <QObject>
#include <QSizeF>

namespace orvella::ui {

// Screen-size scaling: lengths given in design units become window pixels. The design size
// follows the window width (1024 and up: 1440 x 900; 600 and up: 800 x 1200; else 375 x 812,
// each boundary to the larger); widths and font sizes scale by window width / design width,
// heights by the window height (never counted below 700) / design height.
class ScreenScale final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenScale)
public:
    static constexpr qreal kMinimumHeight = 700.0;

    explicit ScreenScale(QObject* parent = nullptr);

    static QSizeF designSizeFor(qreal windowWidth);

    // An empty size is ignored (the window has not been laid out yet).
    void setWindowSize(const QSizeF& size);
    // False until the window has reported a non-empty size.
    bool isReady() const { return m_ready; }

    QSizeF windowSize() const { return m_window; }
    QSizeF designSize() const { return m_design; }
    qreal widthFactor() const { return m_widthFactor; }
    qreal heightFactor() const { return m_heightFactor; }
    qreal fontFactor() const { return m_widthFactor; }

    qreal w(qreal designWidth) const { return designWidth * m_widthFactor; }
    qreal h(qreal designHeight) const { return designHeight * m_heightFactor; }
    qreal sp(qreal designFontSize) const { return designFontSize * m_widthFactor; }

Q_SIGNALS:
    // After every accepted size that changes a factor or the design size.
    void changed();

private:
    QSizeF m_window;
    QSizeF m_design;
    qreal m_widthFactor = 1.0;
    qreal m_heightFactor = 1.0;
    bool m_ready = false;
};

} // namespace orvella::ui
