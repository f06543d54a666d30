#pragma once

#include <QWidget>

class QVariantAnimation;

namespace orvella::home {

// A grey rounded placeholder with a light band sweeping across it, shown while figures load.
class ShimmerBlock final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShimmerBlock)
public:
    // height: fixed height (0: as the layout gives it).
    explicit ShimmerBlock(int height = 0, qreal radius = 14, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    qreal m_phase = 0;
    QVariantAnimation* m_animation;
};

// The placeholders of the home screen: the whole page (header bar, 2 x 2 cards, the overview
// block, two blocks side by side and six tiles in three columns), the quick-access cards, and
// the overview block (240 over two of 200 side by side).
QWidget* pageShimmer(QWidget* parent);
QWidget* cardShimmer(QWidget* parent);
QWidget* overviewShimmer(QWidget* parent);

} // namespace orvella::home
