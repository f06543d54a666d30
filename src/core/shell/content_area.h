#pragma once

#include <QWidget>

namespace orvella {

namespace navigation {
class Navigator;
} // namespace navigation

// The shell's content: the nested navigator, with its two bottom corners rounded. It lies in
// the folder tab's body, whose top right corner is rounded too: the part of the content that
// would stick out of that corner is cut away, so that no page paints over it.
class ContentArea final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContentArea)
public:
    explicit ContentArea(QWidget* parent = nullptr);

    navigation::Navigator* navigator() const { return m_navigator; }
    // The body around the content: the radius of its top right corner and how far its right
    // edge lies beyond the content's.
    void setBodyCorner(qreal radius, qreal rightGap);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    navigation::Navigator* m_navigator;
    qreal m_bodyRadius = 0;
    qreal m_bodyGap = 0;
};

} // namespace orvella
