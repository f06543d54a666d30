#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace orvella::ui {

// Keeps the Tab order of a screen as it is drawn: region after region (the columns of the
// screen, left to right), and in each region its controls top to bottom, left to right, a
// control inside a box going with the box. It follows every change of the regions' layout
// (a row added to the cart, a panel shown): the order is set again once the layout settles.
class ScreenTabOrder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenTabOrder)
public:
    ScreenTabOrder(QWidget* owner, const QList<QWidget*>& regions);

    // Orders now (tests, or a screen that has just laid itself out).
    void apply();
    // The controls in the order Tab takes them.
    QList<QWidget*> chain() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);
    void schedule();

    QList<QPointer<QWidget>> m_regions;
    bool m_pending = false;
};

} // namespace orvella::ui
