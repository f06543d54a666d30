#pragma once

#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace orvella {

// A widget that turns while it is shown, for busy indicators: angle() runs from 0 to 360
// degrees once every period, repainting at each step, and the turn stops when it is hidden.
// The kinds of indicator paint themselves at angle().
class TurningWidget : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TurningWidget)
public:
    ~TurningWidget() override;

protected:
    TurningWidget(std::chrono::milliseconds period, QWidget* parent);

    // Degrees turned since the widget was last shown, in [0, 360).
    qreal angle() const { return m_angle; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* m_turn = nullptr;
    qreal m_angle = 0;
};

} // namespace orvella
