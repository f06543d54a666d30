#pragma once

#include <QWidget>

namespace orvella {

// The header band of the single card: 160 high, the diagonal gradient #3A5463 to #1A2A31
// with the top corners rounded like the card, and the business picture 100 high in the centre.
class AuthCardHeader final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthCardHeader)
public:
    explicit AuthCardHeader(qreal cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
};

} // namespace orvella
