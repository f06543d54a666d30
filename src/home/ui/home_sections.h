#pragma once

#include "core/runtime/core_fwd.h"
#include "home/logic/dashboard_overview_model.h"
#include "home/logic/home_texts.h"
#include "home/logic/period_figures.h"
#include "home/logic/recent_activity.h"
#include "home/ui/home_card.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace orvella::home {

class DashboardChart;
class GridBox;
class PeriodDropdown;

// Draws text in rect at the largest size from font's down to minimum that fits its width.
void drawFitted(QPainter& painter, const QRectF& rect, const QString& text, QFont font, int minimumPixelSize,
                Qt::Alignment alignment);

// The inside of one quick-access folder card: the picture beside the title, the value large and
// centred (shrunk to fit) and the line under it. Lower than 90 the compact sizes apply.
class QuickAccessContent final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessContent)
public:
    QuickAccessContent(const QString& title, const QString& value, const QString& subtitle, int glyph,
                       const QColor& color, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString value() const { return m_value; }
    QString subtitle() const { return m_subtitle; }
    // The card's height decides: below 90 the small sizes.
    bool isCompact() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_value;
    QString m_subtitle;
    int m_glyph;
    QColor m_color;
};

// The four quick-access cards of a period (sales, purchases, income, expense) in folder cards,
// 4 columns above a window width of 600 (else 2), shaped by the window's width.
GridBox* quickAccessCards(const PeriodFigures& figures, const QString& periodName, const QString& currency,
                          QWidget* parent);

// The business overview card: the sales and purchase totals beside their dots, the period
// chooser at the right end of that row, and the chart (290 high) under them.
class OverviewCard final : public HomeCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverviewCard)
public:
    OverviewCard(const QString& period, Clock* clock, QWidget* parent = nullptr);

    void setModel(const DashboardOverviewModel& model, const QString& currency);
    PeriodDropdown* chooser() const { return m_chooser; }
    DashboardChart* chart() const { return m_chart; }
    QString salesLegend() const;
    QString purchaseLegend() const;

private:
    QLabel* m_sales;
    QLabel* m_purchase;
    PeriodDropdown* m_chooser;
    DashboardChart* m_chart;
};

// A coloured dot and a text, for legends.
QWidget* legendItem(const QColor& color, QLabel* text, QWidget* parent);

// Top categories: with data the donut, the compact legend and the four detail rows; without,
// a pie mark and "No Data Available". chooser, when given, goes first (the narrow form).
QWidget* categoriesSection(const PeriodFigures& figures, const QString& currency, QWidget* chooser, QWidget* parent);

// Recent activity: one row per entry (its picture, title over subtitle, the time at the right)
// in a list that scrolls inside; a click runs open with the row. No rows: "No Recent Activity".
QWidget* recentActivityList(const QList<RecentActivityRow>& rows,
                            std::function<void(const RecentActivityRow&)> open, QWidget* parent);

// Children in a row while the box is at least `rowWidth` wide, else in a column; it never asks
// for more than its widest child, so a narrow parent can always lay it out.
class ReflowBox final : public QWidget
{
public:
    ReflowBox(int rowWidth, int spacing, QWidget* parent = nullptr);
    void addWidget(QWidget* child, int stretch = 0);
    bool isRow() const;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_rowWidth;
};

// A place in a page whose content is replaced as a whole (the old content goes on the next
// turn of the event loop, so a control may replace the section it sits in).
class SectionSlot final : public QWidget
{
public:
    explicit SectionSlot(QWidget* parent = nullptr);
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

private:
    QPointer<QWidget> m_content;
};

// A vertical page that scrolls without bars and shows what is behind it; content becomes its
// widget (see-through as well).
QScrollArea* transparentScrollArea(const QString& name, QWidget* content, QWidget* parent);

// A clickable "View All".
QLabel* viewAllLink(std::function<void()> open, QWidget* parent);

} // namespace orvella::home
