#pragma once

#include <QFrame>

namespace orvella::tax {

// A box that reports a left click released inside it (the members box, the sheet's rows).
// Clicks taken by child buttons never reach it.
class ClickableFrame final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClickableFrame)
public:
    explicit ClickableFrame(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace orvella::tax
