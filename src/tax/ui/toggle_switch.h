#pragma once

#include <QAbstractButton>

namespace orvella::tax {

// The on/off switch of the tax forms: a green track while on, grey while off.
class ToggleSwitch final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToggleSwitch)
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvella::tax
