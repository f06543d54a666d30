#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QSize>

namespace orvella::ui {

// How an on/off switch looks: its size, the track's colours and inset from the widget's edge,
// and its knob.
struct SwitchLook {
    enum class Knob {
        // A white knob a little taller than the track, with a faint edge, running the widget's
        // whole width.
        Raised,
        // A white knob inside the track, knobInset from its ends and edges.
        Inset,
    };

    QSize size;
    QColor on;
    QColor off;
    QMarginsF trackInset;
    Knob knob = Knob::Inset;
    QPointF knobInset;
    // Asks for strong focus (Tab and a click) and rings the track in the on colour while it has it;
    // without it the switch keeps the button's own focus and draws no ring.
    bool focusRing = false;
    // Keeps its size in any layout; otherwise its size is only its hint.
    bool fixedSize = true;
};

// An on/off switch: a rounded track with a knob that sits at the end of its state.
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToggleSwitch)
public:
    explicit ToggleSwitch(const SwitchLook& look, QWidget* parent = nullptr);
    QSize sizeHint() const override { return m_look.size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SwitchLook m_look;
};

} // namespace orvella::ui
