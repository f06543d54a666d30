#pragma once

#include <QWidget>

namespace orvella {

namespace navigation {
class Navigator;
} // namespace navigation

// The shell's content: the nested navigator, with its two bottom corners rounded.
class ContentArea final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContentArea)
public:
    explicit ContentArea(QWidget* parent = nullptr);

    navigation::Navigator* navigator() const { return m_navigator; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    navigation::Navigator* m_navigator;
};

} // namespace orvella
