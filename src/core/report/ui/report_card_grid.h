#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

namespace orvella {

// What a report's card grid paints: one card per index, with optional icon buttons. The grid
// asks only for the cards in view, so a period of any size is one widget.
class ReportCardPainter
{
public:
    virtual ~ReportCardPainter() = default;
    virtual int count() const = 0;
    // Paints card index inside rect (its whole box); hovered names the button under the
    // pointer (-1: none) and cardHovered whether the pointer is over the card.
    virtual void paint(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const = 0;
    // The icon buttons of a card: their number (0: none) and the box of each inside rect.
    virtual int actionCount(int index) const
    {
        Q_UNUSED(index);
        return 0;
    }
    virtual QRect actionRect(const QRect& rect, int index, int action) const
    {
        Q_UNUSED(rect);
        Q_UNUSED(index);
        Q_UNUSED(action);
        return {};
    }
    virtual QString actionTooltip(int index, int action) const
    {
        Q_UNUSED(index);
        Q_UNUSED(action);
        return {};
    }
    // Whether card index answers a click (pointing cursor, cardClicked); all cards by default.
    virtual bool clickable(int index) const
    {
        Q_UNUSED(index);
        return true;
    }
};

// A painter whose cards are drawn by functions: a report screen sets what it paints, rows and
// cards alike.
class FunctionCardPainter final : public ReportCardPainter
{
public:
    std::function<int()> countFn;
    std::function<void(QPainter&, const QRect&, int, bool, int)> paintFn;
    std::function<int(int)> actionCountFn;
    std::function<QRect(const QRect&, int, int)> actionRectFn;
    std::function<QString(int, int)> tooltipFn;

    int count() const override { return countFn ? countFn() : 0; }
    void paint(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const override
    {
        if (paintFn)
            paintFn(painter, rect, index, cardHovered, hovered);
    }
    int actionCount(int index) const override { return actionCountFn ? actionCountFn(index) : 0; }
    QRect actionRect(const QRect& rect, int index, int action) const override
    {
        return actionRectFn ? actionRectFn(rect, index, action) : QRect();
    }
    QString actionTooltip(int index, int action) const override { return tooltipFn ? tooltipFn(index, action) : QString(); }
};

// How the cards flow: the number of columns for the width, the gap both ways, the card height.
struct ReportCardLayout
{
    std::function<int(int width)> columns = [](int width) { return width < 650 ? 1 : width < 1000 ? 2 : 3; };
    int gap = 12;
    int cardHeight = 148;
};

// The cards of a report, flowing left to right in rows inside the scrolling body: painted from
// the painter for the rows in view, each card (width - (columns - 1) * gap) / columns wide.
// A click on a card's button emits actionClicked, a click elsewhere on it cardClicked.
//
// Object name: "reportCards".
class ReportCardGrid final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportCardGrid)
public:
    ReportCardGrid(const ReportCardPainter& painter, ReportCardLayout layout = {}, QWidget* parent = nullptr);

    // The painter's cards changed (count or content).
    void reload();
    int columnCount() const;
    int count() const { return m_painter.count(); }
    // The box of card index, and of one of its buttons, in this widget.
    QRect cardRect(int index) const;
    QRect actionRect(int index, int action) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void cardClicked(int index);
    void actionClicked(int index, int action);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int columnsFor(int width) const;
    // The card and the button at pos: {-1, -1} off every card, {card, -1} off its buttons.
    std::pair<int, int> hit(const QPoint& pos) const;

    const ReportCardPainter& m_painter;
    ReportCardLayout m_layout;
    int m_hoverCard = -1;
    int m_hoverAction = -1;
};

} // namespace orvella
