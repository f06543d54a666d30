#pragma once

#include <QWidget>

namespace orvella {

// The dots under the onboarding slides: 8 x 8, 8 apart, fully rounded; the current one is
// three times as wide in #243642, the others #243642 at 20 %.
class PageIndicator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageIndicator)
public:
    explicit PageIndicator(int count, QWidget* parent = nullptr);

    void setCurrent(int index);
    int current() const { return m_current; }
    int count() const { return m_count; }
    // The dot of page index, in this widget's coordinates.
    QRectF dotRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    int m_current = 0;
};

} // namespace orvella
