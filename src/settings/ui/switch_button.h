#pragma once

#include <QAbstractButton>

namespace orvella::settings {

// An on/off switch: a rounded track with a knob; Space toggles it.
class SwitchButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SwitchButton)
public:
    explicit SwitchButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 46, 26 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvella::settings
