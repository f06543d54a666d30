#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace orvella {

// The action button of the sign-in screens: a gradient box (#4A7285 to #335363, radius 14,
// a 1-pixel white border at 20 %, a soft shadow) with the label in white, or a small white
// progress ring while busy. A click while busy does nothing. Return, Enter and Space press it.
class AuthActionButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthActionButton)
public:
    explicit AuthActionButton(const QString& label, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A press while not busy.
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kShadowRoom = 8;
    // One turn of the busy ring.
    static constexpr int kTurnMs = 720;

    bool m_busy = false;
    QVariantAnimation* m_spin;
    qreal m_angle = 0;
};

} // namespace orvella
