#pragma once

#include "core/report/ui/held_report_screen.h"
#include "reports/ui/card_list_parts.h"

#include <QList>
#include <QString>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

class QWidget;

namespace orvella::reports {

// A held report whose rows stand under two tabs (cash in and cash out, sales and purchases):
// the tab bar follows the chosen tab through every reload, and the chosen tab's rows are
// painted one card each, over the empty state while there are none, above the footer.
//
//   addTabs(column, "cashflowTabs", {...}, page);             // in the constructor
//   addRows(column, "cashflow", emptyLine, page);
//   void showRows() override { listRows(cashflowListed(*held(), ..., listedSearch())); ...footer... }
template<typename Model, typename Row>
class TabbedRowsScreen : public HeldReportScreen<Model>
{
public:
    using Paint = typename RowCardPainter<Row>::Paint;

    TabbedRowsScreen(AppContext& context, ReportScreenSpec spec, Paint paint, QWidget* parent)
        : HeldReportScreen<Model>(context, std::move(spec), parent)
        , m_painter(m_rows, std::move(paint))
    {
    }

protected:
    // The index of the chosen tab.
    int tab() const { return m_tab; }
    QTabBar* tabs() const { return m_tabs; }
    const QList<Row>& rows() const { return m_rows; }
    const card_list::CardListBody& body() const { return m_body; }

    // Adds the tab bar named objectName to column: choosing a tab lists its rows.
    QTabBar* addTabs(QVBoxLayout* column, const QString& objectName, const QList<ReportTab>& tabs, QWidget* page)
    {
        m_tabs = reportTabs(objectName, tabs, page);
        QObject::connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
            m_tab = index;
            this->showRows();
        });
        column->addWidget(m_tabs);
        return m_tabs;
    }
    // Adds the rows, their empty state ("List is Empty" over emptyLine) and the footer, named
    // after prefix, to column.
    void addRows(QVBoxLayout* column, const QString& prefix, const QString& emptyLine, QWidget* page)
    {
        m_body = card_list::cardListBody(column, prefix, m_painter, emptyLine, page);
    }
    // Lists rows under the chosen tab, which the tab bar shows: their cards, or the empty state.
    void listRows(QList<Row> rows)
    {
        followTab(m_tabs, m_tab);
        m_rows = std::move(rows);
        m_body.showRows(m_rows.isEmpty());
    }

private:
    int m_tab = 0;
    QTabBar* m_tabs = nullptr;
    QList<Row> m_rows;
    RowCardPainter<Row> m_painter;
    card_list::CardListBody m_body;
};

} // namespace orvella::reports
