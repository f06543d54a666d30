#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace orvella {

// A vector picture drawn at its design size, or smaller (keeping its aspect ratio) when
// its box has less room; optionally clipped to rounded corners.
class SvgPicture final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SvgPicture)
public:
    SvgPicture(const QString& file, QSize designSize, QWidget* parent = nullptr);

    void setCornerRadius(qreal radius);
    bool isValid() const;
    QSize sizeHint() const override { return _design; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* _renderer;
    QSize _design;
    qreal _radius = 0;
};

} // namespace orvella
