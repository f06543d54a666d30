#pragma once

#include <QWidget>

namespace orvella {

// A widget that paints AuthBgPainter (or MeshPainter) over its whole area, optionally with
// rounded corners.
class AuthBackground final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthBackground)
public:
    enum class Look { Honeycomb, Mesh };

    explicit AuthBackground(QWidget* parent = nullptr, qreal cornerRadius = 0, Look look = Look::Honeycomb);
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    Look m_look;
};

} // namespace orvella
