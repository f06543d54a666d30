#pragma once

#include <QWidget>

namespace orvella::app {

// Stands in for a screen that is not part of this build yet: the route still opens a page,
// which names what will be there.
class PlaceholderScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderScreen)
public:
    PlaceholderScreen(const QString& route, const QString& title, QWidget* parent = nullptr);

    QString route() const { return m_route; }
    QString title() const { return m_title; }

private:
    QString m_route;
    QString m_title;
};

} // namespace orvella::app
