#pragma once

#include <QFrame>

namespace orvella {

// A box that reports a left click pressed and released inside it (rows of lists and sheets,
// the tax group's members box), with the pointing hand over it.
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

} // namespace orvella
